// The document view's arithmetic: where the picture sits in the window, the
// zoom that fits a new picture into the image area, the scroll position
// carried over to a new range, the corner zoom text, the dark bands around
// the picture and the document window's size for a picture.
#pragma once

#include "framework/Afx.h"

#include <vector>

// The room a new picture is fitted into when the main window tells none.
constexpr int kDefaultFitWidth = 800;
constexpr int kDefaultFitHeight = 600;

// The picture's top-left in the window: centred along each axis on which the
// visible rectangle is larger than the display rectangle, else 0.
POINT CanvasOrigin(const RECT& visible, const RECT& display);

// The fit limit: the image area when both its sides are known (above 0),
// else 800 x 600.
SIZE FitLimit(int areaWidth, int areaHeight);

// The zoom that shows a canvas inside the limit: 1.0 when it fits, else the
// smaller of the two side ratios. 1.0 for an empty canvas.
float FitZoom(int canvasWidth, int canvasHeight, SIZE limit);

// A scroll position after the range changed from oldRange to newRange: the
// same fraction of the range while the window is smaller than the new range,
// else 0 (no scrolling needed). 0 for an empty old range.
int RescaleScrollPos(int oldPos, int oldRange, int newRange, int clientExtent);

// The corner text: the zoom in percent, truncated toward zero ("33%").
CString ZoomPercentText(float zoom);

// The bands of the visible rectangle around the placed picture, each only
// when not empty, in the order left, top, right, bottom.
std::vector<RECT> OutsideBands(const RECT& picture, const RECT& visible);

// The picture scaled up or down to the page along its tighter side, centred;
// empty for an empty picture.
RECT FitToPage(SIZE picture, const RECT& page);

// The document window's outer size for a display size: each side limited to
// the image area (where it is known), plus the frame's non-client size and a
// margin of 4 pixels.
SIZE FrameSizeForPicture(SIZE display, SIZE area, SIZE nonClient);

// Where a document window of that size goes in the client area: where the
// system placed it (each new one cascaded from the one before), moved back
// left and up only as far as it needs to fit, never past the client's
// top-left corner.
POINT FramePositionInClient(POINT placed, SIZE frame, SIZE client);
