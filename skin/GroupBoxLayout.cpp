#include "GroupBoxLayout.h"

namespace {
// The caption's indent from the frame's left edge, and its inset in the
// panel style's band.
constexpr int kFrameIndent = 10;
constexpr int kPanelInset = 2;
// The panel style's body starts this far below the caption.
constexpr int kBandMargin = 4;
}  // namespace

CString GroupCaption(const CString& text) { return text.IsEmpty() ? CString() : L" " + text + L" "; }

GroupBoxLayout LayOutGroupBox(const RECT& inner, CSize caption, bool panel)
{
    GroupBoxLayout l;
    const CRect rc = inner;
    if (panel) {
        l.frame = rc;
        l.caption.SetRect(rc.left + kPanelInset, rc.top + kPanelInset, rc.left + kPanelInset + caption.cx,
                          rc.top + kPanelInset + caption.cy);
        l.body.SetRect(rc.left, rc.top + caption.cy + kBandMargin, rc.right, rc.bottom);
    } else {
        // The top line runs through the middle of the caption's height.
        l.frame.SetRect(rc.left, rc.top + caption.cy / 2, rc.right, rc.bottom);
        l.caption.SetRect(rc.left + kFrameIndent, rc.top, rc.left + kFrameIndent + caption.cx, rc.top + caption.cy);
    }
    return l;
}
