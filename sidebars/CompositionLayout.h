// What the composition panels (a photo laid under or over a material
// picture) compute without a window: the two image buttons' places, the
// display zoom that fits photo and material into the canvas, the canvas
// rectangles of both with centring and scrolling, a drag turned into the
// photo's new matrix, the fit of photo and material to each other, and the
// alpha plane a material without transparency gets from its overlay mode.
// Image coordinates are those of the material (its rectangle starts at 0, 0);
// canvas coordinates are the panel's client pixels.
#pragma once

#include "document/ContentMap.h"
#include "document/LayerMatrix.h"
#include "framework/Afx.h"

class CDibImage;

namespace composition {

// The OK button, 230 x 60, centred 25 pixels above the bottom; the Close
// button, 43 x 44, 15 pixels in from the top right corner.
CRect OkButtonRect(const CRect& client);
CRect CloseButtonRect(const CRect& client);

// Each coordinate times zoom, truncated toward zero.
CRect ScaleRect(const CRect& rect, float zoom);

// The bounds of rect mapped through m.
CRect MappedBounds(const CRect& rect, const LayerMatrix& m);

// The zoom at which the union of photo and material fits the client, with
// room kept for the buttons (46 above, 28 at the other sides) when the
// photo, at the plain fit, would come within those margins. 1.0 when all
// fits; 1.0 also for an empty union.
float FitZoom(const CRect& client, const CRect& photo, const CRect& material);

struct DisplayRects {
    CRect photo;
    CRect material;
    CPoint scrollOffset;
};

// Both rectangles at the zoom, centred on each axis on which their union
// fits the client, else shifted by the scroll position.
DisplayRects PlaceOnCanvas(const CRect& client, const CRect& photo, const CRect& material, float zoom,
                           CPoint scrollPos);

// A photo shown without a material: its size times the zoom, reduced to fit
// the client when larger (proportions kept), centred; it also stands for
// the material.
DisplayRects PlaceLonePhoto(const CRect& client, CSize photo, float zoom);

// The photo matrix after a drag: drag maps canvas points relative to the
// material's display origin at the zoom; the result keeps at least the
// photo's near edge on the material (a photo dragged wholly off a side
// comes back until it touches the far edge).
LayerMatrix ApplyDrag(const LayerMatrix& photo, const LayerMatrix& drag, float zoom, const CRect& untransformed,
                      CSize material);

// Fit modes: 0 the photo is scaled to fit inside the material; 1 the
// material is to be resampled to fit inside the photo. Returns the
// material's size after the fit and sets the photo matrix (starting from
// photo) so that the photo is centred on it.
CSize FitPhotoAndMaterial(int fitMode, const CRect& untransformed, CSize material, LayerMatrix& photo);

// The photo (its own pixels, from 0, 0) through the matrix, put behind the
// material with its bounds' corner at the photo rectangle's, as the frame
// and scene panels' OK composes them. False, the material as it was, when
// the photo cannot be rendered.
bool PlacePhotoBehind(CDibImage* material, CDibImage* photo, const LayerMatrix& matrix, CPoint corner);

// Where that puts each point of the photo: the map the layers above the
// photo follow, so that each stays over the content it lay on.
ContentMap PlacedPhotoMap(CSize photo, const LayerMatrix& matrix, CPoint corner);

// Overlay modes of a material without its own alpha plane: black (0) or
// white (1) parts smoothly transparent, black (2) or white (3) parts keyed
// directly with a soft edge of 64. A material with an alpha plane keeps
// it; nothing for a null or empty picture.
enum OverlayMode { kSmoothBlack = 0, kSmoothWhite = 1, kKeyBlack = 2, kKeyWhite = 3 };
void KeyMaterialAlpha(CDibImage* material, int overlayMode);

}  // namespace composition
