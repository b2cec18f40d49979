// The part of a picture a panel previews when the picture has a selection:
// the selection's box cut out, carrying the selection (every selected pixel
// fully selected, the rest not) so that the routines leave the box's pixels
// outside it as they are, as they do on OK. An inverted selection's box is
// the whole picture, its hole unchanged.
#pragma once

class CDibImage;

// The selection's box of `image` with its selection, whose own box is the
// whole part; null when the picture has no selection or no memory is left.
CDibImage* SelectedPart(CDibImage& image);
