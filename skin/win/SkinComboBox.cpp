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
constexpr COLORREF kBorderDisabled = 0xC8C8C8, kBorderLit = 0xFFBC28, kBorder = 0x7C7C7C;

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

void CSkinComboBox::DrawFrame(int state)
{
    CClientDC dc(this);
    if (!dc.m_hDC) return;
    CRect client;
    GetClientRect(&client);
    const bool disabled = !IsWindowEnabled();
    const bool lit = ::GetFocus() == m_hWnd || state == kComboHover || state == kComboDropped;
    const COLORREF border = disabled ? kBorderDisabled : lit ? kBorderLit : kBorder;
    dc.Draw3dRect(&client, border, border);
    CRect inner = client;
    inner.DeflateRect(1, 1);
    dc.Draw3dRect(&inner, 0xFFFFFF, 0xFFFFFF);

    const int thumb = ::GetSystemMetrics(SM_CXHTHUMB);
    CRect outline(client.right - thumb - 2, client.top, client.right, client.bottom);
    dc.Draw3dRect(&outline, border, border);

    CRect box = inner;
    box.left = box.right - thumb;
    ArrowLook look = ArrowLook::Normal;
    if (disabled)
        look = ArrowLook::Disabled;
    else if (state == kComboHover)
        look = ArrowLook::Hover;
    else if (state == kComboDropped)
        look = ArrowLook::Pressed;
    DrawArrowStrips(dc, box, look);
}
