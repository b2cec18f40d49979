/*
 * Paints the chosen paper scaled into the window with the picture on it, and turns mouse drags on
 * the picture back into a placement in paper units. OnPaint works out m_screen and the tracker's
 * rectangle, and the cursor and mouse handlers rely on them, so they work from the last paint.
 * Centring, fitting and dragging change m_place and pass it to the owner through Report.
 */
#include "PrintPagePreview.h"

#include "PreParentDlg.h"
#include "imagelib/DibImage.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CPrintPagePreview, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CPrintPagePreview::CPrintPagePreview(CPreParentDlg* owner)
    : CDialog(IDD_PRINTPAGEPREVIEW, nullptr), m_owner(owner), m_border(PS_SOLID, 1, RGB(0x7F, 0x7F, 0x7F))
{
    // Handles lie inside the rectangle because the tracker is drawn into a bitmap only as large as
    // the page; outside handles would be cut off when the picture touches the page's edge.
    m_tracker.m_nStyle = CRectTracker::dottedLine | CRectTracker::resizeInside;
}

CPrintPagePreview::~CPrintPagePreview() = default;

BOOL CPrintPagePreview::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

BOOL CPrintPagePreview::DestroyWindow() { return CDialog::DestroyWindow(); }

void CPrintPagePreview::Report(bool size)
{
    if (!m_owner) return;
    m_owner->SetOffset(m_place.left, m_place.top);
    if (size) m_owner->SetSize(m_place.width, m_place.height);
}

void CPrintPagePreview::SetCentred(int on)
{
    m_centred = on;
    if (on != 1) return;
    const POINT at = CentredOffset(Extents(), m_place.width, m_place.height);
    m_place.left = at.x;
    m_place.top = at.y;
    Report(true);
    if (m_hWnd) Invalidate(FALSE);
}

void CPrintPagePreview::SetFit(int on)
{
    m_fit = on;
    // The flag is kept even without a valid picture, but then nothing is fitted until SetFit(1) is
    // called again.
    if (on != 1 || !m_source.image || !m_source.image->IsValid()) return;
    m_place = FitToPaper(m_place, int(m_source.image->GetWidth()), int(m_source.image->GetHeight()), m_quality,
                         Extents());
    Report(true);
    if (m_hWnd) Invalidate(FALSE);
}

BOOL CPrintPagePreview::OnEraseBkgnd(CDC*) { return TRUE; }

void CPrintPagePreview::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    Invalidate(FALSE);
    // Paints at once, so that m_screen and the tracker's rectangle fit the new window size before
    // the next mouse event.
    UpdateWindow();
}

void CPrintPagePreview::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (!m_source.image || !m_source.image->IsValid()) return;
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    m_screen = LayOutPaper(m_paperWidth, m_paperHeight, m_orientation, dc.GetDeviceCaps(LOGPIXELSX),
                           dc.GetDeviceCaps(LOGPIXELSY), client.Width(), client.Height());
    const RECT& paper = m_screen.paper;
    const int w = paper.right - paper.left, h = paper.bottom - paper.top;
    if (m_screen.scale <= 0 || w < 1 || h < 1) return;
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, w, h)) return;
    {
        CDCSelect page(memory, bitmap);
        memory.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
        m_tracker.m_rect = PictureOnPaper(m_screen, m_place);
        m_source.image->Draw(memory.m_hDC, m_tracker.m_rect);
        if (!m_fit) m_tracker.Draw(&memory);
        // Until here the rectangle counts from the page's corner, as the bitmap does; mouse points
        // count from the window's. With paper.left at 20, a picture at 30 in the bitmap is
        // hit-tested at 50.
        m_tracker.m_rect.OffsetRect(paper.left, paper.top);
        {
            CDCSelect pen(memory, m_border);
            memory.MoveTo(0, 0);
            memory.LineTo(w - 1, 0);
            memory.LineTo(w - 1, h - 1);
            memory.LineTo(0, h - 1);
            memory.LineTo(0, 0);
        }
        dc.BitBlt(paper.left, paper.top, w, h, &memory, 0, 0, SRCCOPY);
    }
}

BOOL CPrintPagePreview::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (!m_fit && pWnd == this && m_tracker.SetCursor(this, nHitTest)) return TRUE;
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}

void CPrintPagePreview::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A drag on the middle moves, a handle resizes. Centring blocks only the move, while fitting
    // blocks both.
    const int hit = m_tracker.HitTest(point);
    if (hit == CRectTracker::hitMiddle && !m_centred && !m_fit) {
        if (m_tracker.Track(this, point)) {
            const POINT at = MovedOffset(m_screen, m_tracker.m_rect);
            m_place.left = at.x;
            m_place.top = at.y;
            Report(false);
        }
        Invalidate(FALSE);
    } else if (hit >= CRectTracker::hitTopLeft && hit < CRectTracker::hitMiddle && !m_fit) {
        const CRect before = m_tracker.m_rect;
        if (m_tracker.Track(this, point)) {
            m_place = ResizedPlacement(m_screen, before, m_tracker.m_rect, Extents(), m_place);
            Report(true);
        }
        Invalidate(FALSE);
    }
    CDialog::OnLButtonDown(nFlags, point);
}
