#include "ToneHistogram.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

void LevelCounts::Clear()
{
    std::fill(std::begin(count), std::end(count), 0);
    maximum = 0;
}

namespace {

inline int Luminance(const RGBQUAD& c) { return (30 * c.rgbRed + 59 * c.rgbGreen + 11 * c.rgbBlue) / 100; }

inline void CountColour(const RGBQUAD& c, int kind, int* bins, int times)
{
    switch (kind) {
    case kHistRgb:
        bins[c.rgbRed] += times, bins[c.rgbGreen] += times, bins[c.rgbBlue] += times;
        break;
    case kHistRed: bins[c.rgbRed] += times; break;
    case kHistGreen: bins[c.rgbGreen] += times; break;
    case kHistBlue: bins[c.rgbBlue] += times; break;
    case kHistLuminance: bins[Luminance(c)] += times; break;
    default: break;
    }
}

}  // namespace

void CountLevels(const CDibImage& image, int kind, LevelCounts& counts)
{
    counts.Clear();
    if (!image.IsValid() || !image.GetBits()) return;
    const LONG w = LONG(image.GetWidth()), h = LONG(image.GetHeight());
    if (image.GetBpp() == 24 && kind == kHistRgb) {
        // Every byte of a row is a red, green or blue level: counted into
        // eight tables in turn, so that neighbouring equal bytes do not wait
        // on each other's increment, and summed at the end.
        uint32_t bins[8][256] = {};
        const size_t bytes = size_t(w) * 3;
        int64_t total[256] = {};
        for (LONG y = 0; y < h; y++) {
            const BYTE* p = image.GetBits(0) + size_t(y) * image.GetEffWidth();
            size_t i = 0;
            for (; i + 8 <= bytes; i += 8)
                for (int t = 0; t < 8; ++t) ++bins[t][p[i + size_t(t)]];
            for (; i < bytes; ++i) ++bins[0][p[i]];
            // Emptied every so often, before a table could overflow.
            if ((y & 1023) == 1023 || y == h - 1) {
                for (int level = 0; level < 256; ++level)
                    for (auto& table : bins) total[level] += table[level], table[level] = 0;
            }
        }
        for (int level = 0; level < 256; ++level) counts.count[level] = int(total[level]);
    } else if (image.GetBpp() == 24) {
        for (LONG y = 0; y < h; y++) {
            const BYTE* p = image.GetBits(0) + size_t(y) * image.GetEffWidth();
            for (LONG x = 0; x < w; x++, p += 3) {
                const RGBQUAD c = {p[0], p[1], p[2], 0};
                CountColour(c, kind, counts.count, 1);
            }
        }
    } else {
        // Pixels per palette entry first, then each entry's colour once.
        int64_t uses[256] = {};
        for (LONG y = 0; y < h; y++)
            for (LONG x = 0; x < w; x++) uses[image.GetPixelIndex(x, y)]++;
        for (int i = 0; i < 256; i++)
            if (uses[i]) CountColour(image.GetPaletteColor(BYTE(i)), kind, counts.count, int(uses[i]));
    }
    counts.maximum = *std::max_element(std::begin(counts.count), std::end(counts.count));
}

int HistogramCap(DWORD width, DWORD height, int kind)
{
    const int64_t pixels = int64_t(width) * int64_t(height);
    const int64_t cap = pixels / (kind == kHistRgb ? 25 : 60);
    return int(std::min<int64_t>(std::max<int64_t>(cap, 1), INT32_MAX));
}

float HistogramFactor(int height, int maximum, int cap)
{
    if (maximum <= 0) return 0.0f;
    return float(height) / float(maximum > cap ? cap : maximum);
}
