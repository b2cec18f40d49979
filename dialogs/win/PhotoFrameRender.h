// The photo display frame at full resolution: the photo at its own size on
// the black bands, the separator just outside it and the two texts in the
// bottom band.
#pragma once

#include "dialogs/FrameTextStyle.h"
#include "imagelib/DibImage.h"

struct PhotoFrameRequest {
    FrameTextStyle title;
    FrameTextStyle caption;
    BOOL fullBorder = FALSE;
    BOOL separator = TRUE;
    // Yellow under the photo's transparent pixels (the render for the other
    // open photos); otherwise they stay transparent.
    BOOL yellowUnder = FALSE;
};

class CTextObject;
namespace Gdiplus {
class Graphics;
}

// A new 24-bit picture with an alpha plane (the caller deletes it); null for
// a picture without pixels or when memory runs short.
CDibImage* RenderPhotoFrame(const CDibImage& picture, const PhotoFrameRequest& request);

// Draws a text in the bottom band from bandTop to bandBottom, its box
// starting at x or, with endsAtX, ending there; nothing for an empty text.
// The render and the dialog's scaled preview place their texts alike.
void DrawBandText(Gdiplus::Graphics& graphics, CTextObject& text, int bandTop, int bandBottom, int x, bool endsAtX);
