#include "BalloonShape.h"

namespace {
// The margin around the text, the gap beside the icon, and the tail's
// height below the body.
constexpr int kMargin = 5;
constexpr int kTailHeight = 15;
constexpr int kTailWidth = 15;
}  // namespace

BalloonShape ShapeBalloon(CSize textExtent, CSize icon)
{
    BalloonShape s;
    s.width = textExtent.cx + 2 * kMargin;
    s.height = textExtent.cy + 2 * kMargin;
    if (icon.cx > 0) s.width += icon.cx + kMargin;
    if (s.height < icon.cy) s.height = icon.cy;
    const int w = s.width, h = s.height;
    s.tail[0] = {w - kMargin, h - kMargin};
    s.tail[1] = {w - kMargin, h - kMargin + kTailHeight};
    s.tail[2] = {w - kMargin - kTailWidth, h - kMargin};
    s.window = CSize(w, h + kTailHeight);
    s.text.SetRect(kMargin + (icon.cx > 0 ? icon.cx + kMargin : 0), kMargin, w, h + kTailHeight);
    s.icon = CPoint(kMargin, kMargin);
    return s;
}
