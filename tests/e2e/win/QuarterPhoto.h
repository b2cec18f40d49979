// The photo the end-to-end test opens: four quarters of saturated colour,
// red and green over blue and yellow, each with a faint gradient so that no
// two rows are alike. Its place, size and orientation in the view can be
// read back from a screen capture, where the view's checkerboard, dark bands
// and translucent zoom text are all unsaturated. A grain, when asked for,
// lays a checker of one-pixel squares over it, `grain` levels above and
// below the colours (at most 20, so that every pixel still classifies).
#pragma once

#include "imagelib/DibImage.h"
#include "win/TestWindow.h"

#include <array>
#include <cstdint>

namespace e2e {

enum class Quarter { None, Red, Green, Blue, Yellow };

// The quarters as they appear on the screen: [row][column], top left first.
using QuarterLayout = std::array<std::array<Quarter, 2>, 2>;
const QuarterLayout kUpright = {{{Quarter::Red, Quarter::Green}, {Quarter::Blue, Quarter::Yellow}}};
const QuarterLayout kFlipped = {{{Quarter::Blue, Quarter::Yellow}, {Quarter::Red, Quarter::Green}}};
const QuarterLayout kFlippedAndMirrored = {{{Quarter::Yellow, Quarter::Blue}, {Quarter::Green, Quarter::Red}}};

CDibImage MakeQuarterPhoto(DWORD width, DWORD height, int grain = 0);

// Which quarter's colour a screen pixel (0xRRGGBB) shows; None for any other.
Quarter ClassifyPixel(uint32_t rgb);

// The photo in a capture: the smallest rectangle holding every row and column
// with a few photo pixels (stray pixels do not count); empty when none.
RECT FindPhoto(const testsupport::Capture& capture);

// The colour that fills most of each quarter of `photo` (its inner part, away
// from the edges the scaling blurs); None where no colour has a clear majority.
QuarterLayout ReadLayout(const testsupport::Capture& capture, const RECT& photo);

const char* QuarterName(Quarter quarter);

}  // namespace e2e
