// Reading a picture between pixels: the four neighbours weighed by the
// fractions, a neighbour past the last column or row repeating it. In a
// picture with an alpha plane each neighbour's colour also counts by its
// alpha, so that a hidden colour adds nothing (where all four are hidden,
// the colour of the pixel the position falls in); four equal alphas weigh
// alike and change nothing.
#pragma once

#include "PixelLoop.h"
#include "ToneMath.h"

inline RGBQUAD Bilinear(const PixelReader& in, LONG width, LONG height, LONG x, LONG y, double fx, double fy)
{
    const LONG x1 = x + 1 > width - 1 ? width - 1 : x + 1;
    const LONG y1 = y + 1 > height - 1 ? height - 1 : y + 1;
    const RGBQUAD p00 = in.Get(x, y), p10 = in.Get(x1, y), p01 = in.Get(x, y1), p11 = in.Get(x1, y1);
    double w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
    if (in.HasAlpha() && !(p00.rgbReserved == p10.rgbReserved && p00.rgbReserved == p01.rgbReserved &&
                           p00.rgbReserved == p11.rgbReserved)) {
        w00 *= p00.rgbReserved;
        w10 *= p10.rgbReserved;
        w01 *= p01.rgbReserved;
        w11 *= p11.rgbReserved;
        const double sum = w00 + w10 + w01 + w11;
        if (!(sum > 0.0)) return Rgb(p00.rgbRed, p00.rgbGreen, p00.rgbBlue);
        w00 /= sum;
        w10 /= sum;
        w01 /= sum;
        w11 /= sum;
    }
    auto mix = [&](BYTE a, BYTE b, BYTE c, BYTE d) { return TruncByte(w00 * a + w10 * b + w01 * c + w11 * d); };
    return Rgb(mix(p00.rgbRed, p10.rgbRed, p01.rgbRed, p11.rgbRed),
               mix(p00.rgbGreen, p10.rgbGreen, p01.rgbGreen, p11.rgbGreen),
               mix(p00.rgbBlue, p10.rgbBlue, p01.rgbBlue, p11.rgbBlue));
}
