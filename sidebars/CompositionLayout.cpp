#include "CompositionLayout.h"

#include "document/AffineMatrix.h"
#include "document/AffineResample.h"
#include "document/Compositing.h"
#include "document/LayerRender.h"
#include "imagelib/DibImage.h"

#include <algorithm>
#include <cmath>

namespace composition {

namespace {

const int kOkWidth = 230;
const int kOkHeight = 60;
const int kOkBottomGap = 25;
const int kCloseWidth = 43;
const int kCloseHeight = 44;
const int kCloseRightGap = 15;
const int kCloseTopGap = 15;
// Room kept for the buttons when the photo would come near an edge.
const int kSideMargin = 28;
const int kTopMargin = 46;
// Keying thresholds of the direct overlay modes.
const int kBlackAtMost = 35;
const int kWhiteAtLeast = 220;
const BYTE kSoftEdge = 64;

CRect Union(const CRect& a, const CRect& b)
{
    CRect u;
    u.UnionRect(&a, &b);
    return u;
}

// The smaller of the two ratios that bring w x h into the box, or the
// current zoom when it already fits.
float ShrinkToFit(float zoom, const CRect& box, int w, int h)
{
    if (w <= box.Width() && h <= box.Height()) return zoom;
    return std::min(float(box.Width()) / float(w), float(box.Height()) / float(h));
}

LayerMatrix Scale(float s)
{
    LayerMatrix m;
    m.m[0] = m.m[3] = s;
    return m;
}

}  // namespace

CRect OkButtonRect(const CRect& client)
{
    const int left = (client.Width() - kOkWidth) >> 1;
    const int top = client.bottom - kOkHeight - kOkBottomGap;
    return CRect(left, top, left + kOkWidth, top + kOkHeight);
}

CRect CloseButtonRect(const CRect& client)
{
    const int right = client.right - kCloseRightGap;
    const int top = client.top + kCloseTopGap;
    return CRect(right - kCloseWidth, top, right, top + kCloseHeight);
}

CRect ScaleRect(const CRect& rect, float zoom)
{
    return CRect(int(float(rect.left) * zoom), int(float(rect.top) * zoom), int(float(rect.right) * zoom),
                 int(float(rect.bottom) * zoom));
}

CRect MappedBounds(const CRect& rect, const LayerMatrix& m)
{
    CRect bounds = rect;
    TransformRectBounds(&bounds, m.m);
    return bounds;
}

float FitZoom(const CRect& client, const CRect& photo, const CRect& material)
{
    CRect box = client;
    const CRect all = Union(photo, material);
    const int w = all.Width();
    const int h = all.Height();
    if (w <= 0 || h <= 0) return 1.0f;
    float zoom = ShrinkToFit(1.0f, box, w, h);
    const CRect shown = ScaleRect(photo, zoom);
    bool changed = false;
    if (shown.left < box.left + kSideMargin || shown.right > box.right - kSideMargin) {
        box.left += kSideMargin;
        box.right -= kSideMargin;
        changed = true;
    }
    if (shown.top < box.top + kTopMargin) {
        box.top += kTopMargin;
        changed = true;
    }
    if (shown.bottom > box.bottom - kSideMargin) {
        box.bottom -= kSideMargin;
        changed = true;
    }
    if (changed) zoom = ShrinkToFit(zoom, box, w, h);
    // A canvas without room (hidden, or smaller than the margins) keeps a
    // usable zoom rather than none.
    return zoom > 0.0f && std::isfinite(zoom) ? zoom : 1.0f;
}

DisplayRects PlaceOnCanvas(const CRect& client, const CRect& photo, const CRect& material, float zoom,
                           CPoint scrollPos)
{
    DisplayRects out;
    out.photo = ScaleRect(photo, zoom);
    out.material = ScaleRect(material, zoom);
    CRect all = Union(out.photo, out.material);
    CPoint shift(0, 0);
    if (all.Width() < client.Width()) shift.x = (client.Width() - all.Width()) / 2 - all.left + client.left;
    if (all.Height() < client.Height()) shift.y = (client.Height() - all.Height()) / 2 - all.top + client.top;
    out.photo.OffsetRect(shift.x, shift.y);
    out.material.OffsetRect(shift.x, shift.y);
    all = Union(out.photo, out.material);
    out.scrollOffset.x = all.left < client.left || all.right > client.right ? -(scrollPos.x + all.left) : 0;
    out.scrollOffset.y = all.top < client.top || all.bottom > client.bottom ? -(scrollPos.y + all.top) : 0;
    out.photo.OffsetRect(out.scrollOffset.x, out.scrollOffset.y);
    out.material.OffsetRect(out.scrollOffset.x, out.scrollOffset.y);
    return out;
}

DisplayRects PlaceLonePhoto(const CRect& client, CSize photo, float zoom)
{
    float w = float(photo.cx) * zoom, h = float(photo.cy) * zoom;
    if (w > float(client.Width()) || h > float(client.Height())) {
        const float shrink = std::min(float(client.Width()) / w, float(client.Height()) / h);
        w *= shrink;
        h *= shrink;
    }
    const int iw = int(w), ih = int(h);
    const int left = client.left + (client.Width() - iw) / 2, top = client.top + (client.Height() - ih) / 2;
    DisplayRects out;
    out.photo = out.material = CRect(left, top, left + iw, top + ih);
    return out;
}

LayerMatrix ApplyDrag(const LayerMatrix& photo, const LayerMatrix& drag, float zoom, const CRect& untransformed,
                      CSize material)
{
    LayerMatrix step = drag;
    step.PrependScale(zoom, zoom);
    step.Append(Scale(1.0f / zoom));
    LayerMatrix moved = photo;
    moved.Append(step);
    const CRect bounds = MappedBounds(untransformed, moved);
    if (bounds.left > material.cx) moved.m[4] -= float(bounds.left - material.cx);
    else if (bounds.right < 0) moved.m[4] += float(-bounds.right);
    if (bounds.top > material.cy) moved.m[5] -= float(bounds.top - material.cy);
    else if (bounds.bottom < 0) moved.m[5] += float(-bounds.bottom);
    return moved;
}

CSize FitPhotoAndMaterial(int fitMode, const CRect& untransformed, CSize material, LayerMatrix& photo)
{
    const float pw = float(untransformed.Width());
    const float ph = float(untransformed.Height());
    const float mw = float(material.cx);
    const float mh = float(material.cy);
    if (pw <= 0.0f || ph <= 0.0f || mw <= 0.0f || mh <= 0.0f) return material;
    CSize fitted = material;
    if (fitMode == 0) {
        photo.Append(Scale(std::min(mw / pw, mh / ph)));
    } else if (fitMode == 1) {
        const float r = std::min(pw / mw, ph / mh);
        fitted = CSize(std::max(1, int(mw * r)), std::max(1, int(mh * r)));
    }
    const CRect bounds = MappedBounds(untransformed, photo);
    const int dx = (fitted.cx - bounds.Width()) / 2 - bounds.left;
    const int dy = (fitted.cy - bounds.Height()) / 2 - bounds.top;
    photo.AppendTranslate(float(dx), float(dy));
    return fitted;
}

bool PlacePhotoBehind(CDibImage* material, CDibImage* photo, const LayerMatrix& matrix, CPoint corner)
{
    // Rendered as the layers above it are, so that a photo only moved by
    // whole pixels (a frame fitted to the photo) is copied, not resampled
    // half a pixel apart from them.
    CDibImage placed;
    if (!RenderThroughMatrix(photo, &placed, matrix, kAffineBicubic) || !placed.IsValid()) return false;
    CompositeBehindInPlace(material, &placed, corner.x, corner.y);
    return true;
}

ContentMap PlacedPhotoMap(CSize photo, const LayerMatrix& matrix, CPoint corner)
{
    // The rendering starts at the corner of the photo's own bounds through
    // the matrix, which the composite puts at the given corner.
    CRect rendered(CPoint(0, 0), photo);
    LayerRectBounds(&rendered, matrix);
    ContentMap map = ContentMap::Placed(matrix);
    map.matrix.AppendTranslate(float(corner.x - rendered.left), float(corner.y - rendered.top));
    // The turn a drag gave the photo turns the layers too.
    map.degrees = float(std::atan2(matrix.m[1], matrix.m[0]) * 180.0 / 3.14159265358979323846);
    return map;
}

void KeyMaterialAlpha(CDibImage* material, int overlayMode)
{
    if (!material || !material->IsValid() || material->AlphaIsValid()) return;
    material->AlphaCreate();
    if (overlayMode < kSmoothBlack || overlayMode > kKeyWhite) return;
    const LONG width = LONG(material->GetWidth());
    const LONG height = LONG(material->GetHeight());
    // Whether the pixel visited before was kept (1), keyed (0) or none yet
    // (-1); it runs on across rows.
    int previousKept = -1;
    // Rows are visited from the bottom of the picture up.
    for (LONG y = 0; y < height; ++y) {
        for (LONG x = 0; x < width; ++x) {
            const RGBQUAD c = material->GetPixelColor(x, y);
            const BYTE below = y > 0 ? material->AlphaGet(x, y - 1) : 0;
            const BYTE m = std::max(c.rgbRed, c.rgbGreen);  // blue takes no part
            if (overlayMode == kSmoothBlack) {
                material->AlphaSet(x, y, m);
                continue;
            }
            if (overlayMode == kSmoothWhite) {
                material->AlphaSet(x, y, BYTE(255 - m));
                continue;
            }
            const bool keyed = overlayMode == kKeyBlack
                                   ? c.rgbRed <= kBlackAtMost && c.rgbGreen <= kBlackAtMost && c.rgbBlue <= kBlackAtMost
                                   : c.rgbRed >= kWhiteAtLeast && c.rgbGreen >= kWhiteAtLeast &&
                                         c.rgbBlue >= kWhiteAtLeast;
            if (keyed) {
                material->AlphaSet(x, y, 0);
                if (below == 255) material->AlphaSet(x, y - 1, kSoftEdge);
                // The kept pixel before it, when it lies in the same row.
                else if (previousKept == 1 && x > 0) material->AlphaSet(x - 1, y, kSoftEdge);
                previousKept = 0;
            } else {
                material->AlphaSet(x, y, previousKept != 0 && below != 0 ? 255 : kSoftEdge);
                previousKept = 1;
            }
        }
    }
}

}  // namespace composition
