/*
 * Draws strokes and fading shadows around the visible shape of a picture. The alpha plane becomes
 * a region of row runs, the region is reduced to its edge pixels, and their rectangles form a GDI+
 * path; a picture without visible pixels ends the work there. The path is drawn with a pen on a
 * cleared transparent canvas, which is turned into a CDibImage and composited with the picture.
 * Where a larger canvas becomes the result, Transfer moves it into the caller's image object.
 */
#include "StrokeShadow.h"

#include "Compositing.h"
#include "GdiplusBitmaps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const float kDegree = 0.01745329f;

// One region from many rectangles at once: OR-ing them one by one is
// quadratic in the number of runs.
HRGN RegionFromRects(const std::vector<RECT>& rects)
{
    // The header and all rectangles must lie in one contiguous block, as ExtCreateRegion expects.
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    header->rdh.dwSize = sizeof(RGNDATAHEADER);
    header->rdh.iType = RDH_RECTANGLES;
    header->rdh.nCount = DWORD(rects.size());
    header->rdh.nRgnSize = DWORD(rects.size() * sizeof(RECT));
    RECT bounds = {0, 0, 0, 0};
    // UnionRect ignores an empty rectangle, so starting from zeros does not drag the bounds to the
    // origin.
    for (const RECT& r : rects) ::UnionRect(&bounds, &bounds, &r);
    header->rdh.rcBound = bounds;
    std::copy(rects.begin(), rects.end(), reinterpret_cast<RECT*>(header->Buffer));
    return ::ExtCreateRegion(nullptr, DWORD(data.size()), header);
}

using BitmapPtr = std::unique_ptr<Gdiplus::Bitmap>;

// A cleared 32-bit bitmap with its high-quality drawing surface.
struct Canvas {
    BitmapPtr bitmap;
    // Declared after the bitmap, so it is created after it and destroyed before it; a Graphics
    // must not outlive its bitmap.
    std::unique_ptr<Gdiplus::Graphics> graphics;
    Canvas(int w, int h, float tx, float ty)
        : bitmap(new Gdiplus::Bitmap(std::max(w, 1), std::max(h, 1), PixelFormat32bppARGB)),
          graphics(new Gdiplus::Graphics(bitmap.get()))
    {
        graphics->Clear(Gdiplus::Color(0, 0, 0, 0));
        graphics->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        graphics->SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        graphics->TranslateTransform(tx, ty);
    }
};

Gdiplus::Color Argb(int alpha, COLORREF c)
{
    // Clamped before the cast, since BYTE(256) would wrap to 0 and turn opaque into invisible.
    return Gdiplus::Color(BYTE(std::clamp(alpha, 0, 255)), GetRValue(c), GetGValue(c), GetBValue(c));
}

// distance copies of the outline, one unit further each, fading out.
void DrawShadowTrail(Canvas& canvas, const Gdiplus::GraphicsPath& path, COLORREF colour, int opacity, int distance,
                     float c, float s)
{
    Gdiplus::Pen pen(Argb(opacity, colour), 1.0f);
    for (int k = 0; k < distance; ++k) {
        // The shifts add up: copy k lies (k + 1) units out. Device y grows downwards, hence -s, so
        // a positive angle up to 180 moves the trail up.
        canvas.graphics->TranslateTransform(c, -s, Gdiplus::MatrixOrderAppend);
        // With opacity 200 and distance 4 the copies get 200, 150, 100 and 50.
        pen.SetColor(Argb(opacity - (k * opacity) / distance, colour));
        canvas.graphics->DrawPath(&pen, &path);
    }
}

// The outline path of image's shape and its bounds; false without shape.
bool ShapeOutline(CDibImage* image, Gdiplus::GraphicsPath* path, Gdiplus::Rect* bounds)
{
    CRgn shape;
    if (!shape.CreateRectRgn(0, 0, 0, 0)) return false;
    // The region is filled in place through this handle, so shape itself holds the result and
    // still owns it.
    HRGN handle = shape;
    if (!ImageAlphaToRegion(image, &handle)) return false;
    RECT box;
    // A fully transparent picture succeeds above but leaves the region empty.
    if (shape.GetRgnBox(&box) == NULLREGION) return false;
    RegionOutlineToPath(&shape, path);
    Gdiplus::RectF b;
    path->GetBounds(&b);
    *bounds = Gdiplus::Rect(int(b.X), int(b.Y), int(b.Width), int(b.Height));
    return true;
}

}  // namespace

BOOL AlphaPlaneToRegion(const BYTE* plane, int width, int height, int firstColumn, int step, BYTE threshold,
                        HRGN* region)
{
    if (!plane || !region || !*region || width <= 0 || height <= 0 || step < 1) return FALSE;
    std::vector<RECT> runs;
    for (int i = 0; i < height; ++i) {
        const BYTE* row = plane + size_t(i) * size_t(width) * size_t(step);
        // The plane is stored bottom row first, while regions count from the top.
        const LONG y = height - 1 - i;
        int start = -1;
        for (int x = firstColumn; x < width; x += step) {
            const bool in = row[x] >= threshold;
            // With step 1 and threshold 1, a row of alphas 0, 9, 9, 0, 9 gives the runs 1 to 3 and
            // 4 to 5, right ends exclusive.
            if (in && start < 0) start = x;
            if (!in && start >= 0) {
                runs.push_back(RECT{start, y, x, y + 1});
                start = -1;
            }
        }
        // Closes a run that reaches the right edge, where no pixel below the threshold ends it.
        if (start >= 0) runs.push_back(RECT{start, y, width, y + 1});
    }
    // No pixel reached the threshold: this is success, and *region stays as it was.
    if (runs.empty()) return TRUE;
    HRGN shape = RegionFromRects(runs);
    if (!shape) return FALSE;
    ::CombineRgn(*region, *region, shape, RGN_OR);
    ::DeleteObject(shape);
    return TRUE;
}

BOOL ImageAlphaToRegion(CDibImage* image, HRGN* region)
{
    if (!image || !image->IsValid()) return FALSE;
    // The added plane stays on the caller's picture, whose whole rectangle then counts as the
    // shape.
    if (!image->AlphaIsValid()) {
        image->AlphaCreate();
        image->AlphaSet(BYTE(255));
    }
    return AlphaPlaneToRegion(image->AlphaGetBits(), int(image->GetWidth()), int(image->GetHeight()), 0, 1, 1,
                              region);
}

BOOL RegionOutline(CRgn* shape, CRgn* outline)
{
    if (!outline) return FALSE;
    // Deleted before shape is read, so the two must be different objects. On failure the outline
    // is left without a region.
    outline->DeleteObject();
    if (!shape || !shape->GetSafeHandle()) return FALSE;
    // Pixels of S whose neighbour at each diagonal lies outside S.
    const POINT diagonals[4] = {{1, 1}, {-1, -1}, {-1, 1}, {1, -1}};
    if (!outline->CreateRectRgn(0, 0, 0, 0)) return FALSE;
    // Taking away the shape moved by (1, 1) leaves pixels whose upper left neighbour is outside.
    // For a 4 by 4 square that is the top row and left column; the four directions together give
    // the ring of 12 edge pixels.
    for (const POINT& d : diagonals) {
        CRgn moved, edge;
        if (!moved.CreateRectRgn(0, 0, 0, 0) || !edge.CreateRectRgn(0, 0, 0, 0) ||
            moved.CopyRgn(shape) == ERROR || moved.OffsetRgn(d.x, d.y) == ERROR ||
            edge.CombineRgn(shape, &moved, RGN_DIFF) == ERROR ||
            outline->CombineRgn(outline, &edge, RGN_OR) == ERROR) {
            outline->DeleteObject();
            return FALSE;
        }
    }
    return TRUE;
}

void RegionOutlineToPath(CRgn* shape, Gdiplus::GraphicsPath* path)
{
    if (!path) return;
    CRgn outline;
    if (!RegionOutline(shape, &outline)) return;
    // The first call only asks for the size; the second fills the buffer.
    const DWORD size = ::GetRegionData(outline, 0, nullptr);
    if (!size) return;
    std::vector<BYTE> data(size);
    auto* rgn = reinterpret_cast<RGNDATA*>(data.data());
    if (!::GetRegionData(outline, size, rgn)) return;
    const RECT* rects = reinterpret_cast<const RECT*>(rgn->Buffer);
    for (DWORD i = 0; i < rgn->rdh.nCount; ++i)
        path->AddRectangle(Gdiplus::RectF(float(rects[i].left), float(rects[i].top),
                                          float(rects[i].right - rects[i].left),
                                          float(rects[i].bottom - rects[i].top)));
}

void StrokeAlphaShape(CDibImage* image, float width, COLORREF colour, int opacity, int position,
                      COLORREF shadowColour, int shadowOpacity, int shadowDistance, float shadowAngle)
{
    if (!image || !image->IsValid() || width <= 0.0f) return;
    Gdiplus::GraphicsPath path;
    Gdiplus::Rect b;
    if (!ShapeOutline(image, &path, &b)) return;

    int distance = 0, dx = 0, dy = 0;
    const float c = std::cos(shadowAngle * kDegree), s = std::sin(shadowAngle * kDegree);
    if (shadowDistance > 0) {
        // The stroke's width is added so that the trail reaches beyond the stroke. The sum is
        // truncated: 3 and 10 give 13, at 45 degrees dx = dy = 9.
        distance = int(float(shadowDistance) + width);
        dx = int(float(distance) * c);
        dy = int(float(distance) * s);
    }
    const bool shadow = distance > 0;
    // Room on each side for the part of the stroke outside the shape: width 10 gives 7 for centre,
    // 14 for outside and 0 for inside.
    const int margin = position == kStrokeCentre ? int(width * 0.707107f)
                       : position == kStrokeOutside ? int(width * 1.414231f) : 0;
    const int iw = int(image->GetWidth()), ih = int(image->GetHeight());
    const int sx = shadow ? std::abs(dx) : 0, sy = shadow ? std::abs(dy) : 0;
    // Left and top grow only when the shadow goes that way. With margin 7 and dx = dy = 9, ox is 7
    // and oy is 16, and the canvas is 14 + 9 wider than the picture.
    const int ox = margin + (shadow ? std::max(0, -dx) : 0), oy = margin + (shadow ? std::max(0, dy) : 0);

    const bool inside = position != kStrokeCentre && position != kStrokeOutside;
    // An inside stroke needs only the shape's bounds, so the path is moved to put their corner at
    // (0, 0); otherwise the canvas holds the whole enlarged picture.
    Canvas stroke(inside ? sx + b.Width : iw + 2 * margin + sx, inside ? sy + b.Height : ih + 2 * margin + sy,
                  inside ? float(-b.X) : float(ox), inside ? float(-b.Y) : float(oy));
    Gdiplus::Pen pen(Argb(opacity, colour), width);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    pen.SetAlignment(inside ? Gdiplus::PenAlignmentInset
                            : position == kStrokeCentre ? Gdiplus::PenAlignmentCenter : Gdiplus::PenAlignment(2));
    stroke.graphics->DrawPath(&pen, &path);

    std::unique_ptr<CDibImage> shadowImage;
    if (shadow) {
        Canvas trail(std::abs(dx) + b.Width, std::abs(dy) + b.Height, float(-b.X + std::max(0, -dx)),
                     float(-b.Y + std::max(0, dy)));
        DrawShadowTrail(trail, path, shadowColour, shadowOpacity, distance, c, s);
        shadowImage.reset(GdiBitmapToImage(trail.bitmap.get()));
    }

    if (inside) {
        DrawGdiBitmapOnImage(stroke.bitmap.get(), image, 1, b.X, b.Y);
        if (shadowImage) CompositeBehindInPlace(image, shadowImage.get(), b.X, b.Y);
        return;
    }
    // A failed conversion returns before Transfer, so the picture keeps its pixels.
    std::unique_ptr<CDibImage> canvas(GdiBitmapToImage(stroke.bitmap.get()));
    if (!canvas) return;
    // A centred stroke stays on top, with the picture behind it. An outside stroke goes under the
    // picture, which covers whatever falls on its opaque pixels.
    if (position == kStrokeCentre) CompositeBehindInPlace(canvas.get(), image, ox, oy);
    else AlphaCompositeInPlace(image, canvas.get(), ox, oy);
    image->Transfer(*canvas);
    // The trail already contains the left and top room that ox and oy include, so only the margin
    // is added; using ox and oy would count that room twice.
    if (shadowImage) CompositeBehindInPlace(image, shadowImage.get(), b.X + margin, b.Y + margin);
}

void ShadowAlphaShape(CDibImage* image, COLORREF colour, int opacity, int distance, float angle)
{
    if (!image || !image->IsValid() || distance <= 0) return;
    Gdiplus::GraphicsPath path;
    Gdiplus::Rect b;
    if (!ShapeOutline(image, &path, &b)) return;
    const float c = std::cos(angle * kDegree), s = std::sin(angle * kDegree);
    const int dx = int(float(distance) * c), dy = int(float(distance) * s);
    // The picture's place on the canvas: distance 10 at 180 degrees gives dx = -10, so the canvas
    // is 10 wider and the picture starts at x = 10.
    const int x = std::max(0, -dx), y = std::max(0, dy);
    // Sized from the whole picture, not the shape's bounds, because the picture is laid over the
    // trail and this canvas becomes the result.
    Canvas trail(std::abs(dx) + int(image->GetWidth()), std::abs(dy) + int(image->GetHeight()), float(x), float(y));
    DrawShadowTrail(trail, path, colour, opacity, distance, c, s);
    std::unique_ptr<CDibImage> result(GdiBitmapToImage(trail.bitmap.get()));
    if (!result) return;
    AlphaCompositeInPlace(image, result.get(), x, y);
    image->Transfer(*result);
}
