/*
 * Lets the system combo box paint itself and draws the skin frame over the result. When hover is
 * followed, mouse moves start a poll, and its timer repaints whenever the poll asks for it; paint
 * and timer share PaintSequence.
 */
#include "SkinComboBox.h"

#include "ArrowBoxPaint.h"

#include "document/ImageCache.h"

IMPLEMENT_DYNAMIC(CSkinComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CSkinComboBox, CComboBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CSkinComboBox::CSkinComboBox() = default;

CSkinComboBox::~CSkinComboBox() { g_imageCache.Trim(); }

void CSkinComboBox::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bFollowHover) m_poll.Start(*this);
    CComboBox::OnMouseMove(nFlags, point);
}

void CSkinComboBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    Invalidate(TRUE);
    if (m_nOneItemNotify == 1 && GetCount() == 1) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE), LPARAM(m_hWnd));
        // The base handler is skipped, so the list does not drop.
        return;
    }
    CComboBox::OnLButtonDown(nFlags, point);
}

void CSkinComboBox::OnTimer(UINT_PTR nIDEvent)
{
    if (!::IsWindow(m_hWnd)) return;
    if (nIDEvent == m_poll.Timer() && m_poll.Poll(*this, m_hover)) {
        PaintSequence();
        return;
    }
    CComboBox::OnTimer(nIDEvent);
}

void CSkinComboBox::OnPaint() { PaintSequence(); }

void CSkinComboBox::PaintSequence()
{
    // The system's part comes first or it would paint over the frame. Default passes on the
    // message being handled, which is WM_TIMER when OnTimer calls this.
    Default();
    DrawFrame(m_hover.State(GetDroppedState() != FALSE));
}

void CSkinComboBox::DrawFrame(int state) { DrawStripComboFrame(*this, state); }
