/*
 * Makes a static control act as a link, opened by a click or the space bar. The input handlers
 * change the hover, active and visited states and repaint; CtlColor then picks the text colour
 * from them. The tooltip with the target is made in PreSubclassWindow and for a link only, so
 * m_bLink has to be set before the window is attached.
 */
#include "LinkLabel.h"

#include "SystemLinkShell.h"

#include "app/win/WindowsFolders.h"
#include "framework/win/AfxApp.h"

BEGIN_MESSAGE_MAP(CLinkLabel, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kOpaqueBackground = 0xF7DED6;
// Options: take the focus on a press; either of the two cursor bits set
// means no hand cursor.
constexpr DWORD kFocusOnPress = 0x10;
constexpr DWORD kNoHandCursor = 0x02 | 0x20;
constexpr UINT_PTR kTool = 1;
constexpr WORD kHandCursorResource = 106;

// Loaded by the first label and kept for the run; null when the help
// program or its cursor is missing.
HCURSOR HandCursor()
{
    // The static is initialised once, so a failed load is remembered as null and not tried again.
    static HCURSOR hand = [] {
        HCURSOR copy = nullptr;
        const CString module = WindowsFolder() + L"\\winhlp32.exe";
        if (HMODULE help = ::LoadLibraryExW(module, nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
            // The loaded cursor belongs to the module, which is freed next, so a copy is kept.
            if (HCURSOR cursor = ::LoadCursorW(help, MAKEINTRESOURCEW(kHandCursorResource)))
                copy = (HCURSOR)::CopyIcon(cursor);
            ::FreeLibrary(help);
        }
        return copy;
    }();
    return hand;
}

}  // namespace

CLinkLabel::CLinkLabel() : m_plainColour(::GetSysColor(COLOR_WINDOWTEXT))
{
    m_background.CreateSolidBrush(kOpaqueBackground);
}

CLinkLabel::~CLinkLabel()
{
    if (::IsWindow(m_tip.m_hWnd)) m_tip.DestroyWindow();
}

void CLinkLabel::PreSubclassWindow()
{
    if (m_bLink) {
        // Called just to load the cursor now instead of at the first mouse move.
        if (!(m_options & kNoHandCursor)) HandCursor();
        if (m_tip.Create(this)) {
            CRect client;
            GetClientRect(&client);
            m_tip.AddTool(this, m_target, &client, kTool);
        }
    }
    CStatic::PreSubclassWindow();
}

void CLinkLabel::SetURL(const CString& target)
{
    m_target = target;
    // Before the window exists the target is just stored; PreSubclassWindow hands it to the
    // tooltip later.
    if (!::IsWindow(m_hWnd)) return;
    ShowWindow(SW_HIDE);
    if (::IsWindow(m_tip.m_hWnd)) m_tip.UpdateTipText(m_target, this, kTool);
    ShowWindow(SW_SHOW);
}

BOOL CLinkLabel::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip sees the mouse only through the messages relayed here.
    if (::IsWindow(m_tip.m_hWnd)) m_tip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

COLORREF CLinkLabel::TextColour() const
{
    return m_bLink ? LinkColour(m_hover.Over(), m_bActive, m_bVisited) : m_plainColour;
}

HBRUSH CLinkLabel::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(TextColour());
    pDC->SetBkMode(TRANSPARENT);
    // The hollow brush paints nothing and leaves what is behind the text. The other brush is a
    // member because the control paints with it after this call returns.
    return m_bTransparent ? (HBRUSH)::GetStockObject(NULL_BRUSH) : (HBRUSH)m_background.m_hObject;
}

// A plain static control answers HTTRANSPARENT, which passes the mouse to the window beneath;
// HTCLIENT keeps moves and clicks here.
LRESULT CLinkLabel::OnNcHitTest(CPoint) { return HTCLIENT; }

BOOL CLinkLabel::OnSetCursor(CWnd*, UINT, UINT)
{
    if (!m_bLink || (m_options & kNoHandCursor) || !HandCursor()) return FALSE;
    ::SetCursor(HandCursor());
    return TRUE;
}

void CLinkLabel::OnMouseMove(UINT nFlags, CPoint point)
{
    // Move is true only on entry, so further moves over the label cause no repaint.
    if (m_hover.Move(m_hWnd)) Repaint();
    CStatic::OnMouseMove(nFlags, point);
}

void CLinkLabel::OnMouseLeave()
{
    if (m_hover.Leave()) Repaint();
}

void CLinkLabel::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_options & kFocusOnPress) SetFocus();
    m_bActive = true;
    // The release comes back here wherever it happens.
    SetCapture();
    CStatic::OnLButtonDown(nFlags, point);
}

void CLinkLabel::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    CStatic::OnLButtonUp(nFlags, point);
    CRect client;
    GetClientRect(&client);
    // With the capture held the release may come from outside the label, so the point is tested:
    // letting go elsewhere opens nothing.
    if (m_bLink && m_bActive && client.PtInRect(point)) Open();
}

void CLinkLabel::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_bLink && nChar == VK_SPACE)
        Open();
    else
        CStatic::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CLinkLabel::OnSetFocus(CWnd* pOldWnd)
{
    CStatic::OnSetFocus(pOldWnd);
    m_bActive = true;
    Repaint();
}

void CLinkLabel::OnKillFocus(CWnd* pNewWnd)
{
    CStatic::OnKillFocus(pNewWnd);
    // Ends the hover early; the next move over the label counts as a new entry.
    m_hover.Leave();
    m_bActive = false;
    Repaint();
}

void CLinkLabel::Open()
{
    SystemLinkShell system(SW_SHOW);
    // A shell set in m_shell is used in place of the system one.
    const int result = OpenLink(m_shell ? *m_shell : system, m_target);
    if (LinkOpened(result)) {
        // Set on success alone, so a failed opening keeps the unvisited colour.
        m_bVisited = true;
        Repaint();
        return;
    }
    ::MessageBeep(MB_ICONEXCLAMATION);
    AfxMessageBox(LinkFailureText(result), MB_ICONEXCLAMATION | MB_OK);
}
