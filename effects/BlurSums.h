// The weighted sums at the heart of the Gaussian blur's two passes and the
// write-back of the blurred values, with AVX2 versions chosen at run time
// where the processor has them. Every sum adds its products in ascending tap
// order from zero, with separate multiplications and additions (no fused
// multiply-add), so that each path gives the same doubles and bytes bit for
// bit.
#pragma once

#include "WinTypes.h"

#include <cstddef>

namespace blursums {

// out[i] = sum over k < count of w[k] * rows[k][i], for i < n. The rows of
// the horizontal pass are one row at shifts of one pixel (three values).
// The blurs of premultiplied pixels sum floats, twice as many at a time:
// each of their colours is a quotient of two such sums, whose rounding
// errors go with it, and whatever their precision loses lies far below
// the level the quotient is rounded to.
void SumRows(const double* const* rows, const double* w, int count, double* out, size_t n);
void SumRows(const float* const* rows, const float* w, int count, float* out, size_t n);

// Weights that add up to one times a level can sum to a hair below it: a
// sum within this of a whole level counts as that level, so that a flat
// picture stays flat whatever the kernel.
const double kLevelSlack = 1e-9;

// A blurred sum as a level: sums of non-negative weights times bytes are
// never negative, so only the upper limit is needed.
inline int BlurredLevel(double v)
{
    v += kLevelSlack;
    return int(v < 255.0 ? v : 255.0);
}

// The threshold rule: a blurred value within threshold levels of the source
// keeps the source (-1 here); others move toward it by the threshold.
inline int ThresholdMove(int blurred, int source, int threshold)
{
    const int d = blurred - source;
    const int moved = d > 0 ? blurred - threshold : blurred + threshold;
    return d > threshold || d < -threshold ? moved : -1;
}

// Blur write-back of n bytes: d[i] = the level of v[i] moved by the
// threshold rule against s[i]; bytes the rule keeps keep the destination's
// value.
void WriteBlurred(const BYTE* s, BYTE* d, const double* v, size_t n, int threshold);

// Unsharp write-back: with b the byte WriteBlurred would leave in d[i],
// d[i] = s[i] + share x (s[i] - b), limited to 0..255 and truncated.
void WriteSharpened(const BYTE* s, BYTE* d, const double* v, size_t n, int threshold, double share);

// The two write-backs of blurred levels already whole (the weighed blurs
// round their divided sums themselves): as the above with v[i] = levels[i].
void WriteBlurred(const BYTE* s, BYTE* d, const BYTE* levels, size_t n, int threshold);
void WriteSharpened(const BYTE* s, BYTE* d, const BYTE* levels, size_t n, int threshold, double share);

} // namespace blursums
