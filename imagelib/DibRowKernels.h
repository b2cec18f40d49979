// Row kernels that the transforms and grey conversion run per row, with SSSE3
// versions chosen at run time where the processor has it.
#pragma once

#include "WinTypes.h"

#include <cstddef>

namespace rowkernels {

// Reverses the order of the w three-byte pixels of a row in place.
void Reverse24(BYTE* row, long w);

// Exchanges the n bytes of two rows that do not overlap, in one pass (the
// C runtime's copy routines differ between the builds).
void SwapBytes(BYTE* a, BYTE* b, size_t n);

// dst[x] = (R * 306 + G * 601 + B * 117) >> 10 of the pixel x of src.
void Grey24(const BYTE* src, BYTE* dst, long w);

} // namespace rowkernels
