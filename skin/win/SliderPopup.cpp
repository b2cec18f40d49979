/*
 * Runs a small window that turns mouse and key input into values for its owner. Value and thumb
 * offset are kept as a pair: SetPosition works out the offset from a value, while dragging works
 * out the value from an offset. Changed repaints and then sends the owner the value, waiting for
 * it to be handled. Close reports the final value and destroys the window, which also deletes the
 * object, so nothing may use the pop-up afterwards.
 */
#include "SliderPopup.h"

#include "CachedPicture.h"
#include "SkinPainter.h"
#include "SkinPicture.h"

#include "document/win/DrawImage.h"
#include "skin/SliderGeometry.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CSliderPopup, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

namespace {

constexpr int kWidth = 125, kHeight = 20;
constexpr int kTrackLeft = 5, kTrackRight = 120, kTrackTop = 7, kTrackBottom = 12;
// Distance from the thumb's offset to the pointer. The thumb is drawn from offset + 5 to offset +
// 20, so 12 keeps its middle under the pointer.
constexpr int kGrabOffset = 12;

}  // namespace

CSliderPopup::CSliderPopup(int value, int min, int max, CWnd* owner)
    : m_owner(owner), m_min(min), m_max(max), m_track(LoadSkinPicture(L"SliderBarBG.png")),
      m_thumb(LoadSkinPicture(L"SliderBarButton.png"))
{
    // Clamped here because SetPosition, which Open calls next, would ignore a value out of range
    // and leave the thumb at offset 0.
    m_value = std::max(min, std::min(value, max));
}

CSliderPopup::~CSliderPopup() = default;

void CSliderPopup::PostNcDestroy() { delete this; }

CSliderPopup* CSliderPopup::Open(int x, int y, int value, int min, int max, CWnd* owner)
{
    auto* popup = new CSliderPopup(value, min, max, owner);
    const CString cls = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS, nullptr,
                                            (HBRUSH)(COLOR_BTNFACE + 1));
    // A failed creation has already deleted the object (PostNcDestroy).
    if (!popup->CreateEx(0, cls, L"", WS_POPUP | WS_VISIBLE, x, y, kWidth, kHeight, owner ? owner->m_hWnd : nullptr,
                         nullptr))
        return nullptr;
    popup->SetCapture();
    popup->SetFocus();
    // The owner supplied this value, so only the thumb offset is worked out and no message is
    // sent.
    popup->SetPosition(popup->m_value, FALSE);
    return popup;
}

void CSliderPopup::SetPosition(int value, BOOL notify)
{
    if (value < m_min || value > m_max) return;
    m_value = value;
    m_offset = PopupThumbOffset(value, m_min, m_max);
    if (notify) Changed();
}

void CSliderPopup::Changed()
{
    Invalidate(FALSE);
    // Paints before the owner is told, so the thumb keeps up even when the owner takes long over
    // the message.
    UpdateWindow();
    if (m_owner) m_owner->SendMessage(WM_SLIDEREDIT_CHANGED, (WPARAM)m_value, 0);
}

void CSliderPopup::Close(UINT message)
{
    if (GetCapture() == this) ::ReleaseCapture();
    // The owner is told while the window still exists; DestroyWindow must come last because it
    // leads to PostNcDestroy, which deletes this object.
    if (m_owner) m_owner->SendMessage(message, (WPARAM)m_value, 0);
    DestroyWindow();
}

// OnPaint covers the entire client area in one copy, so a separate erase would only cause flicker.
BOOL CSliderPopup::OnEraseBkgnd(CDC*) { return TRUE; }

void CSliderPopup::OnPaint()
{
    CPaintDC paint(this);
    SetCapture();
    CRect client;
    GetClientRect(&client);
    CDC* dc = m_memory.Prepare(paint, client.Size());
    if (!dc) return;
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    {
        CCachedPicture background(L"\\data\\images\\SliderPopupBG.png");
        if (background.Get()) DrawImageStretch(dc->m_hDC, background.Get(), client);
    }
    DrawCappedTrack(dc->m_hDC, m_track.get(), 2, CRect(kTrackLeft, kTrackTop, kTrackRight, kTrackBottom));
    if (m_thumb->IsValid())
        DrawImageStretch(dc->m_hDC, m_thumb.get(), CRect(m_offset + 5, 2, m_offset + 20, 20));
    paint.BitBlt(0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
}

void CSliderPopup::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!(nFlags & MK_LBUTTON)) return;
    // A pointer at x = 62 gives offset 50; at x = 5 the result of -7 is held at 0.
    m_offset = std::max(0, std::min(int(point.x) - kGrabOffset, 100));
    m_value = PopupValueAt(m_offset, m_min, m_max);
    Changed();
    SetCapture();
}

void CSliderPopup::OnLButtonUp(UINT, CPoint) { Close(WM_SLIDEREDIT_CLOSED); }

void CSliderPopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_LEFT:
    case VK_DOWN:
        // Limited first, since SetPosition ignores a value beyond the range. At the end of the
        // range the owner is therefore still sent the unchanged value.
        SetPosition(std::max(m_min, m_value - m_keyStep), TRUE);
        return;
    case VK_UP:
    case VK_RIGHT:
        SetPosition(std::min(m_max, m_value + m_keyStep), TRUE);
        return;
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_SPACE:
        Close(WM_SLIDEREDIT_CLOSED);
        return;
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

// Losing the focus gives up the mouse capture but does not close the pop-up.
void CSliderPopup::OnKillFocus(CWnd* pNewWnd)
{
    if (GetCapture() == this) ::ReleaseCapture();
    CWnd::OnKillFocus(pNewWnd);
}

void CSliderPopup::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CWnd::OnActivateApp(bActive, dwThreadID);
    // Comes after the base call because Close deletes the object.
    if (!bActive) Close(WM_SLIDEREDIT_CLOSED);
}
