/*
 * Draws skin pictures by splitting them into source and destination rectangles and handing each
 * pair to DrawImagePart. A strip frame is drawn as a corner cut with default margins, so both
 * share one path.
 */
#include "SkinPainter.h"

#include "document/win/DrawImage.h"

namespace {

CSize PictureSize(const CDibImage* picture)
{
    // A zero size stands for a null or invalid picture, and the callers stop on it.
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

void DrawCappedTrack(HDC dc, CDibImage* track, int cap, const RECT& dest)
{
    const CSize size = PictureSize(track);
    if (size.cx == 0) return;
    const int w = size.cx;
    // With a picture 20 wide, cap 4 and dest from 0 to 100, columns 0-4 go to 0-4, 5-15 to 4-96
    // and 16-20 to 96-100, right ends excluded.
    const struct {
        int srcLeft, srcRight, left, right;
    } parts[] = {
        {0, cap, dest.left, dest.left + cap},
        {cap + 1, w - cap - 1, dest.left + cap, dest.right - cap},
        {w - cap, w, dest.right - cap, dest.right},
    };
    // A dest exactly two caps wide has an empty middle, which is skipped.
    for (const auto& p : parts)
        if (p.right > p.left && p.srcRight > p.srcLeft)
            DrawImagePart(dc, track, p.srcLeft, 0, p.srcRight, size.cy, CRect(p.left, dest.top, p.right, dest.bottom));
}
