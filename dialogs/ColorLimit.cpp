/*
 * Caps a typed colour limit at what the bit depth can hold.
 */
#include "ColorLimit.h"

int ColorBound(int bits) { return bits == 8 ? 256 : bits == 4 ? 16 : 2; }

int ColorLimitFor(int bits, bool ticked, long long typed)
{
    const int bound = ColorBound(bits);
    if (!ticked || typed > bound) return bound;
    return int(typed);
}
