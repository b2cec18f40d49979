// The proportional crop's small rules without windows: the navigator's
// thumbnail (the picture fitted, never enlarged), its red view frame for a
// zoom ratio, the frame dragged inside the thumbnail and its place as
// fractions; which placement axis a ratio leaves free; the zoom steps.
#pragma once

#include "imagelib/WinTypes.h"

struct NavigatorLayout {
    float scale = 0.0f;  // 0: no picture or no client area
    RECT thumbnail{};
};

// A w x h picture in a cw x ch client: scale 1 when it fits, else the
// smaller of cw / w and ch / h; centred, truncated toward zero.
NavigatorLayout LayoutNavigator(int cw, int ch, int w, int h);

// The view frame for a zoom ratio r: the thumbnail shrunk to 1 / r of its
// size about its centre; the whole thumbnail for r = 0 (not enlarged).
RECT NavigatorViewFrame(const RECT& thumbnail, float zoomRatio);

// The frame moved by (dx, dy) without changing its size, put flush against
// an edge of the thumbnail that it reaches or passes.
RECT MoveNavigatorFrame(const RECT& frame, const RECT& thumbnail, int dx, int dy);

// The frame's left and top as fractions of the thumbnail's width and
// height; false (nothing to tell) for an empty thumbnail.
bool NavigatorFractions(const RECT& frame, const RECT& thumbnail, float& fx, float& fy);

// Whether a rw:rh frame is wider than a pw x ph picture, so that it spans
// the width and moves vertically; compared in 64 bits. False when a side
// is 0 or less (the ratio is refused).
bool CropFrameMovesVertically(int rw, int rh, int pw, int ph);

// The zoom buttons' steps: +0.2 up to 2.0; -0.2 down to 0.2.
float ZoomInStep(float zoom);
float ZoomOutStep(float zoom);
