// The placements of a picture in a rectangle, painted through the picture's
// own Draw and Tile; opaque parts of a picture at its own size are copied to
// the DC straight, which leaves the pixels Draw would.
#include "win/DrawImage.h"
#include "ImagePlacement.h"

#include <climits>

namespace {

bool CanDraw(HDC dc, CDibImage* image, const RECT& rect)
{
    return dc && image && image->IsValid() && !::IsRectEmpty(&rect);
}

RECT Intersection(const RECT& a, const RECT& b)
{
    RECT r;
    if (!::IntersectRect(&r, &a, &b)) ::SetRectEmpty(&r);
    return r;
}

// The number of pixels inside r (left, top from the picture's top edge;
// right, bottom exclusive) whose alpha is below 255, counted up to limit.
LONG CountTransparent(const CDibImage& image, const RECT& r, LONG limit)
{
    const BYTE* alpha = image.AlphaGetBits();
    const size_t width = image.GetWidth();
    const LONG height = LONG(image.GetHeight());
    LONG count = 0;
    for (LONG top = r.top; top < r.bottom; ++top) {
        const BYTE* p = alpha + size_t(height - 1 - top) * width;
        for (LONG x = r.left; x < r.right; ++x)
            if (p[x] != 255 && ++count >= limit) return count;
    }
    return count;
}

LONG Area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

// The part of r whose pixels Draw would put down as they are stored, without
// blending: all of it for a picture without transparency. For one with an
// alpha plane, edge rows and columns holding transparent pixels are cut
// away, the most transparent first, while at least half of r is left; the
// rest is the answer when it is wholly opaque, else it is empty.
RECT StraightCore(const CDibImage& image, const RECT& r)
{
    const RECT none = {0, 0, 0, 0};
    if (image.GetTransIndex() != -1 || image.AlphaPaletteIsEnabled()) return none;
    if (!image.AlphaIsValid()) return r;
    if (image.GetBpp() != 24 || image.AlphaGetMax() != 255) return none;
    RECT core = r;
    while (!::IsRectEmpty(&core) && Area(core) * 2 >= Area(r)) {
        const RECT edges[] = {
            {core.left, core.top, core.right, core.top + 1},
            {core.left, core.bottom - 1, core.right, core.bottom},
            {core.left, core.top, core.left + 1, core.bottom},
            {core.right - 1, core.top, core.right, core.bottom},
        };
        // The edge with the largest share of transparent pixels goes.
        int worst = -1;
        double worstShare = 0;
        for (int i = 0; i < 4; ++i) {
            const double share = double(CountTransparent(image, edges[i], LONG_MAX)) / Area(edges[i]);
            if (share > worstShare) worst = i, worstShare = share;
        }
        if (worst < 0) return CountTransparent(image, core, 1) ? none : core;
        if (worst == 0) ++core.top;
        else if (worst == 1) --core.bottom;
        else if (worst == 2) ++core.left;
        else --core.right;
    }
    return none;
}

}  // namespace

void DrawImageInRect(HDC dc, CDibImage* image, RECT rect, int mode)
{
    switch (mode) {
    case kDrawFit: DrawImageFit(dc, image, rect); break;
    case kDrawStretch: DrawImageStretch(dc, image, rect); break;
    case kDrawTile: DrawImageTile(dc, image, rect); break;
    default: DrawImageNatural(dc, image, rect); break;
    }
}

void DrawImageNatural(HDC dc, CDibImage* image, RECT rect)
{
    if (!CanDraw(dc, image, rect)) return;
    image->Draw(dc, rect.left, rect.top, LONG(image->GetWidth()), LONG(image->GetHeight()), &rect);
}

void DrawImageFit(HDC dc, CDibImage* image, RECT rect)
{
    if (!CanDraw(dc, image, rect)) return;
    const ImagePlace p = FitImage(LONG(image->GetWidth()), LONG(image->GetHeight()), rect);
    image->Draw(dc, p.x, p.y, p.width, p.height, NULL);
}

void DrawImageStretch(HDC dc, CDibImage* image, RECT rect)
{
    if (!CanDraw(dc, image, rect)) return;
    image->Draw(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, NULL);
}

void DrawImageTile(HDC dc, CDibImage* image, RECT rect)
{
    if (!CanDraw(dc, image, rect)) return;
    image->Tile(dc, &rect);
}

void DrawImageFitClipped(HDC dc, CDibImage* image, RECT rect, RECT clip)
{
    if (!CanDraw(dc, image, rect)) return;
    const ImagePlace p = FitImage(LONG(image->GetWidth()), LONG(image->GetHeight()), rect);
    const RECT placed = {p.x, p.y, p.x + p.width, p.y + p.height};
    RECT cut = Intersection(clip, placed);
    if (::IsRectEmpty(&cut)) return;
    image->Draw(dc, p.x, p.y, p.width, p.height, &cut);
}

void DrawImageStretchClipped(HDC dc, CDibImage* image, RECT rect, RECT clip)
{
    if (!CanDraw(dc, image, rect)) return;
    RECT cut = Intersection(clip, rect);
    if (::IsRectEmpty(&cut)) return;
    image->Draw(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, &cut);
}

void DrawImagePart(HDC dc, CDibImage* image, int srcLeft, int srcTop, int srcRight, int srcBottom, RECT dest)
{
    if (!CanDraw(dc, image, dest)) return;
    ImagePlace p;
    if (!MapImagePart(LONG(image->GetWidth()), LONG(image->GetHeight()), srcLeft, srcTop, srcRight, srcBottom, dest, &p))
        return;
    image->Draw(dc, p.x, p.y, p.width, p.height, &dest);
}

void DrawImageInto(HDC dc, CDibImage* image, const RECT& rect)
{
    if (!CanDraw(dc, image, rect)) return;
    const LONG width = LONG(image->GetWidth()), height = LONG(image->GetHeight());
    RECT box;
    if (rect.right - rect.left != width || rect.bottom - rect.top != height || !image->IsEnabled() ||
        ::GetClipBox(dc, &box) == ERROR) {
        image->Draw(dc, rect);
        return;
    }
    const RECT shown = Intersection(rect, box);
    if (::IsRectEmpty(&shown)) return;
    RECT part = shown;
    ::OffsetRect(&part, -rect.left, -rect.top);
    const RECT core = StraightCore(*image, part);
    if (::IsRectEmpty(&core)) {
        image->Draw(dc, rect);
        return;
    }
    // Rows of the stored picture run from its bottom edge.
    ::SetDIBitsToDevice(dc, rect.left + core.left, rect.top + core.top, DWORD(core.right - core.left),
                        DWORD(core.bottom - core.top), core.left, height - core.bottom, 0, DWORD(height),
                        image->GetBits(0), static_cast<BITMAPINFO*>(image->GetDIB()), DIB_RGB_COLORS);
    // The edges cut from the core blend as Draw blends them.
    const RECT edges[] = {
        {part.left, part.top, part.right, core.top},
        {part.left, core.bottom, part.right, part.bottom},
        {part.left, core.top, core.left, core.bottom},
        {core.right, core.top, part.right, core.bottom},
    };
    for (RECT edge : edges) {
        if (::IsRectEmpty(&edge)) continue;
        ::OffsetRect(&edge, rect.left, rect.top);
        image->Draw(dc, rect, &edge);
    }
}
