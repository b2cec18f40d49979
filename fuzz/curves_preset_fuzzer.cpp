// Fuzz target of the curves preset reader: arbitrary bytes either load as
// four ordered point lists that write back to the very same bytes, or are
// refused with the curves left as they were.
#include "imagectrls/TonePresets.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void Check(bool ok, const char* what)
{
    if (!ok) {
        fprintf(stderr, "fuzz target: invariant broken: %s\n", what);
        abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Exactly the input's size, so that any access past it is caught.
    const std::vector<BYTE> input(data, data + size);
    CurveSet curves;
    const std::vector<BYTE> before = EncodeCurves(curves);
    if (!DecodeCurves(input.empty() ? nullptr : input.data(), input.size(), curves)) {
        Check(EncodeCurves(curves) == before, "a refused file changes nothing");
        return 0;
    }
    Check(EncodeCurves(curves) == input, "a loaded file writes back the same");
    for (const CurveChannel& c : curves.channel) {
        for (int k = 2; k <= c.count; k++) Check(c.x[k - 1] < c.x[k], "points in increasing x");
        for (int v : c.table) Check(v >= 0 && v <= 255, "table inside 0..255");
    }
    return 0;
}
