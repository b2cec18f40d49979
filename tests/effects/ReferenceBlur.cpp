// Plain Gaussian blur, unsharp mask and alpha composites: direct sums over
// the kernel for every pixel, through the per-pixel accessors.
#include "EffectPictures.h"
#include "Reference.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ref {

namespace {

// Computes blurs, sharpening and alpha composites slowly and directly, one pixel at a time.
// GaussianBlur and UnsharpMask first offer the picture to WeighedByAlpha, which takes it only if
// it is 24-bit and its alpha hides something. Otherwise PerPixel handles indexed pictures and
// honoured selections through colour accessors, and Buffer handles the rest on raw row bytes.
// These routes build their weights with Kernel, run across and then down through Convolve, and
// settle the final level with Threshold. The two composite functions stand apart: they start from
// a copy of one picture and mix the other into it in integer arithmetic.
std::vector<double> Kernel(double radius, LONG w, LONG h, bool perPixel, int& g)
{
    // The radius is held to half the shorter side, in whole pixels: a 20 x 10 area allows at most
    // 5.
    const double r = std::min(radius, std::min(double(h / 2), double(w / 2)));
    g = int(r);
    std::vector<double> k(size_t(2 * g + 1));
    // The two routes differ for fractional radii: with r = 2.5 and g = 2 the factor is 0.5 / 4 =
    // 0.125 per pixel but 0.5 / 6.25 = 0.08 otherwise. When g is 0 the per-pixel division gives
    // infinity, but the loop below then never runs and the kernel is the single weight 1.
    const double f = perPixel ? 0.5 / (double(g) * g) : 0.5 / (r * r);
    double side = 0;
    for (int i = 0; i < g; i++) {
        // Distance is measured from r, not from g, so for r = 2.5 the outer weights sit at 2.5 and
        // 1.5 from the middle, whose weight is set to 1 apart.
        k[i] = k[2 * g - i] = std::exp(-((i - r) * (i - r)) * f);
        side += k[i];
    }
    k[g] = 1;
    const double total = 1 + 2 * side;
    for (double& w8 : k) w8 /= total;
    return k;
}

BYTE Channel(const RGBQUAD& c, int i) { return i == 0 ? c.rgbBlue : i == 1 ? c.rgbGreen : c.rgbRed; }
// The cast keeps only the low eight bits, so callers must pass a level already within 0 to 255.
void SetChannel(RGBQUAD& c, int i, int v) { (i == 0 ? c.rgbBlue : i == 1 ? c.rgbGreen : c.rgbRed) = BYTE(v); }

// Sum over the offsets -g..g that stay inside 0..n-1, renormalised at the edges.
template <class Get>
double Convolve(const std::vector<double>& k, int g, LONG at, LONG n, Get get)
{
    double sum = 0, wsum = 0;
    for (int o = -g; o <= g; o++) {
        if (at + o < 0 || at + o >= n) continue;
        sum += k[size_t(o + g)] * get(at + o);
        wsum += k[size_t(o + g)];
    }
    // Where the whole kernel fits, its weights already add up to 1 and no division is needed. With
    // n = 10 and g = 2 that holds for positions 2 to 7.
    return at >= g && at < n - g ? sum : sum / wsum;
}

// A blurred sum as a level, a sum a hair below a whole level counting as it.
BYTE Level(double v) { return Clip(v + 1e-9); }

// Gives -1 when the pixel should stay as it is, else the blurred level pulled back by t towards
// the source. With source 100 and t = 4, a blurred 103 gives -1, 110 gives 106 and 90 gives 94.
// The result lies between source and blurred, so it stays a valid level.
int Threshold(int blurred, int source, int t)
{
    if (std::abs(blurred - source) <= t) return -1;
    return blurred > source ? blurred - t : blurred + t;
}

// The area a blur works in: the selection's box, or the whole picture.
struct Area {
    LONG x0, y0, w, h;
};

Area AreaOf(const CDibImage& src, bool box)
{
    if (!box) return {0, 0, LONG(src.GetWidth()), LONG(src.GetHeight())};
    RECT r;
    src.SelectionGetBox(r);
    // The minimum and the absolute difference make the origin the lowest corner whichever of top
    // and bottom is larger.
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::abs(r.right - r.left), std::abs(r.top - r.bottom)};
}

void PerPixel(const CDibImage& src, CDibImage& dst, double radius, int threshold, int honour)
{
    // Without honour the kernel runs over the whole picture, yet the write at the end is still
    // limited to selected pixels.
    const auto [x0, y0, w, h] = AreaOf(src, src.SelectionIsValid() && honour);
    int g;
    const std::vector<double> k = Kernel(radius, w, h, true, g);
    CDibImage work(DWORD(w), DWORD(h), src.GetBpp());
    // The intermediate picture shares the source's palette, so an indexed source has its first
    // pass stored in palette colours too.
    if (src.IsIndexed()) {
        work.SetPalette(src.GetPalette(), src.GetNumColors());
        work.SetClrImportant(src.GetClrImportant());
    }
    for (LONG row = 0; row < h; row++)
        for (LONG col = 0; col < w; col++) {
            RGBQUAD c = {0, 0, 0, 0};
            for (int i = 0; i < 3; i++)
                SetChannel(c, i, Level(Convolve(k, g, col, w, [&](LONG x) {
                               return Channel(src.GetPixelColor(x0 + x, y0 + row), i);
                           })));
            work.SetPixelColor(col, row, c, false);
        }
    // The across pass must be complete before this one starts, since each sum reads rows of work
    // above and below its own.
    for (LONG col = 0; col < w; col++)
        for (LONG row = 0; row < h; row++) {
            const LONG x = x0 + col, y = y0 + row;
            // Starting from the source colour lets a channel that Threshold leaves alone keep its
            // source level.
            RGBQUAD c = src.GetPixelColor(x, y);
            for (int i = 0; i < 3; i++) {
                const double v = Convolve(k, g, row, h, [&](LONG yy) { return Channel(work.GetPixelColor(col, yy), i); });
                const int moved = Threshold(Level(v), Channel(c, i), threshold);
                if (moved >= 0) SetChannel(c, i, moved);
            }
            if (!src.SelectionIsValid() || src.SelectionIsInside(x, y)) dst.SetPixelColor(x, y, c, false);
        }
}

void Buffer(const CDibImage& src, CDibImage& dst, double radius, int threshold)
{
    const LONG w = LONG(src.GetWidth()), h = LONG(src.GetHeight());
    int g;
    const std::vector<double> k = Kernel(radius, w, h, false, g);
    // Rows are packed here without padding, three bytes a pixel, so both pictures must be 24-bit
    // and of the same size.
    std::vector<BYTE> tmp(size_t(w) * h * 3);
    for (LONG y = 0; y < h; y++)
        for (LONG x = 0; x < w; x++)
            for (int i = 0; i < 3; i++)
                tmp[(size_t(y) * w + x) * 3 + i] =
                    Level(Convolve(k, g, x, w, [&](LONG xx) { return src.GetBits(y)[xx * 3 + i]; }));
    for (LONG x = 0; x < w; x++)
        for (LONG y = 0; y < h; y++)
            for (int i = 0; i < 3; i++) {
                const double v = Convolve(k, g, y, h, [&](LONG yy) { return tmp[(size_t(yy) * w + x) * 3 + i]; });
                const int moved = Threshold(Level(v), src.GetBits(y)[x * 3 + i], threshold);
                // A byte within the threshold is not written, so dst keeps what it held. Unlike
                // PerPixel, this gives the source level only if dst started as a copy of the
                // source.
                if (moved >= 0) dst.GetBits(y)[x * 3 + i] = BYTE(moved);
            }
}

}  // namespace

// Fractions are cut off, not rounded: 254.9 becomes 254.
BYTE Clip(double v) { return BYTE(v <= 0 ? 0 : v >= 255 ? 255 : int(v)); }

namespace {

// The size a large picture is blurred at: reduced to fit 1024 x 768 by one
// scale s, unless that leaves fewer than 256 rows or columns (false).
bool Reduction(LONG w, LONG h, LONG& nw, LONG& nh, float& s)
{
    const float sx = 1024.0f / float(w), sy = 768.0f / float(h);
    s = sx / sy < 1 ? sx : sy;
    nw = LONG(float(w) * s);
    nh = LONG(float(h) * s);
    // A 2048 x 1536 picture gets s = 0.5 and becomes 1024 x 768. At 4000 x 800 the scale is 0.256,
    // leaving 204 rows, so the answer is false. The outputs are filled in either way, but callers
    // use them only on true.
    return (w > 1024 || h > 768) && std::min(nw, nh) >= 256;
}

// Planes of four doubles a pixel, w x h.
struct Plane {
    LONG w, h;
    std::vector<double> v;
    // The vector starts at zero, which ReducedPlane needs because it adds into its output.
    Plane(LONG w, LONG h) : w(w), h(h), v(size_t(w) * size_t(h) * 4) {}
    double& At(LONG x, LONG y, int i) { return v[(size_t(y) * size_t(w) + size_t(x)) * 4 + size_t(i)]; }
};

// The Gaussian blur of a plane, across and then down as the plain blur does.
Plane Blur4(Plane p, double radius, bool perPixel)
{
    int g;
    const std::vector<double> k = Kernel(radius, p.w, p.h, perPixel, g);
    // Both passes stay in doubles, so nothing is rounded between them as it is in PerPixel and
    // Buffer.
    Plane across(p.w, p.h), down(p.w, p.h);
    for (LONG y = 0; y < p.h; y++)
        for (LONG x = 0; x < p.w; x++)
            for (int i = 0; i < 4; i++)
                across.At(x, y, i) = Convolve(k, g, x, p.w, [&](LONG xx) { return p.At(xx, y, i); });
    for (LONG y = 0; y < p.h; y++)
        for (LONG x = 0; x < p.w; x++)
            for (int i = 0; i < 4; i++)
                down.At(x, y, i) = Convolve(k, g, y, p.h, [&](LONG yy) { return across.At(x, yy, i); });
    return down;
}

double Spline(double x)
{
    const auto cube = [](double t) { return t > 0 ? t * t * t : 0.0; };
    // The spline's last term, for x beyond 2, is left out because the taps stay between -2 and 2.
    // At 0 this gives 4 / 6, and at 1 or -1 it gives 1 / 6.
    return (cube(x + 2) - 4 * cube(x + 1) + 6 * cube(x) - 4 * cube(x - 1)) / 6;
}

// A plane reduced to nw x nh by the cubic B-spline over 4 x 4 pixels at
// the positions i x size / n - 1/2 (in single precision, as the resize
// places them), edges repeated.
Plane ReducedPlane(Plane p, LONG nw, LONG nh)
{
    struct Tap {
        LONG pos[4];
        double w[4];
    };
    const auto taps = [](LONG n, LONG size) {
        std::vector<Tap> t{size_t(n)};
        for (LONG i = 0; i < n; i++) {
            const float f = float(i) * (float(size) / float(n)) - 0.5f;
            // floor matters at the first position: -0.5 must give -1, where a plain cast would
            // give 0.
            const LONG base = LONG(std::floor(f));
            for (int m = 0; m < 4; m++) {
                // Halving a row starts at f = -0.5 and base = -1, so the wanted pixels -2, -1, 0,
                // 1 become 0, 0, 0, 1. The weight below still uses the unclamped distance, which
                // keeps the four weights adding up to 1.
                t[size_t(i)].pos[m] = std::clamp<LONG>(base + m - 1, 0, size - 1);
                t[size_t(i)].w[m] = Spline(double(f) - base - (m - 1));
            }
        }
        return t;
    };
    const std::vector<Tap> tx = taps(nw, p.w), ty = taps(nh, p.h);
    Plane out(nw, nh);
    for (LONG y = 0; y < nh; y++)
        for (LONG x = 0; x < nw; x++)
            for (int m = 0; m < 4; m++)
                for (int n = 0; n < 4; n++)
                    for (int i = 0; i < 4; i++)
                        out.At(x, y, i) += ty[size_t(y)].w[m] * tx[size_t(x)].w[n] *
                                           p.At(tx[size_t(x)].pos[n], ty[size_t(y)].pos[m], i);
    return out;
}

// A plane enlarged to w x h by the bilinear blend at the positions i x
// size / n (single precision), the next one kept inside.
Plane EnlargedPlane(Plane p, LONG w, LONG h)
{
    const auto at = [](LONG i, LONG n, LONG size, LONG& i0, LONG& i1) {
        // There is no half-pixel shift here. Doubling 512 to 1024 places pixel 1 at 0.5, halfway
        // between 0 and 1, and pixel 1023 at 511.5, where both neighbours are 511.
        const float f = float(i) * (float(size) / float(n));
        i0 = LONG(f);
        i1 = std::min(i0 + 1, size - 1);
        return double(f) - i0;
    };
    Plane out(w, h);
    for (LONG y = 0; y < h; y++) {
        LONG y0, y1;
        const double fy = at(y, h, p.h, y0, y1);
        for (LONG x = 0; x < w; x++) {
            LONG x0, x1;
            const double fx = at(x, w, p.w, x0, x1);
            for (int i = 0; i < 4; i++)
                out.At(x, y, i) = (p.At(x0, y0, i) * (1 - fy) + p.At(x0, y1, i) * fy) * (1 - fx) +
                                  (p.At(x1, y0, i) * (1 - fy) + p.At(x1, y1, i) * fy) * fx;
        }
    }
    return out;
}

}  // namespace

// A colour under a low alpha counts for little: a picture with an alpha
// plane that hides something blurs its colours times alpha and its alpha
// alike in doubles (a large one reduced, blurred and enlarged, when reduce
// is set) and takes their quotient, rounded once (a pixel that met hidden
// pixels only keeps its colour); each colour then moves by the threshold
// rule. sharpen(orig, blurred) gives the written level.
bool WeighedByAlpha(const CDibImage& src, CDibImage& dst, double radius, int threshold, bool box, bool reduce,
                    const std::function<int(int, int)>& sharpen)
{
    // False means that dst is untouched and the caller must blur by another route.
    if (src.GetBpp() != 24 || !src.AlphaIsValid()) return false;
    bool hides = false;
    // The search covers the whole picture even when box is set, so a hidden pixel outside the
    // selection also leads to this route.
    for (LONG y = 0; y < LONG(src.GetHeight()); y++)
        for (LONG x = 0; x < LONG(src.GetWidth()); x++) hides = hides || src.AlphaGet(x, y) < 255;
    if (!hides) return false;
    const auto [x0, y0, w, h] = AreaOf(src, box);
    Plane premultiplied(w, h);
    for (LONG y = 0; y < h; y++)
        for (LONG x = 0; x < w; x++) {
            const RGBQUAD c = src.GetPixelColor(x0 + x, y0 + y);
            const double a = src.AlphaGet(x0 + x, y0 + y);
            // The fourth value carries the alpha itself, so that it receives the same weights as
            // the colours and can divide them later.
            for (int i = 0; i < 4; i++) premultiplied.At(x, y, i) = i == 3 ? a : a * Channel(c, i);
        }
    LONG nw, nh;
    float s;
    // In a box the kernel takes its per-pixel form, matching the route used for selections without
    // alpha. The reduced blur uses the other form and shrinks the radius along with the picture.
    Plane blurred = reduce && Reduction(w, h, nw, nh, s)
                        ? EnlargedPlane(Blur4(ReducedPlane(premultiplied, nw, nh), radius * s, false), w, h)
                        : Blur4(premultiplied, radius, box);
    const CDibImage orig(src);
    for (LONG y = 0; y < h; y++)
        for (LONG x = 0; x < w; x++) {
            if (box && !src.SelectionIsInside(x0 + x, y0 + y)) continue;
            double sums[4];
            for (int i = 0; i < 4; i++) sums[i] = blurred.At(x, y, i);
            RGBQUAD c = orig.GetPixelColor(x0 + x, y0 + y);
            for (int i = 0; i < 3; i++) {
                const int o = Channel(c, i);
                // A level 200 at alpha 255 averaged evenly with a hidden pixel gives sums 25500
                // and 127.5, whose quotient is 200 again: hidden colour does not darken it. A zero
                // alpha sum would divide by zero, so the source level stays.
                int v = sums[3] > 0 ? int(std::min(255.0, std::floor(sums[i] / sums[3] + 0.5))) : o;
                const int moved = Threshold(v, o, threshold);
                // Within the threshold the source stands in for the blurred level, so sharpening
                // finds no difference and returns it unchanged.
                SetChannel(c, i, sharpen(o, moved >= 0 ? moved : o));
            }
            dst.SetPixelColor(x0 + x, y0 + y, c, false);
        }
    return true;
}

void GaussianBlur(const CDibImage& src, CDibImage& dst, double radius, int threshold, int honour)
{
    if (radius <= 0) return;
    const bool box = honour && src.SelectionIsValid();
    if (WeighedByAlpha(src, dst, radius, threshold, box, !box, [](int, int blurred) { return blurred; })) return;
    CDibImage copy(src);
    const LONG w = LONG(src.GetWidth()), h = LONG(src.GetHeight());
    LONG nw, nh;
    float s;
    const bool reduce = (!src.SelectionIsValid() || !honour) && Reduction(w, h, nw, nh, s);
    // Keeps dst's selection and alpha at full size, since dst itself is shrunk and enlarged below.
    CDibImage planes(dst);
    if (reduce) {
        copy.Resample(nw, nh, 2);
        // dst shrinks together with the copy because Buffer needs equal sizes and may leave some
        // of dst's bytes in place.
        dst.Resample(nw, nh, 2);
        radius *= s;
    }
    if (copy.IsIndexed() || (copy.SelectionIsValid() && honour)) PerPixel(copy, dst, radius, threshold, honour);
    else Buffer(copy, dst, radius, threshold);
    if (reduce) {
        dst.Resample(w, h, 0);
        // The saved planes are full size, so they go back only after dst has been enlarged again.
        if (planes.SelectionIsValid()) dst.SelectionCopy(planes);
        if (planes.AlphaIsValid()) dst.AlphaCopy(planes);
    }
}

CDibImage Blurred(const CDibImage& src, double radius)
{
    CDibImage copy(src);
    // The result starts as a copy, so pixels outside a selection keep their source colour.
    GaussianBlur(src, copy, radius, 0, 1);
    return copy;
}

void UnsharpMask(const CDibImage& src, CDibImage& dst, int amount, double radius, int threshold)
{
    // This return comes before the copy, so a radius of zero or less leaves dst exactly as it was.
    if (radius <= 0) return;
    // Keeps the unsharpened picture, which is still needed after dst has been overwritten and also
    // when src and dst are the same object.
    const CDibImage orig(src);
    dst.Copy(orig, true, true, true);
    // amount is a percentage of the difference: 100 against a blurred 90 with amount 150 gives 100
    // + 1.5 x 10 = 115.
    const auto sharpen = [amount](int o, int blurred) { return int(Clip(o + amount * 0.01 * (o - blurred))); };
    if (WeighedByAlpha(orig, dst, radius, threshold, orig.SelectionIsValid(), false, sharpen)) return;
    if (orig.IsIndexed() || orig.SelectionIsValid()) {
        PerPixel(orig, dst, radius, threshold, 1);
        Each(orig, dst, [&](RGBQUAD& o, LONG x, LONG y) {
            // dst still holds the blurred colour from PerPixel at this point, and Each replaces it
            // only after the function returns.
            const RGBQUAD b = dst.GetPixelColor(x, y);
            // The change is cut to a whole number before it is added. With 100 against 101 and
            // amount 50, -0.5 becomes 0 and the level stays 100, while the byte loop below cuts
            // 99.5 down to 99.
            for (int i = 0; i < 3; i++)
                SetChannel(o, i, std::clamp(Channel(o, i) + int((Channel(o, i) - Channel(b, i)) * amount * 0.01), 0, 255));
            return true;
        });
        return;
    }
    Buffer(orig, dst, radius, threshold);
    for (LONG y = 0; y < LONG(orig.GetHeight()); y++)
        for (LONG i = 0; i < LONG(orig.GetWidth()) * 3; i++) {
            const int o = orig.GetBits(y)[i], b = dst.GetBits(y)[i];
            dst.GetBits(y)[i] = Clip(o + amount * 0.01 * (o - b));
        }
}

void AlphaCompositeAt(const CDibImage& top, const CDibImage& bottom, CDibImage& out, LONG x, LONG y)
{
    // All later reads of the lower picture go through out, so this copy must come first unless
    // both are the same object.
    if (&out != &bottom) out.Copy(bottom, true, true, true);
    const LONG wt = LONG(top.GetWidth()), ht = LONG(top.GetHeight());
    const LONG wb = LONG(bottom.GetWidth()), hb = LONG(bottom.GetHeight());
    const bool both = top.AlphaIsValid() && bottom.AlphaIsValid();
    if (both && !out.AlphaIsValid()) {
        out.AlphaCreate();
        out.AlphaSet(BYTE(255));
    }
    if (x + wt < 0 || hb - y < 0) return;
    // y counts down from the last row, as rows are numbered upwards. With hb = 100, ht = 20 and y
    // = 10 the top picture covers rows 70 to 89, and the limits clip it to the bottom picture.
    for (LONG by = std::max<LONG>(hb - ht - y, 0); by < std::min(hb - y, hb); by++)
        for (LONG bx = std::max<LONG>(x, 0); bx < std::min(x + wt, wb); bx++) {
            const LONG tx = bx - x, ty = by - (hb - ht - y);
            const RGBQUAD t = top.GetPixelColor(tx, ty);
            const RGBQUAD b = out.GetPixelColor(bx, by);
            if (!top.AlphaIsValid()) {
                out.SetPixelColor(bx, by, t, false);
                continue;
            }
            const int a = top.AlphaGet(tx, ty);
            // Using a + 1 makes the weights 1 to 256, so the shift by 8 is exact at full alpha.
            // For a = 127, 200 below and 100 above mix to 100 + 50 = 150.
            const int c = a + 1;
            RGBQUAD mixed = b;
            for (int i = 0; i < 3; i++)
                SetChannel(mixed, i, ((Channel(b, i) * (256 - c)) >> 8) + (Channel(t, i) * c) / 256);
            if (!both) {
                // Zero alpha is skipped, not mixed: its weight of 1 would still turn a 200 over
                // black into 199.
                if (a == 255) out.SetPixelColor(bx, by, t, false);
                else if (a != 0) out.SetPixelColor(bx, by, mixed, false);
                continue;
            }
            const int ba = out.AlphaGet(bx, by);
            // A hidden top pixel changes nothing, whatever lies below it.
            if (a == 0) {
                if (ba == 0) out.AlphaSet(bx, by, 0);
            } else if (ba == 0 || a == 255) {
                // Nothing visible lies below, or the top covers it fully, so both colour and alpha
                // come from the top.
                out.SetPixelColor(bx, by, t, false);
                out.AlphaSet(bx, by, BYTE(a));
            } else if (ba == 255) {
                out.SetPixelColor(bx, by, mixed, false);
            } else {
                // f is the combined coverage plus one. With both alphas 127, f = 256 - 64 = 192
                // and the alpha becomes 191. A 100 over a 200 then gives (12800 + 12800) / 192 =
                // 133.
                const int e = ba + 1, f = 256 - (((256 - e) * (256 - c)) >> 8);
                RGBQUAD m = b;
                for (int i = 0; i < 3; i++)
                    SetChannel(m, i, (Channel(t, i) * c + ((Channel(b, i) * (256 - c) * e) >> 8)) / f);
                out.SetPixelColor(bx, by, m, false);
                out.AlphaSet(bx, by, BYTE(f - 1));
            }
        }
}

void CompositeBehindAt(const CDibImage& front, const CDibImage& back, CDibImage& out, LONG x, LONG y)
{
    if (&out != &front) out.Copy(front, true, true, true);
    const LONG wb = LONG(back.GetWidth()), hb = LONG(back.GetHeight());
    const LONG wf = LONG(front.GetWidth()), hf = LONG(front.GetHeight());
    const bool both = front.AlphaIsValid() && back.AlphaIsValid();
    if (both && !out.AlphaIsValid()) {
        out.AlphaCreate();
        out.AlphaSet(BYTE(255));
    }
    if (x + wb < 0 || hf - y < 0) return;
    for (LONG fy = std::max<LONG>(hf - hb - y, 0); fy < std::min(hf - y, hf); fy++)
        for (LONG fx = std::max<LONG>(x, 0); fx < std::min(x + wb, wf); fx++) {
            // Maps the position in front to one in back by the same upward row count as in
            // AlphaCompositeAt.
            const LONG bx = fx - x, by = fy - (hf - hb - y);
            const RGBQUAD bk = back.GetPixelColor(bx, by), fr = out.GetPixelColor(fx, fy);
            if (!front.AlphaIsValid()) {
                out.SetPixelColor(fx, fy, bk, false);
                continue;
            }
            // The weight comes from the front's alpha, held in out, so here the picture already in
            // place takes c and the added one takes 256 - c.
            const int a = out.AlphaGet(fx, fy), c = a + 1;
            if (!both) {
                if (a == 0) {
                    out.SetPixelColor(fx, fy, bk, false);
                } else if (a < 255) {
                    RGBQUAD m = fr;
                    for (int i = 0; i < 3; i++)
                        SetChannel(m, i, ((Channel(bk, i) * (256 - c)) >> 8) + (Channel(fr, i) * c) / 256);
                    out.SetPixelColor(fx, fy, m, false);
                }
                continue;
            }
            const int b = back.AlphaGet(bx, by);
            if (a == 0) {
                if (b == 0) {
                    out.AlphaSet(fx, fy, 0);
                } else {
                    // A fully hidden front pixel has no visible colour to keep, so it takes the
                    // back's colour and alpha.
                    out.SetPixelColor(fx, fy, bk, false);
                    out.AlphaSet(fx, fy, BYTE(b));
                }
            } else if (a == 255 || b == 0) {
            } else if (b == 255) {
                RGBQUAD m = fr;
                for (int i = 0; i < 3; i++)
                    SetChannel(m, i, ((Channel(bk, i) * (256 - c)) >> 8) + ((Channel(fr, i) * c) >> 8));
                out.SetPixelColor(fx, fy, m, false);
                // An opaque back leaves nothing to see through, whatever the front's alpha.
                out.AlphaSet(fx, fy, 255);
            } else {
                // With both partly transparent only the alpha changes and the front's colour
                // stays. Two alphas of 127 give 255 - 64 = 191, the same coverage as in
                // AlphaCompositeAt.
                out.AlphaSet(fx, fy, BYTE(255 - (((256 - (b + 1)) * (256 - c)) >> 8)));
            }
        }
}

}  // namespace ref
