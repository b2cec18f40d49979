#include "SkinCheckBox.h"

#include "BufferDC.h"
#include "CachedPicture.h"
#include "ParentSnapshot.h"
#include "SkinPainter.h"

#include "document/ImageCache.h"
#include "skin/CheckBoxLogic.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kFrames = 4;
// Where the caption starts when the box picture is missing.
constexpr int kMissingBoxWidth = 14;
constexpr int kCaptionGap = 5;
constexpr COLORREF kDisabledText = 0x808080;
// Auto-repeat: the key was already down before this press.
constexpr UINT kRepeatFlag = 0x4000;

}  // namespace

BEGIN_MESSAGE_MAP(CSkinCheckBox, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
    ON_MESSAGE(BM_GETCHECK, OnGetCheck)
    ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
END_MESSAGE_MAP()

CSkinCheckBox::~CSkinCheckBox() { g_imageCache.Trim(); }

BOOL CSkinCheckBox::PreCreateWindow(CREATESTRUCT& cs)
{
    // A control made by code takes its kind from the creation style.
    m_kind = CheckKindOf(cs.style);
    cs.style = OwnerDrawButtonStyle(cs.style);
    return CButton::PreCreateWindow(cs);
}

void CSkinCheckBox::PreSubclassWindow()
{
    const DWORD style = GetStyle();
    if (CheckKindOf(style) != kCheckNone) m_kind = CheckKindOf(style);
    // The type bits are replaced, not OR-ed: a radio button's 4 would
    // become a type nobody draws.
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, (LONG_PTR)OwnerDrawButtonStyle(style));
    CButton::PreSubclassWindow();
}

BOOL CSkinCheckBox::PreTranslateMessage(MSG* pMsg)
{
    // A double click is a second click.
    if (pMsg->message == WM_LBUTTONDBLCLK && pMsg->hwnd == m_hWnd) pMsg->message = WM_LBUTTONDOWN;
    return CButton::PreTranslateMessage(pMsg);
}

void CSkinCheckBox::SetCheck(int state)
{
    m_state = state;
    Invalidate(FALSE);
}

LRESULT CSkinCheckBox::OnSetCheck(WPARAM wParam, LPARAM lParam)
{
    if (TakesCheckMessage(m_kind, lParam)) SetCheck(int(wParam));
    return 0;
}

LRESULT CSkinCheckBox::OnGetCheck(WPARAM, LPARAM) { return m_state; }

LRESULT CSkinCheckBox::OnSetStyle(WPARAM wParam, LPARAM lParam)
{
    // The dialog manager restyles buttons as the default moves: the control
    // stays owner-drawn.
    return DefWindowProc(BM_SETSTYLE, OwnerDrawButtonStyle(DWORD(wParam)), lParam);
}

UINT CSkinCheckBox::OnGetDlgCode()
{
    // As the system's check box and radio button answer, so that the dialog
    // manager and the data exchange find the radio buttons of a group.
    return IsRadioKind(m_kind) ? DLGC_BUTTON | DLGC_RADIOBUTTON : DLGC_BUTTON;
}

void CSkinCheckBox::Toggle()
{
    const bool clears = ClickClearsGroup(m_kind, m_state);
    m_state = ClickedCheckState(m_kind, m_state);
    if (clears) ClearGroup();
}

void CSkinCheckBox::ClearGroup()
{
    CWnd* parent = GetParent();
    if (!parent) return;
    std::vector<HWND> visited = {m_hWnd};
    HWND last = m_hWnd;
    for (;;) {
        HWND next = ::GetNextDlgGroupItem(parent->m_hWnd, last, FALSE);
        if (!next || std::find(visited.begin(), visited.end(), next) != visited.end()) break;
        visited.push_back(next);
        ::SendMessageW(next, BM_SETCHECK, BST_UNCHECKED, kGroupClearMark);
        last = next;
    }
}

void CSkinCheckBox::OnLButtonUp(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    // Released on the control after a press there: the click is complete.
    if (client.PtInRect(point) && ::GetCapture() == m_hWnd) Toggle();
    CButton::OnLButtonUp(nFlags, point);
}

void CSkinCheckBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Holding the space bar changes the state once, not at every repeat.
    if (nChar == VK_SPACE && !(nFlags & kRepeatFlag)) Toggle();
    Invalidate(FALSE);
    CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CSkinCheckBox::OnEraseBkgnd(CDC*) { return TRUE; }

void CSkinCheckBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* itemDC = CDC::FromHandle(dis->hDC);
    const CRect item = dis->rcItem;
    CBufferDC dc(itemDC, item);
    PaintParentBackground(*this, dc, item, item.left, item.top);

    const bool enabled = IsWindowEnabled() != FALSE;
    int boxWidth = kMissingBoxWidth;
    {
        CCachedPicture box(IsRadioKind(m_kind) ? L"\\data\\images\\RadioButton.png" : L"\\data\\images\\checkbox.png");
        if (CDibImage* strip = box.Get()) {
            boxWidth = int(strip->GetWidth()) / kFrames;
            const CRect frame(item.left, item.top, item.left + boxWidth, item.top + int(strip->GetHeight()));
            DrawStripFrame(dc.m_hDC, strip, kFrames, CheckFrame(m_state, enabled), frame);
        }
    }

    CString caption;
    GetWindowText(caption);
    if (caption.IsEmpty()) return;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(enabled ? ::GetSysColor(COLOR_WINDOWTEXT) : kDisabledText);
    const HGDIOBJ font = (HGDIOBJ)SendMessage(WM_GETFONT);
    const HGDIOBJ oldFont = font ? ::SelectObject(dc.m_hDC, font) : nullptr;
    CRect text = item;
    text.left += boxWidth + kCaptionGap;
    dc.DrawText(caption, &text, DT_VCENTER | DT_SINGLELINE);
    if (dis->itemState & ODS_FOCUS) {
        CRect focus = text;
        focus.left -= 2;
        dc.DrawFocusRect(&focus);
    }
    if (oldFont) ::SelectObject(dc.m_hDC, oldFont);
}
