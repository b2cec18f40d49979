// Small arithmetic shared by the effect routines: byte limits, lumas, the
// 8-bit overlay, channel tables and curves on identity tables.
#pragma once

#include "EffectProcessor.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

inline int ClampByte(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }
// trunc of a real limited to 0..255 (the limit first, so that no value
// outside an int is converted; min and max keep loops free of branches).
inline BYTE TruncByte(double v) { return BYTE(int(std::min(std::max(v, 0.0), 255.0))); }

// The frame's luma, and the same weights in the order some routines write them.
inline int Luma(const RGBQUAD& c) { return (30 * c.rgbRed + 59 * c.rgbGreen + 11 * c.rgbBlue) / 100; }

// 8-bit overlay of top on base.
inline int Overlay8(int base, int top)
{
    return base >= 128 ? 255 - (((255 - base) * (255 - top)) >> 7) : (base * top) >> 7;
}

// A channel table: 256 ints of output levels; only the low byte of an entry
// is used where it is applied.
struct ChannelTable {
    int v[256];
    BYTE operator[](int level) const { return BYTE(v[ClampByte(level)]); }
};

ChannelTable IdentityTable();
// The spline curve through the points, sampled into an identity table.
ChannelTable CurveTable(std::initializer_list<std::pair<int, int>> points);

// Maps the red, green and blue of c through one table each.
inline RGBQUAD MapChannels(RGBQUAD c, const ChannelTable& r, const ChannelTable& g, const ChannelTable& b)
{
    c.rgbRed = r[c.rgbRed];
    c.rgbGreen = g[c.rgbGreen];
    c.rgbBlue = b[c.rgbBlue];
    return c;
}

inline RGBQUAD Rgb(int r, int g, int b, BYTE fourth = 0)
{
    RGBQUAD c = {BYTE(b), BYTE(g), BYTE(r), fourth};
    return c;
}
