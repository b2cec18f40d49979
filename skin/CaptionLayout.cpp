#include "CaptionLayout.h"

namespace {

// Gap between the icon and the text, and before a left-aligned icon.
constexpr int kIconGap = 5;
// Room kept free of text at the caption's right end for the buttons.
constexpr int kButtonRoom = 72;

}  // namespace

NonClientBands LayoutNonClient(DWORD style, int width, int height, const FrameMetrics& m)
{
    NonClientBands bands;
    if (!(style & captionstyle::kBorder)) return bands;
    bands.painted = true;
    bands.hasCaption = (style & captionstyle::kCaption) == captionstyle::kCaption;
    int bx = m.cxBorder, by = m.cyBorder;
    if (bands.hasCaption) {
        const bool thick = (style & captionstyle::kThickFrame) != 0;
        bx = thick ? m.cxFrame : m.cxDlgFrame;
        by = thick ? m.cyFrame : m.cyDlgFrame;
    }
    bands.left.SetRect(0, 0, bx, height);
    bands.right.SetRect(width - bx, 0, width, height);
    bands.top.SetRect(bx, 0, width - bx, by);
    bands.bottom.SetRect(bx, height - by, width - bx, height);
    // The caption overlaps the top band; without a caption it is only the top band.
    bands.caption.SetRect(bx, 0, width - bx, bands.hasCaption ? m.cyCaption + by : by);
    return bands;
}

CSize StripFrameSize(int pictureWidth, int pictureHeight, int frames)
{
    if (frames <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return CSize(0, 0);
    return CSize(pictureWidth / frames, pictureHeight);
}

void LayoutCaptionButtons(const RECT& caption, const CSize (&frameSize)[kCaptionButtonCount],
                          CRect (&rects)[kCaptionButtonCount])
{
    int right = caption.right;
    for (int i = 0; i < kCaptionButtonCount; ++i) {
        const CSize size = frameSize[i];
        const int top = caption.top + (caption.bottom - caption.top - size.cy) / 2;
        rects[i].SetRect(right - size.cx, top, right, top + size.cy);
        right = rects[i].left - 1;
    }
}

CaptionTextPlacement PlaceCaptionText(const RECT& caption, CSize textSize, CSize iconSize, CaptionAlign align)
{
    const bool hasIcon = iconSize.cx > 0 && iconSize.cy > 0;
    const int slot = hasIcon ? iconSize.cx + kIconGap : 0;  // icon and gap before the text
    const int iconHeight = hasIcon ? iconSize.cy : 0;
    const int width = caption.right - caption.left;
    const int height = caption.bottom - caption.top;

    const int x0 = align == CaptionAlign::Centred ? caption.left + (width - textSize.cx - slot) / 2
                                                  : caption.left + kIconGap;
    const int iconTop = caption.top + (height - iconHeight) / 2;
    CaptionTextPlacement place;
    if (hasIcon) place.icon.SetRect(x0, iconTop, x0 + iconSize.cx, iconTop + iconSize.cy);

    // The right limit is measured from the caption's width, not its left
    // edge: the text stops short of the buttons by the same room whatever
    // the border width.
    const int limit = width - kButtonRoom - (align == CaptionAlign::Left ? iconHeight : 0);
    const int tx = x0 + slot;
    const int ty = caption.top + (height - textSize.cy) / 2;
    place.text.SetRect(tx, ty, limit, ty + textSize.cy);
    place.shadow.SetRect(tx + 1, ty + 1, limit, ty + textSize.cy);
    return place;
}

CString MainCaptionText(const CString& windowText, const CString* documentName)
{
    const int cut = windowText.Find(L" - ");
    if (cut < 0) return windowText;
    CString text = windowText.Left(cut);
    if (documentName && !documentName->IsEmpty()) text += L" - [" + *documentName + L"]";
    return text;
}
