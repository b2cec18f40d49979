// CDibImage: the channel histogram and the five automatic-level operations,
// which measure grey levels and remap the Y of YUV through a 256-entry table.
#include "DibImage.h"
#include "DibColorSpaceMath.h"
#include "PixelWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace {

// Grey levels of all pixels (no selection), palette pictures by their
// pixels; progress 0 ... 50 %. Bands count on their own and add their counts
// at the end. False when the escape value stopped it.
bool CountGreys(CDibImage& img, int64_t counts[256])
{
    memset(counts, 0, 256 * sizeof(int64_t));
    BYTE grey[256] = {0};
    for (DWORD i = 0; i < img.GetNumColors(); i++) grey[i] = dibrows::Grey(img.GetPaletteColor(BYTE(i)));
    const LONG w = LONG(img.GetWidth()), h = LONG(img.GetHeight());
    const int bpp = img.GetBpp();
    const pixelwalk::Box box = {0, 0, w, h};
    const pixelwalk::Progress pg = {0, 50, h, true};
    std::mutex sum;
    return pixelwalk::ForEachBandOfBox(img, box, pg, [&](LONG first, LONG end) {
        int64_t band[256] = {0};
        for (LONG y = first; y < end; y++) {
            if (pixelwalk::Stopped(img, pg)) return false;
            const BYTE* row = dibrows::Row(img, y);
            if (bpp == 24) {
                for (LONG x = 0; x < w; x++, row += 3) band[dibrows::Grey(row[2], row[1], row[0])]++;
            } else {
                for (LONG x = 0; x < w; x++) band[grey[dibrows::RawIndex(row, x, bpp)]]++;
            }
        }
        const std::lock_guard<std::mutex> hold(sum);
        for (int i = 0; i < 256; i++) counts[i] += band[i];
        return true;
    });
}

// Darkest and brightest grey level: of the palette entries for a palette
// picture, else of the pixels. False when the escape value stopped it.
bool GreyRange(CDibImage& img, int& lo, int& hi)
{
    lo = 256;
    hi = -1;
    if (img.IsIndexed()) {
        for (DWORD i = 0; i < img.GetNumColors(); i++) {
            const int g = dibrows::Grey(img.GetPaletteColor(BYTE(i)));
            lo = std::min(lo, g);
            hi = std::max(hi, g);
        }
        return true;
    }
    int64_t counts[256];
    if (!CountGreys(img, counts)) return false;
    for (int i = 0; i < 256; i++) {
        if (!counts[i]) continue;
        lo = std::min(lo, i);
        hi = std::max(hi, i);
    }
    return true;
}

// Y of every palette entry, or of every pixel (progress 50 ... 100 %, stops
// at the escape value), replaced by table[Y].
void MapLuminance(CDibImage& img, const BYTE table[256])
{
    const auto map = [&](RGBQUAD c) {
        RGBQUAD yuv = colorspace::RGBtoYUV(c);
        yuv.rgbRed = table[yuv.rgbRed];
        return colorspace::YUVtoRGB(yuv);
    };
    if (img.IsIndexed()) {
        pixelwalk::MapPalette(img, map);
        return;
    }
    const LONG w = LONG(img.GetWidth()), h = LONG(img.GetHeight());
    const pixelwalk::Box box = {0, 0, w, h};
    const pixelwalk::Progress pg = {50, 50, h, true};
    pixelwalk::ForEachBandOfBox(img, box, pg, [&](LONG first, LONG end) {
        for (LONG y = first; y < end; y++) {
            if (pixelwalk::Stopped(img, pg)) return false;
            BYTE* p = dibrows::Row(img, y);
            for (LONG x = 0; x < w; x++, p += 3) {
                const RGBQUAD c = map(RGBQUAD{p[0], p[1], p[2], 0});
                p[0] = c.rgbBlue;
                p[1] = c.rgbGreen;
                p[2] = c.rgbRed;
            }
        }
        return true;
    });
}

} // namespace

LONG CDibImage::Histogram(LONG* red, LONG* green, LONG* blue, LONG* gray, LONG colorspace)
{
    if (!dib) return 0;
    LONG* tables[4] = {red, green, blue, gray};
    for (LONG* t : tables)
        if (t) memset(t, 0, 256 * sizeof(LONG));
    RGBQUAD (*convert)(RGBQUAD) = NULL;
    switch (colorspace) {
    case 1: convert = static_cast<RGBQUAD (*)(RGBQUAD)>(&CDibImage::HSLtoRGB); break;
    case 2: convert = &CDibImage::YUVtoRGB; break;
    case 3: convert = &CDibImage::YIQtoRGB; break;
    case 4: convert = &CDibImage::XYZtoRGB; break;
    default: break;
    }
    // Bands count on their own, only reading, and add their tables at the end.
    const pixelwalk::Box box = pixelwalk::SelectionBox(*this);
    std::mutex sum;
    pixelwalk::ForEachBandOfBox(*this, box, pixelwalk::kNoProgress, [&](LONG first, LONG end) {
        LONG band[4][256] = {};
        auto count = [&](RGBQUAD& c) {
            const RGBQUAD t = convert ? convert(c) : c;
            band[0][t.rgbRed]++;
            band[1][t.rgbGreen]++;
            band[2][t.rgbBlue]++;
            band[3][dibrows::Grey(t)]++;
            return false;
        };
        auto runs = pixelwalk::ColorRuns(*this, count);
        for (LONG y = first; y < end; y++) pixelwalk::RunsOfRow(*this, box, y, runs);
        const std::lock_guard<std::mutex> hold(sum);
        for (int k = 0; k < 4; k++) {
            if (!tables[k]) continue;
            for (int i = 0; i < 256; i++) tables[k][i] += band[k][i];
        }
        return true;
    });
    LONG most = 0;
    for (LONG* t : tables)
        if (t) most = std::max(most, *std::max_element(t, t + 256));
    return most;
}

bool CDibImage::HistogramStretch()
{
    if (!dib) return false;
    int lo, hi;
    if (!GreyRange(*this, lo, hi) || hi <= lo) return false;
    // A single-precision factor: levels 50 ... 150 take 150 to 255, where
    // 100 x (255 / 100) in double stays just below it.
    const float k = float(255 / (double(hi) - lo));
    BYTE table[256];
    for (int y = 0; y < 256; y++) table[y] = BYTE(pixelwalk::LimitTrunc(float(y - lo) * k));
    MapLuminance(*this, table);
    return true;
}

bool CDibImage::HistogramEqualize()
{
    if (!dib) return false;
    int64_t counts[256];
    if (!CountGreys(*this, counts)) return false;
    int64_t cumulative[256];
    int64_t sum = 0;
    for (int i = 0; i < 256; i++) cumulative[i] = sum += counts[i];
    const int64_t low = cumulative[0], high = cumulative[255];
    if (low == high) return false;
    BYTE table[256];
    for (int i = 0; i < 256; i++) table[i] = BYTE(pixelwalk::LimitTrunc((cumulative[i] - low) * 255.0 / double(high - low)));
    MapLuminance(*this, table);
    return true;
}

bool CDibImage::HistogramNormalize()
{
    if (!dib) return false;
    int64_t counts[256];
    if (!CountGreys(*this, counts)) return false;
    const auto levels = [&](int64_t t, int& lo, int& hi) {
        int64_t sum = 0;
        for (lo = 0; lo < 255; lo++)
            if ((sum += counts[lo]) > t) break;
        sum = 0;
        for (hi = 255; hi > 0; hi--)
            if ((sum += counts[hi]) > t) break;
    };
    int lo, hi;
    levels(int64_t(head.biWidth) * head.biHeight / 100, lo, hi);
    if (lo == hi) levels(0, lo, hi);
    if (lo >= hi) return false;
    BYTE table[256];
    for (int i = 0; i < 256; i++)
        table[i] = i < lo ? 0 : i > hi ? 255 : BYTE(254u * unsigned(i - lo) / unsigned(hi - lo));
    MapLuminance(*this, table);
    return true;
}

namespace {

// The log and root brightenings: m is the brightest grey level (at least 1).
template <class Curve>
bool Brighten(CDibImage& img, double scale, Curve curve)
{
    if (!img.IsValid()) return false;
    int lo, hi;
    if (!GreyRange(img, lo, hi)) return false;
    const double k = scale / std::log(1.0 + std::max(1, hi));
    BYTE table[256];
    for (int y = 0; y < 256; y++) table[y] = BYTE(pixelwalk::LimitTrunc(curve(double(y)) * k));
    MapLuminance(img, table);
    return true;
}

} // namespace

bool CDibImage::HistogramLog()
{
    return Brighten(*this, 255, [](double y) { return std::log(1 + y); });
}

bool CDibImage::HistogramRoot()
{
    // The divisor is a logarithm, as in HistogramLog; the curve a root.
    return Brighten(*this, 128, [](double y) { return std::sqrt(y); });
}
