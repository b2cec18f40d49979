#include "ToneHistogram.h"

#include "imagelib/WorkerPool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>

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

using Totals = std::array<int64_t, 256>;

// Every byte of rows [y0, y1) is a red, green or blue level: read eight at a
// time and counted into four tables in turn, so that neighbouring equal bytes
// do not wait on each other's increment; the tables are emptied into `total`
// before any of them could overflow.
void CountRgbRows(const CDibImage& image, LONG y0, LONG y1, Totals& total)
{
    uint32_t bins[4][256] = {};
    const size_t bytes = size_t(image.GetWidth()) * 3;
    size_t pending = 0;
    for (LONG y = y0; y < y1; y++) {
        const BYTE* p = image.GetBits(0) + size_t(y) * image.GetEffWidth();
        size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
            uint64_t v;
            std::memcpy(&v, p + i, 8);
            for (int t = 0; t < 8; ++t, v >>= 8) ++bins[t & 3][v & 0xFF];
        }
        for (; i < bytes; ++i) ++bins[0][p[i]];
        pending += bytes;
        if (pending >= (size_t(1) << 30) || y == y1 - 1) {
            for (int level = 0; level < 256; ++level)
                for (auto& table : bins) total[level] += table[level], table[level] = 0;
            pending = 0;
        }
    }
}

void CountChannelRows(const CDibImage& image, int kind, LONG y0, LONG y1, Totals& total)
{
    int bins[256] = {};
    const LONG w = LONG(image.GetWidth());
    for (LONG y = y0; y < y1; y++) {
        const BYTE* p = image.GetBits(0) + size_t(y) * image.GetEffWidth();
        for (LONG x = 0; x < w; x++, p += 3) CountColour(RGBQUAD{p[0], p[1], p[2], 0}, kind, bins, 1);
    }
    for (int level = 0; level < 256; ++level) total[level] += bins[level];
}

// A large picture is counted in bands of rows of about a megabyte on the
// worker pool, each into its own totals, added up as the bands finish.
template <class CountRows>
void CountInBands(const CDibImage& image, CountRows countRows, Totals& total)
{
    constexpr size_t kBandBytes = size_t(1) << 20;
    const LONG minRows = LONG(std::clamp<size_t>(kBandBytes / std::max<size_t>(image.GetEffWidth(), 1), 1, INT32_MAX));
    std::mutex adding;
    workerpool::ForEachBand(
        0, LONG(image.GetHeight()),
        [&](LONG y0, LONG y1) {
            Totals part{};
            countRows(y0, y1, part);
            std::lock_guard<std::mutex> hold(adding);
            for (int level = 0; level < 256; ++level) total[level] += part[level];
            return true;
        },
        nullptr, minRows);
}

}  // namespace

void CountLevels(const CDibImage& image, int kind, LevelCounts& counts)
{
    counts.Clear();
    if (!image.IsValid() || !image.GetBits()) return;
    const LONG w = LONG(image.GetWidth()), h = LONG(image.GetHeight());
    if (image.GetBpp() == 24) {
        Totals total{};
        if (kind == kHistRgb)
            CountInBands(image, [&](LONG y0, LONG y1, Totals& part) { CountRgbRows(image, y0, y1, part); }, total);
        else
            CountInBands(image, [&](LONG y0, LONG y1, Totals& part) { CountChannelRows(image, kind, y0, y1, part); },
                         total);
        for (int level = 0; level < 256; ++level) counts.count[level] = int(total[level]);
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
