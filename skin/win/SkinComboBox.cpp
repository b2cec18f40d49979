#include "SkinComboBox.h"

#include "ArrowBoxPaint.h"

#include "document/ImageCache.h"

IMPLEMENT_DYNAMIC(CSkinComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CSkinComboBox, CComboBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR kHoverTimer = 2;
constexpr UINT kHoverPeriod = 10;

}  // namespace

CSkinComboBox::CSkinComboBox() = default;

CSkinComboBox::~CSkinComboBox() { g_imageCache.Trim(); }

void CSkinComboBox::StartHoverTimer() { SetTimer(kHoverTimer, kHoverPeriod); }

void CSkinComboBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    Invalidate(TRUE);
    if (m_nOneItemNotify == 1 && GetCount() == 1) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE), LPARAM(m_hWnd));
        return;
    }
    CComboBox::OnLButtonDown(nFlags, point);
}

void CSkinComboBox::OnTimer(UINT_PTR nIDEvent)
{
    if (!::IsWindow(m_hWnd)) return;
    if (nIDEvent == kHoverTimer && PollComboHover(*this, m_hover)) {
        PaintSequence();
        return;
    }
    CComboBox::OnTimer(nIDEvent);
}

void CSkinComboBox::OnPaint() { PaintSequence(); }

void CSkinComboBox::PaintSequence()
{
    Default();
    DrawFrame(m_hover.State(GetDroppedState() != FALSE));
}

void CSkinComboBox::DrawFrame(int state) { DrawStripComboFrame(*this, state); }
