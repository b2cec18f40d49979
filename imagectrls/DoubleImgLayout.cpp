/*
 * Computes where two pictures, their panes and a navigator lie, and keeps the pictures' scroll
 * positions and the navigator's view frame in step. SetZoom and ZoomToFit run in a fixed order:
 * zooms from the client size, then the layout, then the panes, then the pictures, and last the
 * frame. Scrolling goes both ways: SetScrollPos moves the pictures and derives the frame from
 * them, while Press and DragNavigator move the frame and derive the pictures from it. The selected
 * view decides which pictures scroll and which one the navigator shows.
 */
#include "DoubleImgLayout.h"

#include "PreviewGeometry.h"

#include <algorithm>
#include <cstdint>

namespace {

// The pane margins side by side: 48 at the sides, 72 between, 30 above and below.
constexpr int kSideMargin = 48, kPaneGap = 72, kSideBand = 30;
// Beside the navigator: 10 around it, 20 at the right, 33 above and below.
constexpr int kNavMargin = 10, kNavRight = 20, kNavBand = 33;
// The view buttons on the navigator's title bar.
constexpr int kButtonLeft = 12, kButtonWidth = 26, kButtonStep = 27, kButtonRise = 20;

// a * b / c in 64 bits (c > 0).
LONG Scale(int64_t a, int64_t b, int64_t c) { return LONG(a * b / c); }

// When hi is below lo the result is lo, a case std::clamp does not allow.
LONG Clamp(LONG v, LONG lo, LONG hi) { return std::max(lo, std::min(v, hi)); }

// Moves a picture along one axis so that `offset` of its length lies
// before the pane's start, never leaving part of the pane uncovered (only
// when it overhangs the pane there).
void ScrollSpan(LONG& begin, LONG& end, LONG paneBegin, LONG paneEnd, LONG offset)
{
    const LONG length = end - begin;
    if (length <= paneEnd - paneBegin) return;
    // For a pane 100..300 and a length of 500, offset 120 gives -20..480. Offset 400 would give
    // -300, but the second limit stops it at -200, where the end meets the pane's end at 300.
    begin = std::max(std::min(paneBegin - offset, paneBegin), paneEnd - length);
    end = begin + length;
}

}  // namespace

void CDoubleImgModel::SetLeftSize(int w, int h)
{
    // A negative size becomes 0, which IsSet reads as not set.
    m_left.w = std::max(w, 0);
    m_left.h = std::max(h, 0);
}

void CDoubleImgModel::SetRightSize(int w, int h)
{
    m_right.w = std::max(w, 0);
    m_right.h = std::max(h, 0);
}

void CDoubleImgModel::ComputeZooms(const CRect& client)
{
    const int paneW = (client.Width() - 2 * kSideMargin - kPaneGap) / 2, paneH = client.Height() - 2 * kSideBand;
    // The width must stay the same expression as n in LayOut, or navFit would be worked out for a
    // different pane from the one laid out.
    const int navPaneW = int(float(client.Width() - 60) * 0.4f), navPaneH = client.Height() - 2 * kNavBand;
    for (DoubleImgPicture* p : {&m_left, &m_right}) {
        p->fit = FitZoom(p->w, p->h, paneW, paneH);
        p->navFit = FitZoom(p->w, p->h, navPaneW, navPaneH);
        // Unlike fit, this may exceed 1: a 100 x 100 picture in a 400 x 300 pane gets 3. A
        // positive fit is required before dividing by the picture's size.
        p->fill = p->fit > 0.0f ? std::min(float(paneW) / float(p->w), float(paneH) / float(p->h)) : 0.0f;
    }
}

void CDoubleImgModel::LayOut(const CRect& c)
{
    if (m_layout == kSideBySide) {
        const int f = (c.Width() - 2 * kSideMargin - kPaneGap) / 2;
        m_pane1 = CRect(c.left + kSideMargin, c.top + kSideBand, c.left + kSideMargin + f, c.bottom - kSideBand);
        m_pane2 = CRect(c.right - kSideMargin - f, c.top + kSideBand, c.right - kSideMargin, c.bottom - kSideBand);
        // Empty rectangles contain no point, so leftovers of the navigator layout cannot be hit.
        m_navigator.SetRectEmpty();
        for (CRect& b : m_buttons) b.SetRectEmpty();
        return;
    }
    // For a client 1060 wide starting at 0, n is 400: the navigator spans 10..210, the first pane
    // 220..620 and the second 640..1040.
    const int n = int(float(c.Width() - 60) * 0.4f);
    const DoubleImgPicture& shown = NavigatesLeft() ? m_left : m_right;
    // The height follows the shown picture's proportions: 1000 x 500 in a navigator 200 wide gives
    // 100. The navigator grows upward from a fixed bottom edge, so the buttons above it move when
    // the shown picture changes.
    const LONG navW = n / 2, navH = shown.w > 0 ? Scale(navW, shown.h, shown.w) : 0;
    m_navigator = CRect(c.left + kNavMargin, c.bottom - kNavBand - navH, c.left + kNavMargin + navW, c.bottom - kNavBand);
    m_pane1 = CRect(m_navigator.right + kNavMargin, c.top + kNavBand, m_navigator.right + kNavMargin + n, c.bottom - kNavBand);
    m_pane2 = CRect(c.right - kNavRight - n, c.top + kNavBand, c.right - kNavRight, c.bottom - kNavBand);
    for (int i = 0; i < kButtons; ++i) {
        const LONG left = c.left + kButtonLeft + i * kButtonStep;
        m_buttons[i] = CRect(left, m_navigator.top - kButtonRise, left + kButtonWidth, m_navigator.top - 1);
    }
}

// Centres the picture in the pane; one larger than the pane overhangs it on both sides. Right and
// bottom are worked out from the already truncated left and top, so the size is rounded separately
// from the position: 301 pixels at zoom 0.5 come out 151 wide.
void CDoubleImgModel::Place(DoubleImgPicture& p, const CRect& pane)
{
    const float w = float(p.w) * p.zoom, h = float(p.h) * p.zoom;
    p.rect.left = LONG((float(pane.Width()) - w) * 0.5f + float(pane.left));
    p.rect.right = LONG(w + 0.5f + float(p.rect.left));
    p.rect.top = LONG((float(pane.Height()) - h) * 0.5f + float(pane.top));
    p.rect.bottom = LONG(h + 0.5f + float(p.rect.top));
}

void CDoubleImgModel::ZoomToFit(const CRect& client)
{
    if (!HasBoth()) return;
    ComputeZooms(client);
    if (m_left.fit <= 0.0f || m_right.fit <= 0.0f) return;  // no room to show them in
    // LayOut reads m_layout, so it has to be set first.
    m_layout = kSideBySide;
    LayOut(client);
    m_left.zoom = m_left.fit;
    m_right.zoom = m_right.fit;
    Place(m_left, m_pane1);
    Place(m_right, m_pane2);
    FrameFromPictures();
}

void CDoubleImgModel::SetZoom(float zoom, const CRect& client)
{
    if (!HasBoth()) return;
    ComputeZooms(client);
    // These copies serve twice: to undo a failed zoom, and to tell below which pictures have to be
    // placed again.
    const DoubleImgPicture oldLeft = m_left, oldRight = m_right;
    const CRect oldPane1 = m_pane1, oldPane2 = m_pane2;
    const int oldLayout = m_layout;
    if (m_selected == 1) {
        if (zoom <= 0.0f) zoom = m_left.fit;
        // View 1 shows both pictures at one zoom, so a fit takes the left picture's fit for both.
        m_left.zoom = m_right.zoom = zoom;
    } else if (m_selected == 2) {
        // Without a given zoom the fit depends on the other picture: if that one is still past its
        // fill, the navigator layout remains and navFit applies to its narrower pane.
        m_left.zoom = zoom > 0.0f ? zoom : m_right.zoom > m_right.fill ? m_left.navFit : m_left.fit;
    } else {
        m_right.zoom = zoom > 0.0f ? zoom : m_left.zoom > m_left.fill ? m_right.navFit : m_right.fit;
    }
    if (m_left.zoom <= 0.0f || m_right.zoom <= 0.0f) {  // nothing to fit into
        // Layout, panes and frame have not been touched yet, so restoring the two pictures undoes
        // everything except the selection.
        m_left = oldLeft, m_right = oldRight;
        return;
    }
    // One picture past its fill is enough: with both fills at 0.5, zooms of 0.4 and 0.6 give the
    // navigator layout.
    m_layout = m_left.zoom > m_left.fill || m_right.zoom > m_right.fill ? kNavigator : kSideBySide;
    LayOut(client);
    // A picture whose zoom and pane did not change keeps its place (and
    // its scroll position) when only the other one was zoomed.
    if (m_layout != oldLayout || m_left.zoom != oldLeft.zoom || m_pane1 != oldPane1 || oldLeft.rect.IsRectEmpty())
        Place(m_left, m_pane1);
    if (m_layout != oldLayout || m_right.zoom != oldRight.zoom || m_pane2 != oldPane2 || oldRight.rect.IsRectEmpty())
        Place(m_right, m_pane2);
    // Needed even if no picture moved, since the selected view may have changed and with it the
    // picture the frame describes.
    FrameFromPictures();
}

void CDoubleImgModel::ResetViewButtons()
{
    m_selected = 2;
    // Both sets are written because Hover starts from the saved faces and would otherwise bring
    // back the old ones.
    for (int i = 0; i < kButtons; ++i) m_faces[i] = m_savedFaces[i] = i == 1 ? kFaceSelected : kFaceNormal;
    m_button1Disabled = true;
}

bool CDoubleImgModel::Pick(CPoint mouse, int& x, int& yFromTop) const
{
    if (!m_pane1.PtInRect(mouse)) return false;
    return PickImagePixel(m_left.rect, m_left.zoom, m_left.w, m_left.h, mouse, x, yFromTop);
}

CPoint CDoubleImgModel::Overhang() const
{
    const CRect& pane = ActivePane();
    const CRect& r = Active().rect;
    return CPoint(r.left < pane.left ? pane.left - r.left : 0, r.top < pane.top ? pane.top - r.top : 0);
}

// Shifted together with ImageRect, so that their difference is the scroll offset. With the pane at
// 220 and the picture at -20 the overhang is 240: the image starts at 220 and the visible part at
// 460.
CRect CDoubleImgModel::VisibleRect() const { return ActivePane() + Overhang(); }

CRect CDoubleImgModel::ImageRect() const { return Active().rect + Overhang(); }

// The leading :: reaches the free function, which the member of the same name hides.
CRect CDoubleImgModel::ImageExtent() const { return ::ImageExtent(Active().rect); }

void CDoubleImgModel::SetScrollPos(int bar, int pos)
{
    if (bar != 0 && bar != 1) return;
    auto scroll = [&](DoubleImgPicture& p, const CRect& pane) {
        CRect& r = p.rect;
        if (bar == 0) {
            const LONG w = r.Width();
            // With a pane 220..620 and a picture 1000 wide, position 700 gives -480. Its right
            // edge at 520 would uncover the pane, so left becomes -380.
            r.left = pane.left - pos;
            if (r.left + w < pane.right) r.left = pane.right - w;
            r.right = r.left + w;
        } else {
            const LONG h = r.Height();
            r.top = pane.top - pos;
            if (r.top + h < pane.bottom) r.top = pane.bottom - h;
            r.bottom = r.top + h;
        }
    };
    if (ScrollsLeft()) scroll(m_left, m_pane1);
    if (ScrollsRight()) scroll(m_right, m_pane2);
    FrameFromPictures();
}

// The inverse of ScrollToFrame: scales the part of the picture its pane shows down to the
// navigator.
void CDoubleImgModel::FrameFromPictures()
{
    if (m_layout != kNavigator) {
        m_viewFrame.SetRectEmpty();
        return;
    }
    const CRect& r = (NavigatesLeft() ? m_left : m_right).rect;
    const CRect& pane = NavigatesLeft() ? m_pane1 : m_pane2;
    const CRect& nav = m_navigator;
    if (r.IsRectEmpty()) {
        m_viewFrame = nav;
        return;
    }
    // With a navigator 200 wide and a picture 1000 wide that starts 250 before its pane, the frame
    // starts 50 in; a pane of 400 makes it 80 wide.
    const LONG left = r.left < pane.left ? nav.left + Scale(nav.Width(), pane.left - r.left, r.Width()) : nav.left;
    const LONG top = r.top < pane.top ? nav.top + Scale(nav.Height(), pane.top - r.top, r.Height()) : nav.top;
    const LONG w = Scale(nav.Width(), std::min(pane.Width(), r.Width()), r.Width());
    const LONG h = Scale(nav.Height(), std::min(pane.Height(), r.Height()), r.Height());
    m_viewFrame = CRect(left, top, left + w, top + h);
}

void CDoubleImgModel::ScrollToFrame()
{
    const CRect& nav = m_navigator;
    // Also keeps the divisions by the navigator's width and height from meeting zero.
    if (nav.IsRectEmpty()) return;
    auto scroll = [&](DoubleImgPicture& p, const CRect& pane) {
        CRect& r = p.rect;
        // Each picture is scaled by its own size, so in view 1 two pictures of different sizes
        // scroll by the same fraction.
        ScrollSpan(r.left, r.right, pane.left, pane.right, Scale(m_viewFrame.left - nav.left, r.Width(), nav.Width()));
        ScrollSpan(r.top, r.bottom, pane.top, pane.bottom, Scale(m_viewFrame.top - nav.top, r.Height(), nav.Height()));
    };
    if (ScrollsLeft()) scroll(m_left, m_pane1);
    if (ScrollsRight()) scroll(m_right, m_pane2);
}

int CDoubleImgModel::ButtonAt(CPoint point) const
{
    if (m_layout != kNavigator) return 0;
    for (int b = 1; b <= kButtons; ++b)
        if (!(b == 1 && m_button1Disabled) && m_buttons[b - 1].PtInRect(point)) return b;
    return 0;
}

void CDoubleImgModel::Press(CPoint point)
{
    if (m_layout != kNavigator) return;
    // Tested against the frame as it stood before the press, since the navigator branch below may
    // move it.
    if (m_viewFrame.PtInRect(point)) {
        m_navDrag = true;
        m_dragPoint = point;
    }
    if (const int b = ButtonAt(point)) {
        for (int i = 0; i < kButtons; ++i) m_faces[i] = kFaceNormal;
        // Compares with the earlier selection, so this has to come before m_selected is updated.
        m_faces[b - 1] = m_selected == b ? kFaceSelectedPressed : kFacePressed;
        m_selected = b;
    }
    if (m_navigator.PtInRect(point)) {
        const CRect& nav = m_navigator;
        const LONG w = m_viewFrame.Width(), h = m_viewFrame.Height();
        // In a navigator 10..210 with a frame 80 wide, a press at 30 would start the frame at -10;
        // it is held at 10.
        const LONG left = Clamp(point.x - w / 2, nav.left, nav.right - w), top = Clamp(point.y - h / 2, nav.top, nav.bottom - h);
        m_viewFrame = CRect(left, top, left + w, top + h);
        ScrollToFrame();
    }
}

void CDoubleImgModel::DragNavigator(CPoint point)
{
    if (!m_navDrag) return;
    const CRect& nav = m_navigator;
    const LONG w = m_viewFrame.Width(), h = m_viewFrame.Height();
    const LONG left = Clamp(m_viewFrame.left + point.x - m_dragPoint.x, nav.left, nav.right - w);
    const LONG top = Clamp(m_viewFrame.top + point.y - m_dragPoint.y, nav.top, nav.bottom - h);
    m_viewFrame = CRect(left, top, left + w, top + h);
    // Each move is measured from the previous one, so the reference point advances even while the
    // frame is held at an edge.
    m_dragPoint = point;
    ScrollToFrame();
}

void CDoubleImgModel::Release(CPoint point, const CRect& client)
{
    if (const int b = ButtonAt(point)) {
        for (int i = 0; i < kButtons; ++i) m_faces[i] = kFaceNormal;
        m_faces[b - 1] = kFaceSelected;
        m_selected = b;
        // Applies the view's current zoom again, which rebuilds the navigator for the new
        // selection. For button 1 this also gives the left picture's zoom to the right one.
        SetZoom(b == 3 ? m_right.zoom : m_left.zoom, client);
    }
    std::copy(m_faces, m_faces + kButtons, m_savedFaces);
    m_navDrag = false;
}

int CDoubleImgModel::Hover(CPoint point)
{
    if (m_layout != kNavigator) return 0;
    // Going back to the saved faces first clears the highlight left by an earlier move.
    std::copy(m_savedFaces, m_savedFaces + kButtons, m_faces);
    const int b = ButtonAt(point);
    if (b && b != m_selected) m_faces[b - 1] = kFaceHover;
    return b;
}
