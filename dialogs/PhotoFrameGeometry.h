// The photo display frame's geometry: the bands' sizes from the photo's
// shorter side, the preview's fit into its control, where the photo, the
// bands and the separator lie in the full-resolution render, the texts'
// font sizes and where a text's box sits in the bottom band. The photo
// always keeps its own size in the render, so its area equals the source
// pixel for pixel.
#pragma once

#include "framework/Afx.h"

#include <vector>

struct FrameGeometry {
    int border = 0;       // B: the bottom band's height
    int band = 0;         // H: the top band's height and the side bands' width
    int titleBase = 0;    // T: the title's font size at the user's size 20
    int captionBase = 0;  // C: the caption's font size at the user's size 16
};

FrameGeometry FrameGeometryFor(int width, int height);

// The framed size, the photo's place and the black bands of a render.
struct FrameRender {
    int width = 0;
    int height = 0;
    RECT photo = {};             // exactly width x height of the photo
    std::vector<RECT> bands;     // black, together with the photo they tile the render
    std::vector<RECT> separator; // one-pixel white lines just outside the photo
    int bandTop = 0;             // the bottom band, where the texts sit
    int bandBottom = 0;
    int titleLeft = 0;           // the title's box starts here
    int captionRight = 0;        // the caption's box ends here
};

FrameRender FrameRenderLayout(int width, int height, const FrameGeometry& g, bool fullBorder, bool separator);

// The preview's fit of the framed photo into a client: never enlarged.
struct PreviewFit {
    float zoom = 0.0f;
    RECT frame = {};
};

// False, with nothing fitted, for a photo or a client without area.
bool FitPreview(int width, int height, const FrameGeometry& g, int clientWidth, int clientHeight, PreviewFit& fit);

// The frame and photo rectangles of the preview within the fitted frame.
struct PreviewRects {
    RECT frame = {};
    RECT photo = {};
};
PreviewRects PreviewRectsFor(const PreviewFit& fit, const FrameGeometry& g, bool fullBorder);

// The full-resolution font size of a text of the user's `size`, whose base
// is `base` at the user's `unit` (20 for the title, 16 for the caption);
// never below 1, so that a text on a small photo still shows.
int FrameFontSize(int base, int size, int unit);

// Where a text whose path bounds are (left, top, right, bottom) is moved to
// in the band from bandTop to bandBottom: its box starts at `x`, or ends
// there when `endsAtX`. Centred in the band, or on its bottom edge when
// taller than the band.
struct TextShift {
    float dx = 0.0f;
    float dy = 0.0f;
};
TextShift PlaceFrameText(float left, float top, float right, float bottom, int bandTop, int bandBottom, int x,
                         bool endsAtX);
