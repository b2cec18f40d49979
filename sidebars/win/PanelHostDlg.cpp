#include "PanelHostDlg.h"

#include "ActiveDocument.h"
#include "SideBarDlg.h"
#include "framework/win/AfxWin.h"
#include "panels/win/PanelMessages.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

const COLORREF kBackground = RGB(0xF3, 0xF3, 0xF3);
// A line up moves further than a line down: the host's own step sizes.
const int kLineUpStep = 5;
const int kLineDownStep = 1;
const int kWheelSteps = 10;

// The bar's range, page and positions; all 0 for a bar never set.
SCROLLINFO ReadBar(HWND wnd, int nBar)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ::GetScrollInfo(wnd, nBar, &info);
    return info;
}

std::string Multibyte(const CString& text)
{
    const int length = ::WideCharToMultiByte(CP_ACP, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(std::max(length, 0)), '\0');
    if (length > 0) ::WideCharToMultiByte(CP_ACP, 0, text, text.GetLength(), &bytes[0], length, nullptr, nullptr);
    return bytes;
}

// The page's own visibility flag: a page stays "shown" in a hidden bar.
bool IsShown(const CWnd* pPage)
{
    return pPage->m_hWnd && (::GetWindowLongW(pPage->m_hWnd, GWL_STYLE) & WS_VISIBLE);
}

// Moves the page to the host's origin with no size and hides it, drops its
// transient state, ends it as a dialog and hands a focus it held on.
void PutAway(CSideBarDlg* pPage)
{
    if (pPage->m_hWnd) pPage->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
    pPage->Reset();
    pPage->EndDialog(2);
    // Ending it leaves a focus it held (a clicked command of the page) on the
    // page itself, hidden: the main window takes it, so that keys typed next
    // go to its shortcuts and its photo.
    const HWND focus = ::GetFocus();
    CWnd* main = AfxGetMainWnd();
    if (pPage->m_hWnd && focus && (focus == pPage->m_hWnd || ::IsChild(pPage->m_hWnd, focus)) && main)
        main->SetFocus();
}

}  // namespace

bool CPanelHostDlg::NameLess::operator()(const CString& a, const CString& b) const
{
    return std::strcmp(Multibyte(a).c_str(), Multibyte(b).c_str()) < 0;
}

BEGIN_MESSAGE_MAP(CPanelHostDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PANEL_RESIZED, OnPageResized)
    ON_MESSAGE(WM_PANEL_CANCELLED, OnPageEnded)
    ON_MESSAGE(WM_PANEL_ENDED, OnPageEnded)
END_MESSAGE_MAP()

CPanelHostDlg::CPanelHostDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CPanelHostDlg::~CPanelHostDlg()
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain && pMain->m_hWnd) {
        for (auto& entry : m_pages)
            if (entry.second && entry.second->m_hWnd) entry.second->SetParent(pMain);
    }
    m_pages.clear();
}

BOOL CPanelHostDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowScrollBar(SB_HORZ, FALSE);
    ShowScrollBar(SB_VERT, FALSE);
    return TRUE;
}

void CPanelHostDlg::AddPanel(const CString& name, CSideBarDlg* pPage)
{
    if (!pPage || name.IsEmpty()) return;
    if (pPage->m_hWnd && m_hWnd) pPage->SetParent(this);
    auto found = m_pages.find(name);
    if (found != m_pages.end()) {
        found->second = pPage;
        return;
    }
    m_pages.emplace(name, pPage);
    ++m_nPageCount;
}

CSideBarDlg* CPanelHostDlg::FindPanel(const CString& name) const
{
    if (name.IsEmpty()) return nullptr;
    auto found = m_pages.find(name);
    return found == m_pages.end() ? nullptr : found->second;
}

void CPanelHostDlg::ShowPanel(const CString& name, int nCommand) { ShowPage(FindPanel(name), nCommand); }

void CPanelHostDlg::ShowPage(CSideBarDlg* pPage, int nCommand)
{
    if (!pPage) return;
    if (nCommand != SW_SHOW && nCommand != kShow) {
        HidePage(pPage);
        return;
    }
    CDemoDoc* pDoc = GetActiveDemoDoc();
    if (pPage == m_pCurrent && IsShown(pPage)) {
        // Asked for again, it may be for another document than it holds
        // (the one it held closed meanwhile).
        if (pDoc) pPage->OnDocUpdate(2, pDoc);
        return;
    }

    CRect client;
    GetClientRect(&client);
    const CRect extent = pPage->Place(client.left, client.top, client.right, client.bottom);
    FitOrClearBars(extent.Size(), client.Size(), true);

    if (pDoc) pPage->OnDocUpdate(2, pDoc);
    pPage->OnShow();
    if (m_pCurrent && m_pCurrent != pPage) {
        PutAway(m_pCurrent);
        m_pCurrent = nullptr;
    }
    if (pPage->m_hWnd) pPage->ShowWindow(SW_SHOW);
    m_pCurrent = pPage;
}

void CPanelHostDlg::HidePage(CSideBarDlg* pPage)
{
    if (!IsShown(pPage)) return;
    ClearBars();
    PutAway(pPage);
    if (pPage == m_pCurrent) m_pCurrent = nullptr;
}

void CPanelHostDlg::Broadcast(unsigned nCode, CDemoDoc* pDoc)
{
    for (auto& entry : m_pages)
        if (entry.second) entry.second->OnDocUpdate(nCode, pDoc);
}

void CPanelHostDlg::FitBar(int nBar, int nExtent, int nHost, bool bResetPos)
{
    SCROLLINFO info = ReadBar(m_hWnd, nBar);
    if (info.nMax == nExtent) return;
    info.fMask = SIF_RANGE | SIF_PAGE | (bResetPos ? SIF_POS : 0);
    info.nMin = 0;
    info.nMax = nExtent;
    info.nPage = UINT(nHost);
    info.nPos = 0;
    SetScrollInfo(nBar, &info, TRUE);
    ShowScrollBar(nBar, TRUE);
}

void CPanelHostDlg::FitOrClearBars(CSize page, CSize host, bool bResetPos)
{
    if (page.cx > host.cx)
        FitBar(SB_HORZ, page.cx, host.cx, bResetPos);
    else
        ClearBar(SB_HORZ);
    if (page.cy > host.cy)
        FitBar(SB_VERT, page.cy, host.cy, bResetPos);
    else
        ClearBar(SB_VERT);
}

void CPanelHostDlg::ClearBar(int nBar)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    SetScrollInfo(nBar, &info, TRUE);
    ShowScrollBar(nBar, FALSE);
}

void CPanelHostDlg::ClearBars()
{
    ClearBar(SB_HORZ);
    ClearBar(SB_VERT);
}

void CPanelHostDlg::OnSize(UINT nType, int cx, int cy)
{
    if (m_pCurrent) {
        const CRect extent = m_pCurrent->Place(0, 0, cx, cy);
        // Only grown here: the page's own resize message clears a bar.
        if (extent.Width() > cx) FitBar(SB_HORZ, extent.Width(), cx, false);
        if (extent.Height() > cy) FitBar(SB_VERT, extent.Height(), cy, false);
    }
    CDialog::OnSize(nType, cx, cy);
}

LRESULT CPanelHostDlg::OnPageResized(WPARAM wParam, LPARAM)
{
    // A page put away posts its shrink after the next page was shown; only
    // the shown page decides the scroll bars.
    if (!m_hWnd || !m_pCurrent || m_pCurrent->m_hWnd != HWND(wParam)) return 0;
    CRect page, host;
    m_pCurrent->GetClientRect(&page);
    GetClientRect(&host);
    FitOrClearBars(page.Size(), host.Size(), false);
    return 0;
}

LRESULT CPanelHostDlg::OnPageEnded(WPARAM wParam, LPARAM)
{
    if (!m_pCurrent) return 0;
    if (m_pCurrent->m_hWnd == HWND(wParam)) m_pCurrent = nullptr;
    ClearBars();
    return 0;
}

void CPanelHostDlg::ScrollTo(int nBar, int nPos)
{
    const SCROLLINFO info = ReadBar(m_hWnd, nBar);
    SetScrollPos(nBar, std::clamp(nPos, info.nMin, info.nMax), TRUE);
    // The bar keeps the last page inside the range; move by what it took.
    const int offset = -GetScrollPos(nBar);
    for (auto& entry : m_pages) {
        CSideBarDlg* pPage = entry.second;
        if (!pPage || !pPage->m_hWnd || !pPage->IsWindowVisible()) continue;
        pPage->SetWindowPos(nullptr, nBar == SB_HORZ ? offset : 0, nBar == SB_VERT ? offset : 0, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
}

namespace {

// The position a scroll-bar request asks for; others keep the current one.
int RequestedPosition(HWND wnd, int nBar, UINT nSBCode)
{
    const SCROLLINFO info = ReadBar(wnd, nBar);
    switch (nSBCode) {
    case SB_LINEUP: return info.nPos - kLineUpStep;
    case SB_LINEDOWN: return info.nPos + kLineDownStep;
    case SB_THUMBTRACK: return info.nTrackPos;
    default: return info.nPos;
    }
}

}  // namespace

void CPanelHostDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    ScrollTo(SB_VERT, RequestedPosition(m_hWnd, SB_VERT, nSBCode));
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CPanelHostDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    ScrollTo(SB_HORZ, RequestedPosition(m_hWnd, SB_HORZ, nSBCode));
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

BOOL CPanelHostDlg::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    for (int nBar : {SB_VERT, SB_HORZ}) {
        const SCROLLINFO info = ReadBar(m_hWnd, nBar);
        if (info.nMax <= info.nMin) continue;
        const int step = (info.nMax - info.nMin) / kWheelSteps;
        ScrollTo(nBar, zDelta < 0 ? info.nPos + step : info.nPos - step);
        break;
    }
    return CDialog::OnMouseWheel(nFlags, zDelta, pt);
}

void CPanelHostDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kBackground);
}
