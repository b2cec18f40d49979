// CDibImage: filters that change each pixel from its own value alone:
// brightness and contrast, gamma, channel offsets, tint, hue palette, noise,
// the red-eye darkening and the mean grey level.
#include "DibImage.h"
#include "PixelWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>

using pixelwalk::LimitTrunc;

namespace {

// Progress of the point filters: 100 x y / the upper end of the walked rows.
pixelwalk::Progress RowProgress(const CDibImage& img)
{
    const pixelwalk::Progress pg = {0, 100, pixelwalk::SelectionBox(img).top, false};
    return pg;
}

// One table for all three channels, applied through the palette or on the
// selection; the palette entries keep their fourth byte.
void ApplyLut(CDibImage& img, const BYTE* lut, bool progress)
{
    if (img.IsIndexed()) {
        pixelwalk::MapPalette(img, [&](RGBQUAD c) {
            const RGBQUAD out = {lut[c.rgbBlue], lut[c.rgbGreen], lut[c.rgbRed], c.rgbReserved};
            return out;
        });
        return;
    }
    pixelwalk::MapSelectedBgr(img, progress ? RowProgress(img) : pixelwalk::kNoProgress, lut, lut, lut);
}

} // namespace

bool CDibImage::Light(LONG brightness, LONG contrast)
{
    if (!dib) return false;
    const float offset = float(int64_t(brightness) + 128);
    const float factor = float(int64_t(contrast) + 100) * 0.01f;
    BYTE lut[256];
    for (int c = 0; c < 256; c++) lut[c] = BYTE(LimitTrunc(offset + factor * float(c - 128)));
    if (head.biClrUsed || selection) {
        ApplyLut(*this, lut, true);
        return true;
    }
    // Without a mask every byte of the buffer counts as a channel value,
    // row padding included: bands of whole rows on the worker pool.
    dibrows::MapBufferInBands(info.bits, info.effWidth, head.biSizeImage, head.biHeight, [&](BYTE* q, BYTE* last) {
        for (; q < last; q++) *q = lut[*q];
    });
    return true;
}

bool CDibImage::Gamma(float gamma)
{
    if (!dib) return false;
    // Zero, negative or non-finite gammas give no curve (1 / 0 makes every
    // value infinite over infinite).
    if (!(gamma > 0) || !std::isfinite(gamma)) return false;
    const double e = 1.0 / gamma;
    const double dMax = std::pow(255.0, e) * 0.00392156862745098;
    BYTE lut[256];
    for (int c = 0; c < 256; c++) lut[c] = BYTE(LimitTrunc(std::pow(double(c), e) / dMax));
    ApplyLut(*this, lut, true);
    return true;
}

bool CDibImage::ShiftRGB(LONG r, LONG g, LONG b)
{
    if (!dib) return false;
    BYTE lutR[256], lutG[256], lutB[256];
    for (int c = 0; c < 256; c++) {
        lutR[c] = BYTE(LimitTrunc(double(int64_t(c) + r)));
        lutG[c] = BYTE(LimitTrunc(double(int64_t(c) + g)));
        lutB[c] = BYTE(LimitTrunc(double(int64_t(c) + b)));
    }
    if (head.biClrUsed) {
        pixelwalk::MapPalette(*this, [&](RGBQUAD c) {
            const RGBQUAD out = {lutB[c.rgbBlue], lutG[c.rgbGreen], lutR[c.rgbRed], c.rgbReserved};
            return out;
        });
        return true;
    }
    pixelwalk::MapSelectedBgr(*this, pixelwalk::kNoProgress, lutB, lutG, lutR);
    return true;
}

bool CDibImage::Colorize(BYTE hue, BYTE sat)
{
    if (!dib) return false;
    // With hue and saturation fixed the result depends on the lightness
    // alone, and the lightness on max + min of the channels.
    RGBQUAD byLightness[256];
    for (int l = 0; l < 256; l++) {
        const RGBQUAD hsl = {BYTE(l), sat, hue, 0};
        byLightness[l] = HSLtoRGB(hsl);
    }
    const auto tint = [&](const RGBQUAD& c) {
        const int r = c.rgbRed, g = c.rgbGreen, b = c.rgbBlue;
        const int mx = r > g ? (r > b ? r : b) : (g > b ? g : b);
        const int mn = r < g ? (r < b ? r : b) : (g < b ? g : b);
        return byLightness[((mx + mn) * 255 + 255) / 510];
    };
    if (head.biClrUsed) {
        pixelwalk::MapPalette(*this, tint);
        return true;
    }
    pixelwalk::ForEachSelectedColorInBands(*this, pixelwalk::kNoProgress, [&](RGBQUAD& c) {
        c = tint(c);
        return true;
    });
    return true;
}

void CDibImage::HuePalette(float correction)
{
    const DWORD n = head.biClrUsed;
    if (!dib || !n) return;
    // A one-entry palette has no step between entries: it gets hue 0.
    const int step = n > 1 ? 255 / int(n - 1) : 0;
    for (DWORD j = 0; j < n; j++) {
        const double v = std::trunc(double(float(step * int(j)) * correction));
        // Low byte of the truncated value, for any size and sign.
        double low = std::isfinite(v) ? std::fmod(v, 256.0) : 0;
        if (low < 0) low += 256;
        const RGBQUAD hsl = {120, 240, BYTE(int(low)), 0};
        RGBQUAD c = HSLtoRGB(hsl);
        c.rgbReserved = 0;
        SetPaletteColor(BYTE(j), c);
    }
}

bool CDibImage::Noise(LONG level)
{
    if (!dib) return false;
    // The offset of every draw, limited to what can still change a byte.
    static const int kDraws = 32768;
    int16_t offset[kDraws];
    for (int rnd = 0; rnd < kDraws; rnd++) {
        double d = (rnd / 32767.0 - 0.5) * double(level);
        d = d < -512 ? -512 : d > 512 ? 512 : d;
        offset[rnd] = int16_t(d);
    }
    const auto add = [&](BYTE& v) { v = BYTE(dibrows::ClampByte(v + offset[pixelwalk::Rand15()])); };
    pixelwalk::ForEachSelectedColor(*this, RowProgress(*this), [&](RGBQUAD& c) {
        add(c.rgbRed);
        add(c.rgbGreen);
        add(c.rgbBlue);
        return true;
    });
    return true;
}

void CDibImage::RedEyes()
{
    if (!dib) return;
    pixelwalk::ForEachSelectedColorInBands(*this, RowProgress(*this), [](RGBQUAD& c) {
        if (c.rgbRed < 100 && c.rgbGreen < 100 && c.rgbBlue < 100) return false;
        const RGBQUAD dark = {10, 10, 10, 0};
        c = dark;
        return true;
    });
}

float CDibImage::Mean()
{
    if (!dib) return 0;
    const pixelwalk::Box box = pixelwalk::SelectionBox(*this);
    if (box.right <= box.left || box.top <= box.bottom) return 0;
    // The grey copy's index of a pixel is the grey level of its colour, so
    // the levels are summed straight from the picture.
    BYTE grey[256] = {0};
    for (DWORD i = 0; i < head.biClrUsed; i++) grey[i] = dibrows::Grey(GetPaletteColor(BYTE(i)));
    // Bands sum on their own and add their sums at the end.
    uint64_t sum = 0;
    std::mutex adding;
    pixelwalk::ForEachBandOfBox(*this, box, pixelwalk::kNoProgress, [&](LONG first, LONG end) {
        uint64_t band = 0;
        for (LONG y = first; y < end; y++) {
            const BYTE* row = dibrows::Row(*this, y);
            if (head.biClrUsed) {
                for (LONG x = box.left; x < box.right; x++) band += grey[dibrows::RawIndex(row, x, head.biBitCount)];
            } else {
                const BYTE* p = row + size_t(box.left) * 3;
                for (LONG x = box.left; x < box.right; x++, p += 3) band += dibrows::Grey(p[2], p[1], p[0]);
            }
        }
        const std::lock_guard<std::mutex> hold(adding);
        sum += band;
        return true;
    });
    return float(double(sum) / (box.right - box.left) / (box.top - box.bottom));
}
