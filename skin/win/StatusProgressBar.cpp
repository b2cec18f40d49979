/*
 * Lays a progress bar over one pane of the main window's status bar, beside a message shown as the
 * pane's own text. The status bar is looked up again for each operation rather than stored, so
 * Create, Resize and Clear each cope with its absence. Create saves the pane's text before Resize
 * replaces it, and Clear hides the bar and gives the pane a text again.
 */
#include "StatusProgressBar.h"

#include "framework/win/AfxApp.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CProgressBar, CProgressCtrl)

BEGIN_MESSAGE_MAP(CProgressBar, CProgressCtrl)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

constexpr UINT kIdleMessage = 0xE001;

int TextWidth(CWnd& wnd, const CString& text)
{
    CClientDC dc(&wnd);
    // A new DC starts with the system font, so the window's font is selected to measure the text
    // as it is shown.
    CFont* font = wnd.GetFont();
    CGdiObject* old = font ? dc.SelectObject(font) : nullptr;
    const int width = dc.GetTextExtent(text).cx;
    if (old) dc.SelectObject(old);
    return width;
}

}  // namespace

CProgressBar::CProgressBar() = default;

CProgressBar::~CProgressBar() { Clear(); }

CStatusBar* CProgressBar::FindStatusBar()
{
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->m_hWnd) return nullptr;
    CWnd* found = main->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
    return found ? DYNAMIC_DOWNCAST(CStatusBar, found) : nullptr;
}

BOOL CProgressBar::Create(LPCTSTR message, int widthShare, int maxValue, int pane)
{
    CStatusBar* bar = FindStatusBar();
    if (!bar || pane < 0 || pane >= bar->GetCount()) return FALSE;
    m_widthShare = std::max(0, std::min(widthShare, 100));
    m_pane = pane;
    m_message = message ? message : L"";
    m_previousText = bar->GetPaneText(pane);
    CRect place;
    bar->GetItemRect(pane, &place);
    if (!CProgressCtrl::Create(WS_CHILD | WS_VISIBLE, place, bar, 1)) return FALSE;
    SetRange32(0, maxValue);
    Resize();
    return TRUE;
}

void CProgressBar::SetText(LPCTSTR message)
{
    m_message = message ? message : L"";
    Resize();
}

void CProgressBar::Resize()
{
    CStatusBar* bar = m_hWnd ? FindStatusBar() : nullptr;
    if (!bar) return;
    if (IsWindowVisible()) {
        bar->SetPaneText(m_pane, m_message, TRUE);
        bar->UpdateWindow();
    }
    CRect rect;
    bar->GetItemRect(m_pane, &rect);
    if (!m_message.IsEmpty()) rect.left += TextWidth(*bar, m_message) + 4 * TextWidth(*bar, L" ");
    const int width = rect.Width();
    // The share applies to what the message leaves free: in a pane 200 wide with 60 taken by the
    // message and gap, 140 remain, and a share of 50 makes the bar 70 wide.
    rect.right = std::max(int(rect.left), int(rect.right - (100 - m_widthShare) * width / 100));
    const int tenth = rect.Height() / 10;
    rect.top += tenth;
    rect.bottom -= tenth;
    // OnEraseBkgnd calls this method too, so the window is moved only when its rectangle has
    // really changed.
    if (rect != m_rect) {
        MoveWindow(rect, TRUE);
        m_rect = rect;
    }
}

void CProgressBar::Clear()
{
    // The destructor also comes here, possibly for a bar that was never created.
    if (!m_hWnd) return;
    ModifyStyle(WS_VISIBLE, 0);
    if (CStatusBar* bar = FindStatusBar()) {
        CString text = m_previousText;
        // Pane 0 gets the idle message from the resources instead of its saved text.
        if (m_pane == 0) text.LoadString(kIdleMessage);
        bar->SetPaneText(m_pane, text, TRUE);
        bar->UpdateWindow();
    }
}

BOOL CProgressBar::OnEraseBkgnd(CDC* pDC)
{
    Resize();
    return CProgressCtrl::OnEraseBkgnd(pDC);
}
