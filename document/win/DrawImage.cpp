// The placements of a picture in a rectangle, all painted through the
// picture's own Draw and Tile.
#include "win/DrawImage.h"
#include "ImagePlacement.h"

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
