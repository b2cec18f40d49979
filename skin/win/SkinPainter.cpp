#include "SkinPainter.h"

#include "document/win/DrawImage.h"

namespace {

CSize PictureSize(const CDibImage* picture)
{
    if (!picture || !picture->IsValid()) return CSize(0, 0);
    return CSize(int(picture->GetWidth()), int(picture->GetHeight()));
}

}  // namespace

void DrawStripFrame(HDC dc, CDibImage* strip, int frames, int frame, const RECT& dest)
{
    DrawCornerCut(dc, strip, frames, frame, CornerMargins{}, dest);
}

void DrawCornerCut(HDC dc, CDibImage* picture, int frames, int frame, const CornerMargins& margins,
                   const RECT& dest)
{
    const CSize size = PictureSize(picture);
    if (size.cx == 0) return;
    const CornerCut cut = CutCorners(size.cx, size.cy, frames, frame, margins, dest);
    for (int i = 0; i < CornerCut::kParts; ++i) {
        const CRect& src = cut.source[i];
        if (src.IsRectEmpty() || cut.dest[i].IsRectEmpty()) continue;
        DrawImagePart(dc, picture, src.left, src.top, src.right, src.bottom, cut.dest[i]);
    }
}
