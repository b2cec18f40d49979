// An animation of six 12 x 9 frames, each cleared to the background after
// it: the first see-through but for a line along its top row (through its
// top-left corner), each later one a line along row f on an opaque ground
// of its table's entry 2. Opened, every frame is a picture of its own; made
// into an animation with the background keyed, the first frame shows its
// line alone and each later one its line on its ground.
#pragma once

#include "tests/imagelib/GifTestFiles.h"

namespace linedanimation {

constexpr int kFrames = 6;
constexpr LONG kWidth = 12, kHeight = 9;

inline codectest::Bytes File()
{
    codectest::Bytes file = giftest::ScreenHeader(kWidth, kHeight, 4);
    for (int f = 0; f < kFrames; ++f) {
        giftest::PutGce(file, 2, f == 0 ? 0 : -1, 10);
        codectest::Bytes indices;
        for (LONG y = 0; y < kHeight; ++y)
            for (LONG x = 0; x < kWidth; ++x) indices.push_back(y == f ? 1 : f == 0 ? 0 : 2);
        giftest::PutImage(file, 0, 0, kWidth, kHeight, indices);
    }
    file.push_back(';');
    return file;
}

// The colour of every frame's line.
inline RGBQUAD LineColour() { return giftest::TableColour(1, 0); }

// The colour of the later frames' ground.
inline RGBQUAD GroundColour() { return giftest::TableColour(2, 0); }

}  // namespace linedanimation
