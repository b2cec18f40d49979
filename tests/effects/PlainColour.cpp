// Plain colour balance, channel mixer, channel shifts, blue passes, red-eye,
// spot removal, light and tone effects, written from their descriptions.
#include "PlainEffects.h"
#include "Reference.h"

#include <algorithm>
#include <cmath>

namespace plain {

namespace {

// Truncates rather than rounds, so 254.9 gives 254. The limits are tested first, so the cast only
// meets values between 0 and 255.
int TruncClamp(double v) { return v <= 0 ? 0 : v >= 255 ? 255 : int(v); }

BYTE& Chan(RGBQUAD& c, int i) { return i == 0 ? c.rgbRed : i == 1 ? c.rgbGreen : c.rgbBlue; }

// v + trunc(f - v) x w.
int Weighed(int v, double f, double w) { return TruncClamp(v + int(f - v) * w); }

// With keep zero a channel depends on its own amount p alone; otherwise its strength comes from
// where p lies among the three amounts. The usual result is a target curve and a weight handed to
// Weighed. For v 100, p 50, range 1 and keep 0, lift is 130.49 and the weight about 0.519, so 100
// + 30 x 0.519 gives 115.
int BalanceChannel(int v, int p, const int amounts[3], const double s[3], int range, int keep)
{
    const double m = std::fabs(p * 0.01);
    const double hi = std::max({s[0], s[1], s[2]}), lo = std::min({s[0], s[1], s[2]});
    const double lift = v <= 30 ? v * (2.6009 - v * 0.0254) + 0.3244 : v * (1.15 - v * 0.001) + 25.49;
    const double drop = v * (v * 0.0019 + 0.5505) - 5.0149;
    if (!keep) {
        // Zero has to leave here: it would otherwise reach the negative branches, whose weights
        // keep a constant term even when m is 0.
        if (p == 0) return v;
        if (range == 1) {
            if (p > 0) return Weighed(v, lift, m * (1.0505 - m * 0.0636) + 0.0095);
            // The darkest values go straight to black: p -40 sends 0..40 to 0. Range 3 mirrors
            // this at the bright end, where p 40 sends 215 and up to 255.
            if (v <= -p) return 0;
            return Weighed(v, v * v * 0.005 - v * 0.0768 - 47.825, m * (m * 0.1691 + 0.8483) - 0.0035);
        }
        if (range == 2) {
            if (p > 0) {
                const double f = v <= 40    ? v * (4.0834 - v * 0.0392) - 0.1272
                                 : v <= 140 ? v * (1.3304 - v * 0.0026) + 52.816
                                            : v * (0.8762 - v * 0.0008) + 82.542;
                return Weighed(v, f, m * (1.2486 - m * 0.2444) + 0.0081);
            }
            return Weighed(v, v * v * 0.0039 - v * 0.0004 + 0.0015, m * (m * 0.1626 + 0.8433) + 0.0029);
        }
        if (p > 0) {
            if (v >= 255 - p) return 255;
            const double f = v <= 30 ? v * (3.7235 - v * 0.0398) + 2.033 : v * (1.8204 - v * 0.0024) + 28.825;
            return Weighed(v, f, m * (m * 0.1623 + 0.8424) + 0.0012);
        }
        return Weighed(v, v * (v * 0.0019 + 0.5501) - 4.9885, m * (0.9992 - m * 0.0006) + 0.00095);
    }
    const double mine = p * 0.01;
    if (range == 1) {
        // The channel with the largest amount gets q 0 and the others darken by how far they trail
        // it. Amounts -80, 100, 20 give q 1.8, 0 and 0.8.
        const double q = hi - mine;
        if (q <= 1) return Weighed(v, v * 1.6449 - 164.46, q * (q * 0.4853 + 0.5075) + 0.0061);
        // Past q 1 the curve becomes a straight stretch with a black point at 100q. For q 1.8 and
        // v 200 that is 255 / 75 x 20 = 68.
        return v > 100 * q ? TruncClamp(255 / (255 - 100 * q) * (v - 100 * q)) : 0;
    }
    if (range == 3) {
        const double q = mine - lo;
        if (q <= 1) return Weighed(v, v * 1.6449 + 0.0301, q * (q * 0.4894 + 0.4886) + 0.0126);
        // The mirror of range 1, with a falling white point: q 1.9 puts it at 65, so v 30 becomes
        // 255 / 65 x 30, cut to 117.
        return v >= 255 - 100 * q ? 255 : TruncClamp(255 / (255 - 100 * q) * v);
    }
    // Halfway between the extreme amounts, in percent. Amounts -30, 70, 10 give mid 20 and D 1, so
    // the channel at 10 darkens with t 0.2.
    const int mid = int((lo + hi) * 100 * 0.5);
    const double D = hi - lo;
    const int pmax = std::max({amounts[0], amounts[1], amounts[2]}), pmin = std::min({amounts[0], amounts[1], amounts[2]});
    // The two extremes must be taken first. Three equal amounts make D 0 and stop here; whatever
    // gets past both tests lies strictly between them, so D is above 0 in the divisions below.
    if (p == pmax) return Weighed(v, lift, D * (1.0575 - D * 0.0716) + 0.017);
    if (p == pmin) return Weighed(v, drop, D * (D * 0.0181 + 0.9585) + 0.008);
    if (p >= mid) {
        const double t = (p - mid) / (50 * D);
        return Weighed(v, lift, t * (1.0575 - t * 0.0716) + 0.017);
    }
    const double t = (mid - p) / (50 * D);
    return Weighed(v, drop, t * (t * 0.0181 + 0.9585) + 0.008);
}

}  // namespace

void ColorBalance(const CDibImage& src, CDibImage& dst, int cr, int mg, int yb, int range, int keep)
{
    const int amounts[3] = {cr, mg, yb};
    const double s[3] = {cr * 0.01, mg * 0.01, yb * 0.01};
    ref::Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        for (int i = 0; i < 3; i++) Chan(c, i) = BYTE(BalanceChannel(Chan(c, i), amounts[i], amounts, s, range, keep));
        return true;
    });
}

void ChannelMixer(const CDibImage& src, const CDibImage& base, CDibImage& dst, int mode, int out, double r, double g,
                  double b, double k)
{
    ref::Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        // Weights are percentages, k 100 adds a full 255, and 0.5 rounds. It is worked out before
        // the channels are overwritten. With 115, -31, 62 and k -11, a grey of 100 gives 146 -
        // 28.05 + 0.5, cut to 118.
        const BYTE v = BYTE(TruncClamp((c.rgbRed * r + c.rgbGreen * g + c.rgbBlue * b) * 0.01 + k * 2.55 + 0.5));
        const RGBQUAD kept = base.GetPixelColor(x, y);
        if (mode == 1 || out == 0) {
            c.rgbRed = c.rgbGreen = c.rgbBlue = v;
        } else {
            // The two channels not being mixed come from base, not src, so the two pictures may
            // differ.
            c.rgbRed = out == 1 ? v : kept.rgbRed;
            c.rgbGreen = out == 2 ? v : kept.rgbGreen;
            c.rgbBlue = out == 3 ? v : kept.rgbBlue;
        }
        return true;
    });
}

void ShiftChannel(const CDibImage& src, CDibImage& dst, int channel, int dx, int dy)
{
    // Rows count upwards: b is the lowest row and t the limit above the highest. Left and bottom
    // are inside the area, right and top outside.
    LONG l = 0, b = 0, r = LONG(src.GetWidth()), t = LONG(src.GetHeight());
    if (src.SelectionIsValid()) {
        RECT box;
        src.SelectionGetBox(box);
        l = box.left, r = box.right, b = box.bottom, t = box.top;
    }
    ref::Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const LONG sx = x + dx, sy = y + dy;
        // A sample outside the area reads as 0, so the uncovered strip loses this channel. With dx
        // -3 the content moves right and the first three columns get 0.
        RGBQUAD s = {0, 0, 0, 0};
        if (sx >= l && sx < r && sy >= b && sy < t) s = src.GetPixelColor(sx, sy);
        Chan(c, channel) = Chan(s, channel);
        return true;
    });
}

void BluePass(const CDibImage& src, CDibImage& dst, bool green, int offset)
{
    CDibImage withAlpha(src);
    // The source is const, so the copy receives the opaque plane, and its levels are then carried
    // to dst pixel by pixel.
    if (!withAlpha.AlphaIsValid()) withAlpha.AlphaCreate(), withAlpha.AlphaSet(BYTE(255));
    ref::Each(withAlpha, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        c.rgbBlue = BYTE(Clamp(c.rgbBlue + (green ? c.rgbGreen : c.rgbRed) + offset));
        dst.AlphaSet(x, y, withAlpha.AlphaGet(x, y));
        return true;
    });
}

void RemoveRedEye(CDibImage& img, LONG x0, LONG y0, int r)
{
    for (LONG y = std::max(y0 - r, LONG(0)); y < std::min(y0 + r, LONG(img.GetHeight())); y++)
        for (LONG x = std::max(x0 - r, LONG(0)); x < std::min(x0 + r, LONG(img.GetWidth())); x++) {
            if ((x - x0) * (x - x0) + (y - y0) * (y - y0) >= r * r) continue;
            RGBQUAD c = img.GetPixelColor(x, y);
            const HslColor h = CEffectProcessor::RgbToHsl(c);
            // Red sits at both ends of the hue scale, hence two ranges, and the saturation test
            // spares greyish pixels. Green is kept: (200, 40, 60) becomes (50, 40, 50).
            if (h.saturation > 0.15 && (h.hue < 0.04167 || h.hue > 0.91667))
                c.rgbRed = c.rgbBlue = BYTE((c.rgbBlue + c.rgbGreen) >> 1);
            img.SetPixelColor(x, y, c, false);
        }
}

void RemoveSpot(CDibImage& img, LONG x0, LONG y0, int r, int strength)
{
    // A higher strength lowers the brightness gap needed for a repair: 0 asks for more than 25, 10
    // for more than 15, and 25 or above for any gap over 0.
    const int T = std::min(25, std::max(0, 25 - strength));
    const LONG W = LONG(img.GetWidth()), H = LONG(img.GetHeight());
    const LONG right = std::min(x0 + r, W), top = std::min(y0 + r, H);
    auto luma = [](RGBQUAD c) { return (59 * c.rgbGreen + 11 * c.rgbBlue + 30 * c.rgbRed) / 100; };
    // The picture is changed while it is read. Samples to the left and below may already be
    // repaired, so the scan order is part of the result.
    for (LONG y = std::max(y0 - r, LONG(0)); y < top; y++)
        for (LONG x = std::max(x0 - r, LONG(0)); x < right; x++) {
            if ((x - x0) * (x - x0) + (y - y0) * (y - y0) >= r * r) continue;
            const RGBQUAD P = img.GetPixelColor(x, y);
            int s[3] = {0, 0, 0}, k = 0;
            auto add = [&](LONG sx, LONG sy) {
                const RGBQUAD q = img.GetPixelColor(sx, sy);
                s[0] += q.rgbRed, s[1] += q.rgbGreen, s[2] += q.rgbBlue, k++;
            };
            if (x - r >= 0) add(x - r, y);
            if (y - r >= 0) add(x, y - r);
            // The right and upper samples are also held to the circle's box, which the left and
            // lower ones are not. With x0 50 and r 10, x 50 may read column 60 but x 51 has no
            // right sample.
            if (x + r <= right && x + r < W) add(x + r, y);
            if (y + r <= top && y + r < H) add(x, y + r);
            if (k == 0) continue;
            RGBQUAD M = P;
            M.rgbRed = BYTE(s[0] / k), M.rgbGreen = BYTE(s[1] / k), M.rgbBlue = BYTE(s[2] / k);
            // Only pixels darker than their surroundings change; a bright speck makes the
            // difference negative and stays.
            if (luma(M) - luma(P) > T) img.SetPixelColor(x, y, M, false);
        }
}

void Sharpen(const CDibImage& src, CDibImage& dst, int amount)
{
    CDibImage edges(src);
    // The weights add up to 0, so a flat area yields no edge and keeps its colour.
    LONG kernel[9] = {-1, -1, -1, -1, 8, -1, -1, -1, -1};
    edges.Filter(kernel, 3, 1, 0);
    dst = edges;
    ref::Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const RGBQUAD e = edges.GetPixelColor(x, y);
        // The amount counts in tenths: 15 adds one and a half times the edge, so 100 with an edge
        // of 20 becomes 130.
        c.rgbRed = BYTE(Clamp(c.rgbRed + amount * e.rgbRed / 10));
        c.rgbGreen = BYTE(Clamp(c.rgbGreen + amount * e.rgbGreen / 10));
        c.rgbBlue = BYTE(Clamp(c.rgbBlue + amount * e.rgbBlue / 10));
        return true;
    });
}

void Lighting(const CDibImage& src, CDibImage& dst, int intensity, int range, int cx, int cy)
{
    LONG xc = LONG(cx * LONG(src.GetWidth()) * 0.01), yc = LONG(cy * LONG(src.GetHeight()) * 0.01);
    if (src.SelectionIsValid()) {
        RECT b;
        src.SelectionGetBox(b);
        xc = LONG((b.right - b.left) * cx * 0.01 + b.left);
        yc = LONG((b.top - b.bottom) * cy * 0.01 + b.bottom);
    }
    ref::Each(src, dst, [&](RGBQUAD& c, LONG x, LONG y) {
        const int d2 = (x - xc) * (x - xc) + (y - yc) * (y - yc);
        // The strict test also keeps a range of 0 away from the division below, since no squared
        // distance is under 0.
        if (d2 < range * range) {
            // Fades linearly to the rim: intensity 160 and range 30 add 80 at distance 15.
            const int add = intensity * (range - int(std::sqrt(double(d2)))) / range;
            c.rgbRed = BYTE(Clamp(c.rgbRed + add)), c.rgbGreen = BYTE(Clamp(c.rgbGreen + add));
            c.rgbBlue = BYTE(Clamp(c.rgbBlue + add));
        }
        return true;
    });
}

void GradientMap(const CDibImage& src, CDibImage& dst, COLORREF dark, COLORREF light)
{
    const double fr = (GetRValue(light) - GetRValue(dark)) * 0.00392156862745098;
    const double fg = (GetGValue(light) - GetGValue(dark)) * 0.00392156862745098;
    const double fb = (GetBValue(light) - GetBValue(dark)) * 0.00392156862745098;
    ref::Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        const int luma = int(c.rgbBlue * 0.11 + c.rgbGreen * 0.59 + c.rgbRed * 0.30 + 0.5);
        // Luma stays within 0..255, so the result stays between the two end colours and needs no
        // clamp. Green from 13 to 219 at luma 100 is 80.78 + 13, cut to 93.
        c.rgbRed = BYTE(int(luma * fr + GetRValue(dark)));
        c.rgbGreen = BYTE(int(luma * fg + GetGValue(dark)));
        c.rgbBlue = BYTE(int(luma * fb + GetBValue(dark)));
        return true;
    });
}

void Sepia(const CDibImage& src, CDibImage& dst)
{
    ref::Each(src, dst, [&](RGBQUAD& c, LONG, LONG) {
        // Copies are needed because each output channel uses all three inputs while c is being
        // overwritten.
        const int R = c.rgbRed, G = c.rgbGreen, B = c.rgbBlue;
        // Weights are in 65536ths. Those for red and green add up to more than 1, so white would
        // reach 344 in red without the limit. Blue's add up to about 0.94, so white gives 238 and
        // needs none.
        c.rgbRed = BYTE(std::min(255, (25756 * R + 50397 * G + 12386 * B) >> 16));
        c.rgbGreen = BYTE(std::min(255, (22872 * R + 44958 * G + 11010 * B) >> 16));
        c.rgbBlue = BYTE((17826 * R + 34996 * G + 8585 * B) >> 16);
        return true;
    });
}

}  // namespace plain
