// Fuzz target of the levels preset reader: arbitrary bytes either load as
// ordered levels in every channel or are refused with the levels unchanged.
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
    const std::vector<BYTE> input(data, data + size);
    LevelSet levels;
    levels.channel[kLevelBlue].Drag(kLevelWhite, 90);
    const std::vector<BYTE> before = EncodeLevels(levels);
    if (!DecodeLevels(input.empty() ? nullptr : input.data(), input.size(), levels)) {
        Check(EncodeLevels(levels) == before, "a refused file changes nothing");
        return 0;
    }
    for (const LevelChannel& c : levels.channel) {
        Check(c.Ordered(), "loaded levels keep their order");
        // A drag after loading never divides by a zero range.
        LevelChannel moved = c;
        moved.Drag(kLevelBlack, 255);
        moved.Drag(kLevelMid, 0);
        Check(moved.Ordered(), "dragging loaded levels keeps their order");
    }
    return 0;
}
