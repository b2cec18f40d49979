// The centre pick: a click on a panel's preview places the effect's centre
// at the pixel under the mouse, as percentages of the picture that the
// centre sliders show and the routines receive alike. Also the picture-
// dependent sizes of the panels that place a centre: the lighting's
// coverage range and the spherize brush circle.
#pragma once

#include <optional>

struct CentrePercent {
    int x;  // of the width, from the left
    int y;  // of the height, from the bottom row
};

// The centre a click places: x, y the pixel the preview reports (y from
// the bottom row) with its result flag. None when the mouse was not over
// the picture or the picture is empty, so such a click changes nothing;
// else both percentages, truncated and within 0..100.
std::optional<CentrePercent> PickedCentre(bool onPicture, int x, int y, int width, int height);

// A centre Y slider counts from the top, the routines from the bottom.
inline int FlipPercent(int percent) { return 100 - percent; }

// The upper end of the lighting's coverage range: half the larger side, at
// least 1 so that the range is never empty.
int HalfLargerSide(int width, int height);

// The spherize lens radius in picture pixels, which the brush circle shows:
// radius percent of half the larger side.
int SpherizeBrushRadius(int radiusPercent, int width, int height);
