// Plain two-image blends, colour-selective effects and brush dabs, written
// from their descriptions with the image's own accessors.
#include "PlainEffects.h"
#include "Reference.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plain {

namespace {


// A weighted squared distance between two colours in hue, saturation and lightness: 0 for equal
// colours, larger for less alike ones. Callers therefore compare it with the tolerance squared.
double Likeness(RGBQUAD c, RGBQUAD picked, double wl, double ws, double wh)
{
    const HslColor a = CEffectProcessor::RgbToHsl255(c), b = CEffectProcessor::RgbToHsl255(picked);
    // The hue difference is cut to whole degrees and then taken the short way round the circle:
    // 350 against 10 gives 340, folded to 20.
    int dh = std::abs(int(std::trunc(a.hue - b.hue)));
    if (dh > 180) dh = 360 - dh;
    // The factor is 100/255, so saturation and lightness count on a scale of 0 to 100.
    const double ds = (a.saturation - b.saturation) * 0.39215686274509803;
    const double dl = (a.lightness - b.lightness) * 0.39215686274509803;
    return wl * (dl * dl) + ws * (ds * ds) + wh * (double(dh) * dh);
}

RGBQUAD Grey(int v)
{
    RGBQUAD c = {BYTE(v), BYTE(v), BYTE(v), 0};
    return c;
}

}  // namespace

void ScreenLayer(const CDibImage& base, const CDibImage& layer, CDibImage& dst)
{
    LONG l = 0, b = 0;
    // The layer moves to the corner of the selection box only if both its width and its height
    // differ from the base; sharing either one keeps it at the origin.
    if (base.SelectionIsValid() && layer.GetWidth() != base.GetWidth() && layer.GetHeight() != base.GetHeight()) {
        RECT box;
        base.SelectionGetBox(box);
        l = box.left, b = box.bottom;
    }
    ref::Each(base, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const RGBQUAD t = layer.GetPixelColor(x - l, y - b);
        // Needs no clamp, since the screen formula stays within 0..255 for bytes. 200 and 100 give
        // 300 - 78.43 + 0.5, cut to 222.
        c.rgbRed = BYTE(c.rgbRed + t.rgbRed - c.rgbRed * t.rgbRed / 255.0 + 0.5);
        c.rgbGreen = BYTE(c.rgbGreen + t.rgbGreen - c.rgbGreen * t.rgbGreen / 255.0 + 0.5);
        c.rgbBlue = BYTE(c.rgbBlue + t.rgbBlue - c.rgbBlue * t.rgbBlue / 255.0 + 0.5);
        return true;
    });
}

void MixByStrength(const CDibImage& src, CDibImage& dst, int strength)
{
    const double s = strength * 0.01;
    ref::Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        // dst must already hold the full-strength effect, and is read here before being replaced.
        // Strength 0 gives the source back and 100 keeps the effect; at 25, a source of 100 and an
        // effect of 200 give 125.
        const RGBQUAD d = dst.GetPixelColor(x, y);
        c.rgbRed = BYTE((1 - s) * c.rgbRed + s * d.rgbRed);
        c.rgbGreen = BYTE((1 - s) * c.rgbGreen + s * d.rgbGreen);
        c.rgbBlue = BYTE((1 - s) * c.rgbBlue + s * d.rgbBlue);
        return true;
    });
}

void PlacedBlend(const CDibImage& topIn, const CDibImage& bottomIn, CDibImage& out, LONG x, LONG y, LONG height,
                 bool softLight)
{
    // Works on copies because an image without alpha is given an opaque channel below, and the
    // inputs must not change. out itself does get the channel.
    CDibImage top(topIn), bottom(bottomIn);
    for (CDibImage* img : {&top, &bottom, &out})
        if (!img->AlphaIsValid()) img->AlphaCreate(), img->AlphaSet(BYTE(255));
    // A selection on the bottom matters to soft light alone. It limits the top to its own
    // selection box, if it has one, and switches the arithmetic below from rounding to truncation.
    const bool selected = softLight && bottom.SelectionIsValid();
    RECT box = {0, LONG(top.GetHeight()), LONG(top.GetWidth()), 0};
    if (selected && top.SelectionIsValid()) top.SelectionGetBox(box);
    const LONG Hp = LONG(bottom.GetHeight());
    for (LONG gy = box.bottom; gy < box.top; gy++)
        for (LONG gx = box.left; gx < box.right; gx++) {
            // y is measured from the top edge and rows count upwards, so row 0 of the top lands on
            // Hp - y - height: 100 - 10 - 20 = 70. Pixels that fall outside the output are
            // skipped.
            const LONG px = x + gx, py = Hp - y - height + gy;
            if (!out.IsInside(px, py)) continue;
            const double At = top.AlphaGet(gx, gy) / 255.0, Ab = bottom.AlphaGet(px, py) / 255.0;
            const double A = At + (1 - At) * Ab;
            const RGBQUAD T = top.GetPixelColor(gx, gy), B = bottom.GetPixelColor(px, py);
            auto ch = [&](int t, int b) -> BYTE {
                if (A == 0) return 0;
                if (!softLight) return BYTE((Ab * (At * ((t * b) / 255) + (1 - At) * b) + At * (1 - Ab) * t) / A);
                double sl;
                // Here b chooses the half and t is bent by the root, the reverse of mode 13 in
                // BlendChannel. The two forms of the last term differ in the fraction: for b =
                // 200, t = 101 the integer division gives 43, the factor 1/128 gives 43.4.
                if (b >= 129) sl = std::sqrt(t / 255.0) * (2 * b - 255) + (selected ? (255 - b) * t / 128 : (255 - b) * t * 0.0078125);
                else if (b == 128) sl = t;
                else sl = std::pow(t / 255.0, 2.0) * (255 - 2 * b) + (selected ? b * t / 128 : b * t * 0.0078125);
                sl = selected ? std::trunc(sl) : std::trunc(sl + 0.5);
                return BYTE((At * (1 - Ab) * t + Ab * (1 - At) * b + At * Ab * sl) / A);
            };
            RGBQUAD o = {ch(T.rgbBlue, B.rgbBlue), ch(T.rgbGreen, B.rgbGreen), ch(T.rgbRed, B.rgbRed), 0};
            out.SetPixelColor(px, py, o, false);
            out.AlphaSet(px, py, BYTE(A * 255));
        }
}

void ReplaceColor(const CDibImage& src, CDibImage& dst, int tolerance, int hueShift, double feather, RGBQUAD picked)
{
    CDibImage mask(src.GetWidth(), src.GetHeight(), 24);
    mask.Clear(0);
    const double t = double(tolerance * tolerance);
    ref::Each(src, mask, [&](RGBQUAD& c, LONG, LONG) {
        // The mask is 0 where the colour is to change fully and 255 where it stays. Tolerance 30
        // gives t = 900, so D = 225 yields 63; beyond t it is 255. Tolerance 0 is handled apart,
        // as D / t would divide by zero.
        const double D = Likeness(c, picked, 0.2, 0.2, 0.6);
        if (t == 0) c = Grey(D < 1 ? 0 : 255);
        else c = Grey(t >= std::trunc(D) ? std::min(255, int(D / t * 255)) : 255);
        return true;
    });
    CDibImage blurred(mask);
    ref::GaussianBlur(mask, blurred, feather, 0, 1);
    ref::Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const int m = blurred.GetPixelColor(x, y).rgbBlue;
        const HslColor h = CEffectProcessor::RgbToHsl255(c);
        // The shift shrinks as the mask grows and is cut to whole degrees: mask 63 with a shift of
        // 60 gives 192 / 255 x 60, so 45. The single wrap below is enough for shifts of up to a
        // full turn.
        double hue = h.hue + std::trunc((255 - m) * (1.0 / 255) * hueShift);
        if (hue >= 360) hue -= 360;
        else if (hue < 0) hue += 360;
        c = CEffectProcessor::HslToRgb255(hue, h.saturation, h.lightness);
        return true;
    });
}

// Keeps colours near the picked one and fades the rest to grey: a grey copy, with the blurred mask
// as its opacity, is laid over the original.
void MyColor(const CDibImage& src, CDibImage& dst, int tolerance, int strength, double feather, RGBQUAD picked)
{
    const double s = strength * 0.01, t = double(tolerance * tolerance);
    // Read before the working copies get alpha channels of their own; it decides how the mask is
    // combined and whether the source's alpha is put back at the end.
    const bool hadAlpha = src.AlphaIsValid();
    CDibImage mask(src.GetWidth(), src.GetHeight(), 24), grey(src), bottom(src);
    mask.Clear(0);
    if (hadAlpha) mask.AlphaCreate(), mask.AlphaSet(BYTE(255));
    if (!bottom.AlphaIsValid()) bottom.AlphaCreate(), bottom.AlphaSet(BYTE(255));
    ref::Each(src, mask, [&](RGBQUAD& c, LONG x, LONG y) {
        grey.SetPixelColor(x, y, Grey(int(c.rgbBlue * 0.11 + c.rgbGreen * 0.59 + c.rgbRed * 0.30)), false);
        const double D = Likeness(c, picked, 0.1, 0.1, 0.8);
        // The mask is the opacity of the grey. Tolerance 30, strength 50 and D = 225 give 0.25 x
        // 0.5 x 255 = 31, and anything past the tolerance gets 127. Testing D == 0 before the
        // division covers tolerance 0, where t is 0 as well.
        const int m = t < D ? int(s * 255) : D == 0 ? 0 : int(D / t * s * 255);
        if (hadAlpha) {
            mask.AlphaSet(x, y, src.AlphaGet(x, y));
            if (src.AlphaGet(x, y) == 0) return false;
        }
        c = Grey(m);
        return true;
    });
    CDibImage blurred(mask);
    ref::GaussianBlur(mask, blurred, feather, 0, 1);
    if (!grey.AlphaIsValid()) grey.AlphaCreate(), grey.AlphaSet(BYTE(0));
    ref::Each(src, grey, [&](RGBQUAD&, LONG x, LONG y) {
        const int mr = blurred.GetPixelColor(x, y).rgbRed;
        // With source alpha, the blurred alpha scales the mask value, so the grey also fades where
        // the picture is see-through.
        grey.AlphaSet(x, y, hadAlpha ? BYTE(blurred.AlphaGet(x, y) * (mr / 255.0)) : BYTE(mr));
        return false;
    });
    ref::AlphaCompositeAt(grey, bottom, dst, 0, 0);
    // Compositing computes an alpha of its own, so the source's is copied back last.
    if (hadAlpha) dst.AlphaCopy(src);
}

void WhitenDab(const CDibImage& src, CDibImage& dst, LONG xc, LONG yc, int r, int strength)
{
    // Copies the whole picture first, as the loops write only the square around the centre.
    dst = src;
    const double d = strength * 0.3333;
    for (LONG y = yc - r; y < yc + r; y++)
        for (LONG x = xc - r; x < xc + r; x++) {
            RGBQUAD c = src.GetPixelColor(x, y);
            const LONG i = x - (xc - r), j = y - (yc - r);
            const int e = int(std::sqrt(double((i - r) * (i - r) + (j - r) * (j - r))));
            const double f = double(e) / r;
            // The gain falls from d at the centre to 0.1849 d at the rim, and is 0 in the corners
            // past it. Strength 50 gives d = 16.665, so 16 in the middle and 3 at e = r.
            const int add = e > r ? 0 : int(d * (1 - f * (f * 0.6788 + 0.1363)));
            // Pure black pixels are left black instead of being lifted to grey.
            if (c.rgbRed || c.rgbGreen || c.rgbBlue) {
                c.rgbRed = BYTE(Clamp(c.rgbRed + add)), c.rgbGreen = BYTE(Clamp(c.rgbGreen + add));
                c.rgbBlue = BYTE(Clamp(c.rgbBlue + add));
            }
            dst.SetPixelColor(x, y, c, false);
        }
}

void MagnifyDab(const CDibImage& src, CDibImage& dst, LONG xc, LONG yc, int c, int strength)
{
    const double s = 1 - strength * 0.01 * 0.7;
    for (LONG y = yc - c - 5; y <= yc + c + 4; y++)
        for (LONG x = xc - c - 5; x <= xc + c + 4; x++) {
            const LONG dx = x - xc, dy = y - yc, d2 = dx * dx + dy * dy;
            if (d2 >= c * c - 5) continue;
            const double r = std::sqrt(double(d2));
            // rr / c is the share of a pixel's offset at which the source is read; below 1 it
            // magnifies. With strength 50, s is 0.65, and for c = 20, r = 12 this gives 16, so a
            // pixel 12 to the right reads 9.6 to the right. At r = c the share is 1, which joins
            // the dab to its surroundings.
            const double rr = r <= 1 ? r * s * 3.3333333333333335 : ((r - 0.3 * c) * (1 - s) + c * s * 0.7) * 1.4285714285714286;
            const double sxf = xc + dx * rr / c, syf = yc + dy * rr / c;
            // The whole part picks the source pixel and the remainder is the weight passed to
            // Bilinear.
            const LONG sx = LONG(sxf), sy = LONG(syf);
            dst.SetPixelColor(x, y, Bilinear(src, sx, sy, sxf - sx, syf - sy), false);
        }
}

void ShrinkDab(const CDibImage& src, CDibImage& dst, LONG xc, LONG yc, int c, int strength)
{
    if (!dst.AlphaIsValid()) dst.AlphaCreate(), dst.AlphaSet(BYTE(255));
    const double k = strength * 0.01 * 0.8;
    const LONG W = LONG(src.GetWidth()), H = LONG(src.GetHeight());
    // Draws nothing unless the box with its margin of 5 lies inside the picture. The alpha channel
    // has been added to dst by then, even if no pixel changes.
    if (!(xc - c - 5 > 0 && yc - c - 5 > 0 && xc + c + 5 < W && yc + c + 5 < H)) return;
    for (LONG y = yc - c - 5; y <= yc + c + 4; y++)
        for (LONG x = xc - c - 5; x <= xc + c + 4; x++) {
            const double r = std::sqrt(double((xc - x) * (xc - x) + (yc - y) * (yc - y)));
            if (r > c - 2) continue;
            const double o = 1 - r / c;
            // w is 1 at the centre, k at o = 0.8, where both forms meet, and 0 at the rim, so the
            // dab has no visible step.
            const double w = o > 0.8 ? ((o - 0.8) * (1 - k) + 0.2 * k) * 5 : o * k * 1.25;
            // Reads farther out than the pixel itself, which draws the surroundings inwards. At
            // strength 100, k is 0.8; with c = 20 a pixel 10 from the centre has w = 0.5 and reads
            // 15 away.
            const double sxf = x + (x - xc) * w, syf = y + (y - yc) * w;
            const LONG sx = LONG(sxf), sy = LONG(syf);
            dst.SetPixelColor(x, y, Bilinear(src, sx, sy, sxf - sx, syf - sy), false);
        }
}

}  // namespace plain
