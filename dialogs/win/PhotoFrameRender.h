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

// A new 24-bit picture with an alpha plane (the caller deletes it); null for
// a picture without pixels or when memory runs short.
CDibImage* RenderPhotoFrame(const CDibImage& picture, const PhotoFrameRequest& request);
