// Colour balance: each channel moved toward its colour or its complement in
// the shadows, midtones or highlights by fixed polynomial curves and weights.
#include "PixelLoop.h"
#include "ToneMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Curve = double (*)(int v);

double Lift(int v) { return v <= 30 ? v * (2.6009 - v * 0.0254) + 0.3244 : v * (1.15 - v * 0.001) + 25.49; }
double Drop(int v) { return v * (v * 0.0019 + 0.5505) - 5.0149; }
double ShadowDrop(int v) { return v * v * 0.005 - v * 0.0768 - 47.825; }
double MidLift(int v)
{
    if (v <= 40) return v * (4.0834 - v * 0.0392) - 0.1272;
    if (v <= 140) return v * (1.3304 - v * 0.0026) + 52.816;
    return v * (0.8762 - v * 0.0008) + 82.542;
}
double MidDrop(int v) { return v * v * 0.0039 - v * 0.0004 + 0.0015; }
double HighLift(int v) { return v <= 30 ? v * (3.7235 - v * 0.0398) + 2.033 : v * (1.8204 - v * 0.0024) + 28.825; }
double HighDrop(int v) { return v * (v * 0.0019 + 0.5501) - 4.9885; }
double BlackPoint(int v) { return v * 1.6449 - 164.46; }
double WhitePoint(int v) { return v * 1.6449 + 0.0301; }

// v + trunc(f(v) - v) x w, truncated and limited.
int Apply(int v, Curve f, double w) { return TruncByte(v + int(f(v) - v) * w); }

// One channel's mapping for one call: a 256-entry table.
struct ChannelMap {
    BYTE out[256];
};

// Without lightness kept: the curve by tone range and the amount's sign.
ChannelMap Plain(int range, int p)
{
    ChannelMap map;
    const double m = std::fabs(p * 0.01);
    for (int v = 0; v < 256; v++) {
        int r = v;
        if (p > 0) {
            if (range == 1) r = Apply(v, Lift, m * (1.0505 - m * 0.0636) + 0.0095);
            else if (range == 2) r = Apply(v, MidLift, m * (1.2486 - m * 0.2444) + 0.0081);
            else r = v >= 255 - p ? 255 : Apply(v, HighLift, m * (m * 0.1623 + 0.8424) + 0.0012);
        } else if (p < 0) {
            if (range == 1) r = v <= -p ? 0 : Apply(v, ShadowDrop, m * (m * 0.1691 + 0.8483) - 0.0035);
            else if (range == 2) r = Apply(v, MidDrop, m * (m * 0.1626 + 0.8433) + 0.0029);
            else r = Apply(v, HighDrop, m * (0.9992 - m * 0.0006) + 0.00095);
        }
        map.out[v] = BYTE(r);
    }
    return map;
}

// Lightness kept in the shadows (q = hi - p) or highlights (q = p - lo).
ChannelMap EndPoint(bool shadows, double q)
{
    ChannelMap map;
    for (int v = 0; v < 256; v++) {
        int r;
        if (q <= 1) {
            r = shadows ? Apply(v, BlackPoint, q * (q * 0.4853 + 0.5075) + 0.0061)
                        : Apply(v, WhitePoint, q * (q * 0.4894 + 0.4886) + 0.0126);
        } else if (shadows) {
            r = v > 100 * q ? TruncByte(255 / (255 - 100 * q) * (v - 100 * q)) : 0;
        } else {
            r = v >= 255 - 100 * q ? 255 : TruncByte(255 / (255 - 100 * q) * v);
        }
        map.out[v] = BYTE(r);
    }
    return map;
}

// Lightness kept in the midtones: the channel's place among the three amounts.
ChannelMap Midtone(int p, int pMax, int pMin, int mid, double D)
{
    double w;
    Curve f;
    if (p == pMax) {
        f = Lift;
        w = D * (1.0575 - D * 0.0716) + 0.017;
    } else if (p == pMin) {
        f = Drop;
        w = D * (D * 0.0181 + 0.9585) + 0.008;
    } else if (p >= mid) {
        const double t = (p - mid) / (50 * D);
        f = Lift;
        w = t * (1.0575 - t * 0.0716) + 0.017;
    } else {
        const double t = (mid - p) / (50 * D);
        f = Drop;
        w = t * (t * 0.0181 + 0.9585) + 0.008;
    }
    ChannelMap map;
    for (int v = 0; v < 256; v++) map.out[v] = BYTE(Apply(v, f, w));
    return map;
}

// One call's three channel maps: red, green, blue.
using BalanceMaps = std::array<ChannelMap, 3>;

bool ValidBalance(const int (&amounts)[3], int toneRange, int preserveLightness)
{
    for (int a : amounts)
        if (!InRange(a, -100, 100)) return false;
    return InRange(toneRange, 1, 3) && InRange(preserveLightness, 0, 1);
}

BalanceMaps MapsOf(const int (&amounts)[3], int toneRange, int preserveLightness)
{
    const double p[3] = {amounts[0] * 0.01, amounts[1] * 0.01, amounts[2] * 0.01};
    const double hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
    BalanceMaps maps;
    for (int c = 0; c < 3; c++) {
        if (!preserveLightness) maps[c] = Plain(toneRange, amounts[c]);
        else if (toneRange == 1) maps[c] = EndPoint(true, hi - p[c]);
        else if (toneRange == 3) maps[c] = EndPoint(false, p[c] - lo);
        else
            maps[c] = Midtone(amounts[c], std::max({amounts[0], amounts[1], amounts[2]}),
                              std::min({amounts[0], amounts[1], amounts[2]}), int((lo + hi) * 100 * 0.5), hi - lo);
    }
    return maps;
}

void MapPixels(const CEffectProcessor& proc, const CDibImage& src, CDibImage& dst, const BalanceMaps& maps)
{
    ForEachPixelInBands(proc, src, dst, [&](RGBQUAD c) {
        c.rgbRed = maps[0].out[c.rgbRed];
        c.rgbGreen = maps[1].out[c.rgbGreen];
        c.rgbBlue = maps[2].out[c.rgbBlue];
        return c;
    });
}

}  // namespace

EffectResult CEffectProcessor::ColorBalance(const CDibImage* src, CDibImage* dst, int cyanRed, int magentaGreen,
                                            int yellowBlue, int toneRange, int preserveLightness)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    const int amounts[3] = {cyanRed, magentaGreen, yellowBlue};
    if (!ValidBalance(amounts, toneRange, preserveLightness)) return EffectError::BadParameter;
    MapPixels(*this, *src, *dst, MapsOf(amounts, toneRange, preserveLightness));
    return EffectResult();
}

EffectResult CEffectProcessor::ColorBalanceRanges(const CDibImage* src, CDibImage* dst, const int (&shifts)[3][3],
                                                  int preserveLightness)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    for (int range = 1; range <= 3; range++)
        if (!ValidBalance(shifts[range - 1], range, preserveLightness)) return EffectError::BadParameter;
    // A palette picture takes its nearest colours after each range, which
    // the next range starts from: one pass a range.
    if (dst->IsIndexed()) {
        for (int range = 1; range <= 3; range++)
            MapPixels(*this, range == 1 ? *src : *dst, *dst, MapsOf(shifts[range - 1], range, preserveLightness));
        return EffectResult();
    }
    // Each range maps every channel through a table of that channel alone,
    // so the three ranges in turn are one table: the shadows' output looked
    // up in the midtones', that in the highlights'.
    BalanceMaps maps = MapsOf(shifts[0], 1, preserveLightness);
    for (int range = 2; range <= 3; range++) {
        const BalanceMaps next = MapsOf(shifts[range - 1], range, preserveLightness);
        for (int c = 0; c < 3; c++)
            for (BYTE& v : maps[c].out) v = next[c].out[v];
    }
    MapPixels(*this, *src, *dst, maps);
    return EffectResult();
}
