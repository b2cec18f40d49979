// Row kernels of 24-bit pictures that the transforms and grey conversion run
// per row, with SSSE3 versions chosen at run time where the processor has it.
#pragma once

#include "WinTypes.h"

namespace rowkernels {

// Reverses the order of the w three-byte pixels of a row in place.
void Reverse24(BYTE* row, long w);

// dst[x] = (R * 306 + G * 601 + B * 117) >> 10 of the pixel x of src.
void Grey24(const BYTE* src, BYTE* dst, long w);

} // namespace rowkernels
