// A 24-bit picture whose every pixel says where it came from, and the check
// that a cropped (or turned) picture holds the source pixels it should.
#pragma once

#include "imagelib/DibImage.h"

#include <gtest/gtest.h>

namespace croptest {

// Pixel (x, y counted from the top) has red = the low byte of x, green = the
// low byte of y and blue = their high bits (x in the low four, y above).
inline void FillWithCoordinates(CDibImage& img)
{
    const LONG w = (LONG)img.GetWidth(), h = (LONG)img.GetHeight();
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x)
            img.SetPixelColor(x, h - 1 - y, RGBQUAD{BYTE((x >> 8) | ((y >> 8) << 4)), BYTE(y & 255), BYTE(x & 255), 0});
}

inline POINT CoordinatesOf(const RGBQUAD& c)
{
    return POINT{c.rgbRed | ((c.rgbBlue & 15) << 8), c.rgbGreen | ((c.rgbBlue >> 4) << 8)};
}

// Every pixel (i, j from the top) of out came from source point from(i, j);
// stops at the first miss.
template <class From>
testing::AssertionResult PixelsCameFrom(const CDibImage& out, From from)
{
    const LONG w = (LONG)out.GetWidth(), h = (LONG)out.GetHeight();
    for (LONG j = 0; j < h; ++j)
        for (LONG i = 0; i < w; ++i) {
            const POINT got = CoordinatesOf(out.GetPixelColor(i, h - 1 - j)), want = from(i, j);
            if (got.x != want.x || got.y != want.y)
                return testing::AssertionFailure() << "pixel (" << i << ", " << j << ") came from (" << got.x << ", "
                                                   << got.y << "), not (" << want.x << ", " << want.y << ")";
        }
    return testing::AssertionSuccess();
}

}  // namespace croptest
