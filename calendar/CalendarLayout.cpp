/*
 * Keeps the photo's rectangle and two boxes in step between client pixels and image pixels.
 * Zooming goes from image pixels to the screen, while layout, dragging and a language change alter
 * the screen rectangle and convert back. The photo must have its sizes and be placed before
 * LayOut, which positions the boxes by their stored offsets from the photo's corner. Scrolling
 * shifts all three rectangles alike, so neither offsets nor image pixels change.
 */
#include "CalendarLayout.h"

#include "CalendarTexts.h"

#include <algorithm>

namespace {

CalendarBox MakeBox(int w, int h, int x, int y)
{
    CalendarBox box;
    box.screen = CRect(0, 0, w, h);
    box.x = x;
    box.y = y;
    // The image size stays 0 until PlaceFromScreen derives it from a placed photo.
    box.cx = box.cy = 0;
    box.aspectW = w;
    box.aspectH = h;
    box.offsetX = x;
    box.offsetY = y;
    return box;
}

// The far edge for a near edge and a scaled length.
int Trunc(double v) { return static_cast<int>(v); }

} // namespace

CCalendarLayout::CCalendarLayout() : m_title(MakeBox(204, 204, 15, 40)), m_grid(MakeBox(168, 147, 15, 75))
{
    // The same tenth of the width that LayOut computes: 204 * 0.1 + 0.5 is cut to 20.
    m_title.aspectH = 20;
}

void CCalendarLayout::SetImageSize(int width, int height)
{
    m_imageW = std::max(width, 0);
    m_imageH = std::max(height, 0);
}

void CCalendarLayout::SetClientSize(int width, int height)
{
    m_clientW = width;
    m_clientH = height;
}

// Leaves 10 pixels on each side and only shrinks: a 1600 x 1200 photo in an 820 x 620 client has
// 800 x 600 of room and gets 0.5. It divides by the image size, so callers check HasImage first.
float CCalendarLayout::FitZoom() const
{
    // At least one pixel of room, so that a tiny client still gives a zoom above 0.
    const int roomW = std::max(m_clientW - 20, 1);
    const int roomH = std::max(m_clientH - 20, 1);
    if (roomW < m_imageW || roomH < m_imageH)
        return std::min(static_cast<float>(roomW) / m_imageW, static_cast<float>(roomH) / m_imageH);
    return 1.0f;
}

// Centres the photo. At zoom 1 a 1000 pixel wide photo in an 800 pixel client runs from -100 to
// 900; with keepMargin it starts at 10 instead.
void CCalendarLayout::PlaceImage(float z, bool keepMargin)
{
    const float w = m_imageW * z;
    const float h = m_imageH * z;
    int left = Trunc((m_clientW - w) * 0.5);
    int top = Trunc((m_clientH - h) * 0.5);
    if (keepMargin) {
        left = std::max(left, 10);
        top = std::max(top, 10);
    }
    m_image = CRect(left, top, Trunc(w + left), Trunc(h + top));
}

void CCalendarLayout::FitToWindow()
{
    if (!HasImage())
        return;
    m_zoom = FitZoom();
    PlaceImage(m_zoom, true);
    // Before the first LayOut the boxes may have no image size yet, and placing them from it would
    // collapse their starting rectangles.
    if (m_laidOut) {
        PlaceFromImage(&m_title);
        PlaceFromImage(&m_grid);
    }
}

void CCalendarLayout::SetZoom(float z)
{
    m_zoom = z;
    if (!HasImage())
        return;
    if (m_zoom <= 0)
        m_zoom = FitZoom();
    PlaceImage(m_zoom, false);
    PlaceFromImage(&m_title);
    PlaceFromImage(&m_grid);
}

void CCalendarLayout::ClientResized(int width, int height)
{
    SetClientSize(width, height);
    if (m_laidOut)
        SetZoom(m_zoom);
}

void CCalendarLayout::SetScrollPos(int bar, int pos)
{
    if (bar != 0 && bar != 1)
        return;
    // The shift is measured from the present edge, so repeating a position moves nothing: with
    // left at -30, position 50 shifts by -20.
    const int shift = bar == 0 ? -pos - m_image.left : -pos - m_image.top;
    const CSize by(bar == 0 ? shift : 0, bar == 1 ? shift : 0);
    m_image.OffsetRect(by);
    m_title.screen.OffsetRect(by);
    m_grid.screen.OffsetRect(by);
}

void CCalendarLayout::PlaceFromImage(CalendarBox* box)
{
    const float z = m_zoom;
    CRect& r = box->screen;
    r.left = Trunc(box->x * z + m_image.left);
    r.top = Trunc(m_image.top + box->y * z);
    r.right = Trunc(box->cx * z + r.left);
    r.bottom = Trunc(box->cy * z + r.top);
    // Offsets in screen pixels hold only at one zoom: keep them current.
    RememberOffsets(box);
}

// Scales by the photo's rectangle as drawn, and rounds: 50 pixels from the edge of a 1000 pixel
// photo shown 500 wide gives 100. An empty rectangle would mean dividing by zero, so the old
// values stay.
void CCalendarLayout::PlaceFromScreen(CalendarBox* box)
{
    const double iw = m_image.Width();
    const double ih = m_image.Height();
    if (iw <= 0 || ih <= 0)
        return;
    const CRect& r = box->screen;
    box->x = Trunc(m_imageW * (r.left - m_image.left) / iw + 0.5);
    box->y = Trunc((r.top - m_image.top) / ih * m_imageH + 0.5);
    box->cx = Trunc(m_imageW * (r.right - r.left) / iw + 0.5);
    box->cy = Trunc((r.bottom - r.top) / ih * m_imageH + 0.5);
}

// LayOut restores a box from these offsets; a drag that did not store them would be undone at the
// next month.
void CCalendarLayout::RememberOffsets(CalendarBox* box)
{
    box->offsetX = box->screen.left - m_image.left;
    box->offsetY = box->screen.top - m_image.top;
}

void CCalendarLayout::LayOut(WORD year, WORD month)
{
    if (!HasImage())
        return;
    m_rows = MonthRows(year, month);
    CalendarBox& g = m_grid;
    if (m_rows == m_previousRows) {
        g.aspectW = g.screen.Width();
        g.aspectH = g.screen.Height();
    } else {
        g.aspectW = g.screen.Width();
        // Row height is kept, not grid height. The starting 147 pixels count as six rows, so a
        // first month of five rows gives 147 * 5 / 6 + 0.5, or 123.
        g.aspectH = Trunc(g.screen.Height() * static_cast<double>(m_rows) / m_previousRows + 0.5);
    }
    m_previousRows = m_rows;
    g.screen.left = m_image.left + g.offsetX;
    g.screen.top = m_image.top + g.offsetY;
    g.screen.right = g.screen.left + g.aspectW;
    g.screen.bottom = g.screen.top + g.aspectH;
    // A grid reaching below the photo is shrunk in proportion: 160 x 200 with 100 pixels left
    // becomes 80 x 100.
    if (g.screen.bottom > m_image.bottom && g.aspectH > 0) {
        g.screen.bottom = m_image.bottom;
        g.screen.right = Trunc(static_cast<double>(m_image.bottom - g.screen.top) * g.aspectW / g.aspectH + g.screen.left);
    }
    // Below a small photo the cut would leave nothing to grab.
    g.screen.right = std::max<int>(g.screen.right, g.screen.left + kMinBoxSide);
    g.screen.bottom = std::max<int>(g.screen.bottom, g.screen.top + kMinBoxSide);
    PlaceFromScreen(&g);

    CalendarBox& t = m_title;
    t.aspectW = t.screen.Width();
    // At least 1, because Resize ignores a box whose aspect pair is not positive.
    t.aspectH = std::max(Trunc(t.aspectW * 0.1 + 0.5), 1);
    t.screen.left = m_image.left + t.offsetX;
    t.screen.top = m_image.top + t.offsetY;
    t.screen.right = t.screen.left + t.aspectW;
    t.screen.bottom = t.screen.top + t.aspectH;
    PlaceFromScreen(&t);
    m_laidOut = true;
}

// m_narrowed makes a repeated call change nothing. Integer division cuts the widths: 204 narrows
// to 74, and 74 widens to 203.
void CCalendarLayout::SetLanguage(int language)
{
    CRect& r = m_title.screen;
    if (language == kLanguageEnglish && !m_narrowed) {
        r.right = r.left + r.Width() * 4 / 11;
        m_narrowed = true;
    } else if (language == kLanguageChinese && m_narrowed) {
        const int oldWidth = std::max(r.Width(), 1);
        const int height = r.Height();
        r.right = r.left + r.Width() * 11 / 4;
        if (HasImage() && r.right > m_image.right) {
            r.right = m_image.right;
            // The height shrinks by the same share as the cut width: 80 x 22 would widen to 220,
            // but with room for 110 it becomes 110 x 11.
            r.bottom = r.top + (m_image.right - r.left) * height / (oldWidth * 11 / 4);
        }
        m_narrowed = false;
    } else {
        return;
    }
    m_title.aspectW = r.Width();
    m_title.aspectH = r.Height();
    PlaceFromScreen(&m_title);
    // Before LayOut the screen rectangle is not yet placed on the photo, so the starting offsets
    // must survive.
    if (m_laidOut)
        RememberOffsets(&m_title);
}

CRect CCalendarLayout::HitSquare(const CRect& box, int corner)
{
    const POINT corners[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    const POINT c = corners[corner];
    return CRect(c.x - kHandleRadius, c.y - kHandleRadius, c.x + kHandleRadius, c.y + kHandleRadius);
}

CalendarCursor CCalendarLayout::PressBox(CalendarBox* box, CPoint p, CalendarCursor cursor)
{
    if (box->screen.PtInRect(p)) {
        box->drag = kDragMove;
        box->last = p;
        cursor = CalendarCursor::SizeAll;
    }
    static const CalendarCursor kCornerCursors[4] = {CalendarCursor::SizeNWSE, CalendarCursor::SizeNESW,
                                                     CalendarCursor::SizeNWSE, CalendarCursor::SizeNESW};
    // Corners are tested after the interior and override a move. Their order must match the
    // CalendarDrag values: corner 2 gives kDragBottomRight.
    for (int corner = 0; corner < 4; ++corner)
        if (HitSquare(box->screen, corner).PtInRect(p)) {
            box->drag = kDragTopLeft + corner;
            cursor = kCornerCursors[corner];
        }
    return cursor;
}

CalendarCursor CCalendarLayout::Press(CPoint p)
{
    CalendarCursor cursor = PressBox(&m_title, p, CalendarCursor::Arrow);
    // The grid comes second, so its cursor wins where the boxes overlap.
    return PressBox(&m_grid, p, cursor);
}

void CCalendarLayout::Release()
{
    m_title.drag = kDragNone;
    m_grid.drag = kDragNone;
}

void CCalendarLayout::Resize(CalendarBox* box, CPoint p)
{
    CRect& r = box->screen;
    const int aw = box->aspectW, ah = box->aspectH;
    if (aw <= 0 || ah <= 0)
        return;
    const bool leftCorner = box->drag == kDragTopLeft || box->drag == kDragBottomLeft;
    const bool topCorner = box->drag == kDragTopLeft || box->drag == kDragTopRight;
    // A pointer past the opposite corner is ignored, so the box cannot flip over.
    if (leftCorner ? p.x >= r.right : p.x <= r.left)
        return;
    const bool inside = (topCorner ? r.top >= m_image.top : r.bottom <= m_image.bottom) &&
                        (leftCorner ? r.left >= m_image.left : r.right <= m_image.right);
    if (!inside)
        return;
    // The opposite corner stays; width, then height, held inside the image
    // and at least kMinBoxSide, the aspect pair kept.
    const int fixedX = leftCorner ? r.right : r.left;
    const int fixedY = topCorner ? r.bottom : r.top;
    // Only the pointer's x counts; the height follows from the aspect pair. At 160:120, a pointer
    // 80 pixels away gives 80 x 60, and with only 45 pixels of height left, 60 x 45.
    int w = leftCorner ? fixedX - p.x : p.x - fixedX;
    w = std::min<int>(w, leftCorner ? fixedX - m_image.left : m_image.right - fixedX);
    w = std::max(w, kMinBoxSide);
    int h = w * ah / aw;
    const int roomH = topCorner ? fixedY - m_image.top : m_image.bottom - 1 - fixedY;
    if (h > roomH) {
        h = roomH;
        w = h * aw / ah;
    }
    // A flat box reaches the minimum by height: at 200:20 a width of 60 gives height 6, raised to
    // 10 with width 100.
    if (h < kMinBoxSide) {
        h = kMinBoxSide;
        w = h * aw / ah;
    }
    r = CRect(leftCorner ? fixedX - w : fixedX, topCorner ? fixedY - h : fixedY, leftCorner ? fixedX : fixedX + w,
              topCorner ? fixedY : fixedY + h);
}

CalendarCursor CCalendarLayout::MoveBox(CalendarBox* box, CPoint p, CalendarCursor cursor)
{
    const CRect& r = box->screen;
    if (r.PtInRect(p))
        cursor = CalendarCursor::SizeAll;
    // The drag state is tested too, so the resize cursor stays when the pointer leaves the corner
    // square.
    if (HitSquare(r, 0).PtInRect(p) || HitSquare(r, 2).PtInRect(p) || box->drag == kDragTopLeft ||
        box->drag == kDragBottomRight)
        cursor = CalendarCursor::SizeNWSE;
    if (HitSquare(r, 1).PtInRect(p) || HitSquare(r, 3).PtInRect(p) || box->drag == kDragTopRight ||
        box->drag == kDragBottomLeft)
        cursor = CalendarCursor::SizeNESW;

    if (box->drag == kDragMove) {
        CRect& m = box->screen;
        m.OffsetRect(p.x - box->last.x, p.y - box->last.y);
        if (m.left < m_image.left)
            m.MoveToX(m_image.left);
        if (m.top < m_image.top)
            m.MoveToY(m_image.top);
        if (m.right > m_image.right)
            m.MoveToX(m_image.right - m.Width());
        if (m.bottom > m_image.bottom - 1)
            m.MoveToY(m_image.bottom - 1 - m.Height());
        // Updated even while an edge holds the box, so it moves back as soon as the pointer turns.
        box->last = p;
    } else if (box->drag != kDragNone) {
        Resize(box, p);
    }
    return cursor;
}

CalendarCursor CCalendarLayout::Move(CPoint p)
{
    CalendarCursor cursor = MoveBox(&m_title, p, CalendarCursor::Arrow);
    cursor = MoveBox(&m_grid, p, cursor);
    // Image pixels follow each move, so a later zoom starts from the dragged place.
    PlaceFromScreen(&m_title);
    PlaceFromScreen(&m_grid);
    if (m_laidOut) {
        RememberOffsets(&m_title);
        RememberOffsets(&m_grid);
    }
    return cursor;
}

// Works from the screen rectangle: at zoom 0.5, a box 50 pixels in and 100 wide spans 100 to 300.
// Without a positive zoom the result is empty.
CRect CCalendarLayout::BoxInImage(const CalendarBox& box) const
{
    if (m_zoom <= 0)
        return CRect();
    const CRect& r = box.screen;
    const int x = Trunc((r.left - m_image.left) / m_zoom);
    const int y = Trunc((r.top - m_image.top) / m_zoom);
    return CRect(x, y, Trunc((r.right - r.left) / m_zoom + x), Trunc((r.bottom - r.top) / m_zoom + y));
}
