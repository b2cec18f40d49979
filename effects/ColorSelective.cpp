// Colour-selective effects: colours like a picked one, found by a feathered
// HSL likeness mask, get a new hue or keep their colour while the rest greys.
#include "AlphaPlanes.h"
#include "PixelLoop.h"
#include "ToneMath.h"

#include <cmath>
#include <memory>
#include <new>

namespace {

// The weighted squared distance of two colours in HSL (0..360, 0..255).
struct Likeness {
    HslColor picked;
    double wl, ws, wh;
    // The result is a square, so callers compare it with the tolerance squared.
    double Distance(const HslColor& c) const
    {
        // Hue is a circle, so the shorter way round counts: 350 and 10 differ by 340, which
        // becomes 20.
        int dh = std::abs(int(c.hue - picked.hue));
        if (dh > 180) dh = 360 - dh;
        // The factor is 100 / 255 and brings saturation and lightness from 0..255 to 0..100 before
        // they are weighed against degrees.
        const double ds = (c.saturation - picked.saturation) * 0.39215686274509803;
        const double dl = (c.lightness - picked.lightness) * 0.39215686274509803;
        return wl * (dl * dl) + ws * (ds * ds) + wh * (double(dh) * dh);
    }
};

bool ValidColour(int r, int g, int b) { return InRange(r, 0, 255) && InRange(g, 0, 255) && InRange(b, 0, 255); }

// Returns null both when memory runs out and when the picture is not valid, so callers need only
// one test.
std::unique_ptr<CDibImage> NewPicture(const CDibImage& like)
{
    try {
        auto img = std::make_unique<CDibImage>(like.GetWidth(), like.GetHeight(), 24);
        if (!img->IsValid()) return nullptr;
        img->Clear(0);
        return img;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// All three channels hold the same value, so a mask can be read back through any of them.
RGBQUAD Grey(int v, BYTE fourth = 0) { return Rgb(v, v, v, fourth); }

}  // namespace

EffectResult CEffectProcessor::ReplaceColor(const CDibImage* src, CDibImage* dst, int tolerance, int hueShift,
                                            double feather, int red, int green, int blue)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    // The feather test is written as a negated range so that NaN is refused too.
    if (!InRange(tolerance, 0, 200) || !InRange(hueShift, -180, 180) || !(feather >= 0 && feather <= 10) ||
        !ValidColour(red, green, blue))
        return EffectError::BadParameter;
    auto mask = NewPicture(*src);
    if (!mask) return EffectError::NoMemory;
    const Likeness like{RgbToHsl255(Rgb(red, green, blue)), 0.2, 0.2, 0.6};
    const double t = double(tolerance) * tolerance;
    ForEachPixelInBands(*this, *src, *mask, [&](RGBQUAD c) {
        const double D = like.Distance(RgbToHsl255(c));
        // Tolerance 0 keeps only colours closer than 1.
        // A distance just above the tolerance would give more than 255.
        if (t == 0) return Grey(int(D) == 0 ? 0 : 255);
        // The mask is dark where colours are alike: tolerance 20 gives t = 400, so D = 100 becomes
        // 63.75, cut to 63.
        return Grey(t >= std::trunc(D) ? TruncByte(D / t * 255) : 255);
    });
    // Only running out of memory stops the effect; after any other error the mask is used as it
    // stands.
    if (GaussianBlur(mask.get(), mask.get(), feather, 0, 1).Error() == EffectError::NoMemory)
        return EffectError::NoMemory;
    const PixelReader weights(*mask);
    ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const int m = weights.Get(x, y).rgbBlue;
        const HslColor hsl = RgbToHsl255(c);
        // Mask 0 gives the full shift and 255 none. With m = 63 and hueShift 90 the shift is
        // 67.76, cut to 67.
        double h = hsl.hue + int((255 - m) * (1.0 / 255.0) * hueShift);
        // The shift is at most 180 either way, so one turn is enough to bring the hue back into
        // range: 350 + 67 = 417 becomes 57.
        if (h >= 360) h -= 360;
        else if (h < 0) h += 360;
        const RGBQUAD out = HslToRgb255(h, hsl.saturation, hsl.lightness);
        c = Rgb(out.rgbRed, out.rgbGreen, out.rgbBlue, c.rgbReserved);
        return true;
    });
    return EffectResult();
}

EffectResult CEffectProcessor::MyColor(const CDibImage* src, CDibImage* dst, int tolerance, int strength,
                                       double feather, int red, int green, int blue)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(tolerance, 0, 200) || !InRange(strength, 0, 100) || !(feather >= 0 && feather <= 10) ||
        !ValidColour(red, green, blue))
        return EffectError::BadParameter;
    const double s = strength * 0.01;
    const bool hadAlpha = src->AlphaIsValid();
    auto mask = NewPicture(*src);
    std::unique_ptr<CDibImage> grey;
    try {
        grey = std::make_unique<CDibImage>(*src);
    } catch (const std::bad_alloc&) {
        return EffectError::NoMemory;
    }
    // The mask gets an alpha plane only when the source has one, to carry the source's alpha to
    // the second loop.
    if (!mask || !grey->IsValid() || (hadAlpha && !EnsureAlpha(*mask, 255))) return EffectError::NoMemory;
    const Likeness like{RgbToHsl255(Rgb(red, green, blue)), 0.1, 0.1, 0.8};
    const double t = double(tolerance) * tolerance;
    PixelWriter greyOut(*grey);
    ForEachPixelInBands(*this, *src, *mask, [&](RGBQUAD& c, LONG x, LONG y) {
        // The grey is written before the early return below, so transparent pixels get theirs as
        // well.
        greyOut.Set(x, y, Grey(int(c.rgbBlue * 0.11 + c.rgbGreen * 0.59 + c.rgbRed * 0.30)));
        const double D = like.Distance(RgbToHsl255(c));
        // An exact match at tolerance 0 keeps its colour.
        const int m = t < D ? int(s * 255) : t == 0 ? 0 : int(D / t * s * 255);
        if (!hadAlpha) {
            c = Grey(m);
            return true;
        }
        mask->AlphaSet(x, y, c.rgbReserved);
        if (c.rgbReserved == 0) return false;
        c = Grey(m);
        return true;
    });
    if (GaussianBlur(mask.get(), mask.get(), feather, 0, 1).Error() == EffectError::NoMemory)
        return EffectError::NoMemory;
    // grey needs a plane before the loop below stores the mask in it as alpha.
    if (!EnsureAlpha(*grey, 0)) return EffectError::NoMemory;
    const PixelReader weights(*mask);
    ForEachPixelInBands(*this, *src, *grey, [&](RGBQUAD&, LONG x, LONG y) {
        const RGBQUAD w = weights.Get(x, y);
        // The mask scales the source's own alpha, so a half transparent pixel is not covered too
        // strongly: 128 with mask 127 gives 63.
        grey->AlphaSet(x, y, hadAlpha ? BYTE(w.rgbReserved * (w.rgbRed / 255.0)) : w.rgbRed);
        return false;
    });
    // Grey lies on top, so the source's colours show through wherever its alpha is low.
    if (EffectResult r = AlphaCompositeAt(grey.get(), src, dst, 0, 0); !r) return r;
    // A source without alpha counts as opaque: so is the result.
    if (hadAlpha ? !dst->AlphaCopy(*src) : !EnsureAlpha(*dst, 255)) return EffectError::NoMemory;
    return EffectResult();
}
