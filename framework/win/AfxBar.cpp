/*
 * Lays out and services the bars along a frame's edges. A WM_SIZEPARENT message carries one shared
 * rectangle: CControlBar::OnSizeParent gets the bar's size from CalcLayoutIn, cuts that strip off
 * the rectangle and leaves the rest for the next receiver. CDockBar answers CalcLayoutIn by
 * stacking its visible bars, while CDialogBar and CStatusBar report sizes recorded by Create,
 * which must therefore succeed before layout. Commands and idle updates go to the frame that
 * GetDockingFrame finds. A docked bar and its dock bar point at each other, and RemoveBar undoes
 * both links.
 */
#include "win/AfxWin.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDockBar, CControlBar)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

// ------------------------------------------------------------ CControlBar ---

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CControlBar::~CControlBar() {
    // Covers a bar deleted without OnDestroy having run; the dock bar would otherwise keep a
    // dangling pointer and use it in its next layout.
    if (m_pDockBar) m_pDockBar->RemoveBar(this);
}

CFrameWnd* CControlBar::GetDockingFrame() const {
    if (m_pDockSite) return m_pDockSite;
    return GetParentFrame();
}

// Measures the window as it stands, so the thickness is the one the bar was last given. A 200 by
// 26 bar stretched along the top answers (32767, 26), and the layout code cuts the length to what
// is there.
CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CRect r;
    GetWindowRect(&r);
    if (bStretch) return bHorz ? CSize(32767, r.Height()) : CSize(r.Width(), 32767);
    return r.Size();
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode) {
    // The dock bits outrank LM_HORZ: LM_HORZDOCK means horizontal, LM_VERTDOCK alone means
    // vertical, and LM_HORZ decides only when neither is set.
    BOOL bHorz = (nMode & LM_HORZDOCK) || (!(nMode & LM_VERTDOCK) && (nMode & LM_HORZ));
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, bHorz);
}

CSize CControlBar::CalcLayoutIn(const CRect&, BOOL bStretch, BOOL bHorz, BOOL) {
    if (m_dwStyle & CBRS_SIZE_DYNAMIC)
        return CalcDynamicLayout(-1, (bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK));
    return CalcFixedLayout(bStretch, bHorz);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
    AFX_SIZEPARENTPARAMS* p = (AFX_SIZEPARENTPARAMS*)lParam;
    DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    // The rectangle stays untouched, so a hidden bar or one without a side takes no space.
    if (!IsVisible() || !align) return 0;
    BOOL bHorz = (align & CBRS_ORIENT_HORZ) != 0;
    CRect avail(p->rect);
    // A null hDWP marks a pass that only measures; a dock bar then must not move its own bars.
    CSize size = CalcLayoutIn(avail, p->bStretch, bHorz, p->hDWP != nullptr);
    // Clamping turns 32767 into the real length and keeps the bar within what is left. With 600 by
    // 400 available, a top bar answering (32767, 30) becomes 600 by 30, and the rectangle's top
    // moves down by 30.
    size.cx = std::max(0L, std::min(size.cx, (LONG)avail.Width()));
    size.cy = std::max(0L, std::min(size.cy, (LONG)avail.Height()));
    CRect r = avail;
    if (align & CBRS_ALIGN_TOP) {
        r.bottom = r.top + size.cy;
        p->rect.top += size.cy;
    } else if (align & CBRS_ALIGN_BOTTOM) {
        r.top = r.bottom - size.cy;
        p->rect.bottom -= size.cy;
    } else if (align & CBRS_ALIGN_LEFT) {
        r.right = r.left + size.cx;
        p->rect.left += size.cx;
    } else {
        r.left = r.right - size.cx;
        p->rect.right -= size.cx;
    }
    // Only the thickness of r is set so far and it still spans the whole side, so an unstretched
    // bar is cut here to its own length.
    if (!p->bStretch) {
        if (bHorz) r.right = r.left + size.cx;
        else r.bottom = r.top + size.cy;
    }
    // Thicknesses add up over the bars, while the length keeps the largest one.
    if (bHorz) {
        p->sizeTotal.cy += size.cy;
        p->sizeTotal.cx = std::max(p->sizeTotal.cx, size.cx);
    } else {
        p->sizeTotal.cx += size.cx;
        p->sizeTotal.cy = std::max(p->sizeTotal.cy, size.cy);
    }
    // DeferWindowPos may return a different handle, which has to replace the old one for the next
    // bar.
    if (p->hDWP)
        p->hDWP = ::DeferWindowPos(p->hDWP, m_hWnd, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (!IsVisible()) return 0;
    if (CFrameWnd* pTarget = GetDockingFrame()) OnUpdateCmdUI(pTarget, (BOOL)wParam);
    return 0;
}

BOOL CControlBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The bar's own handlers come first, and the frame gets only what they leave. Without a frame
    // the command counts as unhandled.
    if (CWnd::OnCommand(wParam, lParam)) return TRUE;
    CFrameWnd* pFrame = GetDockingFrame();
    return pFrame && pFrame->SendMessage(WM_COMMAND, wParam, lParam);
}

void CControlBar::OnDestroy() {
    // Unlinks the bar as soon as its window goes, since the object itself may live on much longer.
    if (m_pDockBar) m_pDockBar->RemoveBar(this);
    CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy() {
    // Has to stay the last statement, because the object is gone afterwards. Only a bar allocated
    // with new may set m_bAutoDelete.
    if (m_bAutoDelete) delete this;
}

// --------------------------------------------------------------- CDockBar ---

BOOL CDockBar::Create(CFrameWnd* pParentWnd, DWORD dwAlign, UINT nID) {
    m_dwStyle = dwAlign;
    m_pDockSite = pParentWnd;
    // The dock bar deletes itself with its window, so it must come from new.
    m_bAutoDelete = TRUE;
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    return CWnd::CreateEx(0, cls, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                          pParentWnd, nID);
}

void CDockBar::AddBar(CControlBar* pBar) {
    // Docking a bar twice keeps its first place. The bar's m_pDockBar is not set here, yet the
    // bar's own removal on destruction depends on it.
    if (std::find(m_bars.begin(), m_bars.end(), pBar) == m_bars.end()) m_bars.push_back(pBar);
}

void CDockBar::RemoveBar(CControlBar* pBar) {
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), pBar), m_bars.end());
    // A bar already linked to another dock bar keeps that link.
    if (pBar->m_pDockBar == this) pBar->m_pDockBar = nullptr;
}

// Stacks the bars across the side and returns the full length with the summed thickness. On a top
// side 600 wide, bars 26 and 30 high go to y 0 and 26, and the result is (600, 56). With no
// visible bar the thickness is 0 and the strip vanishes.
CSize CDockBar::CalcLayoutIn(const CRect& avail, BOOL bStretch, BOOL bHorz, BOOL bApply) {
    int length = bHorz ? avail.Width() : avail.Height();
    int thick = 0;
    for (CControlBar* pBar : m_bars) {
        if (!pBar->m_hWnd || !pBar->IsVisible()) continue;
        CSize s = pBar->CalcLayoutIn(avail, bStretch, bHorz, FALSE);
        int along = std::min(bHorz ? (int)s.cx : (int)s.cy, length);
        int across = bHorz ? s.cy : s.cx;
        if (bApply)
            ::SetWindowPos(pBar->m_hWnd, nullptr, bHorz ? 0 : thick, bHorz ? thick : 0, bHorz ? along : across,
                           bHorz ? across : along, SWP_NOZORDER | SWP_NOACTIVATE);
        thick += across;
    }
    return bHorz ? CSize(length, thick) : CSize(thick, length);
}

// ------------------------------------------------------------- CDialogBar ---

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID) {
    if (!pParentWnd) return FALSE;
    m_dwStyle = nStyle & CBRS_ALL;
    if (!AfxCreateDlg(this, lpszTemplateName, pParentWnd->m_hWnd)) return FALSE;
    SetDlgCtrlID((int)nID);
    CRect r;
    GetWindowRect(&r);
    // Recorded before layout can stretch the window, so CalcFixedLayout keeps reporting the
    // template's size.
    m_sizeDefault = r.Size();
    if (pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
    if (nStyle & WS_VISIBLE) ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    if (bStretch) return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
    return m_sizeDefault;
}

// ------------------------------------------------------------- CStatusBar ---

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    AfxInitCommonControls();
    // Some CBRS_ bits coincide with window and control style bits, so they are kept here, and of
    // the caller's bits only WS_VISIBLE and WS_CLIPSIBLINGS reach the window.
    m_dwStyle = dwStyle & CBRS_ALL;
    if (pParentWnd && pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
    // The framework places it: no self-alignment to the parent.
    DWORD ws = (dwStyle & (WS_VISIBLE | WS_CLIPSIBLINGS)) | WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (!CWnd::CreateEx(0, STATUSCLASSNAMEW, nullptr, ws, CRect(0, 0, 0, 0), pParentWnd, nID)) return FALSE;
    HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
    CClientDC dc(this);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, hFont ? (HGDIOBJ)hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(dc.m_hDC, &tm);
    ::SelectObject(dc.m_hDC, old);
    int borders[3] = {};
    SendMessage(SB_GETBORDERS, 0, (LPARAM)borders);
    // Text height plus the border above and below and 4 spare pixels: a 16 pixel font with a
    // border of 2 gives 24.
    m_cyBar = tm.tmHeight + 2 * borders[1] + 4;
    return TRUE;
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    return CSize(bStretch ? 32767 : 200, m_cyBar);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    m_panes.clear();
    CClientDC dc(this);
    HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, hFont ? (HGDIOBJ)hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    std::vector<CString> texts;
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane = {lpIDArray[i], SBPS_NORMAL, 0};
        CString text;
        if (pane.nID == ID_SEPARATOR) {
            pane.nStyle = SBPS_STRETCH | SBPS_NOBORDERS;
        } else {
            text.LoadString(pane.nID);
            SIZE sz = {};
            ::GetTextExtentPoint32W(dc.m_hDC, text, text.GetLength(), &sz);
            pane.cxWidth = sz.cx;
        }
        m_panes.push_back(pane);
        texts.push_back(text);
    }
    ::SelectObject(dc.m_hDC, old);
    // The control needs its parts before they can take text, so the texts wait in a list until all
    // panes are measured and the parts are set.
    UpdateParts();
    for (int i = 0; i < nIDCount; ++i) SetPaneText(i, texts[i], FALSE);
    return TRUE;
}

// Returns the first match; separators share one id, so a search for it finds only the leftmost.
int CStatusBar::CommandToIndex(UINT nIDFind) const {
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].nID == nIDFind) return (int)i;
    return -1;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate) {
    if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
    UINT type = (m_panes[nIndex].nStyle & SBPS_NOBORDERS) ? SBT_NOBORDERS : (m_panes[nIndex].nStyle & SBPS_POPOUT) ? SBT_POPOUT : 0;
    // The drawing type shares the parameter with the pane number: pane 2 without borders sends
    // 0x0102.
    SendMessage(SB_SETTEXTW, (WPARAM)(nIndex | type), (LPARAM)lpszNewText);
    if (bUpdate) UpdateWindow();
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const {
    CString s;
    // The low word of the reply is the length. The extra character is for the terminator, by which
    // ReleaseBuffer finds the end.
    int n = LOWORD(SendMessage(SB_GETTEXTLENGTHW, (WPARAM)nIndex));
    SendMessage(SB_GETTEXTW, (WPARAM)nIndex, (LPARAM)s.GetBufferSetLength(n + 1));
    s.ReleaseBuffer();
    return s;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    if (nIndex < 0 || nIndex >= GetCount()) return;
    m_panes[nIndex] = {nID, nStyle, cxWidth};
    // Only the widths are sent on here; the border bits of nStyle take effect when SetPaneText
    // next sends the pane's text.
    UpdateParts();
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
    // An index out of range leaves the outputs as the caller set them.
    if (nIndex < 0 || nIndex >= GetCount()) return;
    nID = m_panes[nIndex].nID;
    nStyle = m_panes[nIndex].nStyle;
    cxWidth = m_panes[nIndex].cxWidth;
}

void CStatusBar::UpdateParts() {
    if (!m_hWnd || m_panes.empty()) return;
    int borders[3] = {};
    SendMessage(SB_GETBORDERS, 0, (LPARAM)borders);
    CRect client;
    GetClientRect(&client);
    const int pad = 2 * borders[2] + 8;
    int fixed = 0, stretchy = 0;
    for (const Pane& p : m_panes) {
        if (p.nStyle & SBPS_STRETCH) ++stretchy;
        else fixed += p.cxWidth + pad;
    }
    // Turns widths into the right edges that SB_SETPARTS expects. With a client width of 400, a
    // pad of 12 and panes stretch, 50 and 38, the fixed part is 112, spare is 288 and the edges
    // are 288, 350 and 400.
    int spare = std::max(0, (int)client.Width() - fixed);
    std::vector<int> rights;
    int x = 0, given = 0;
    for (const Pane& p : m_panes) {
        if (p.nStyle & SBPS_STRETCH) {
            int share = stretchy ? spare / stretchy : 0;
            // The last stretching pane takes the rounding remainder: 101 spare pixels over two
            // panes become 50 and 51.
            if (++given == stretchy) share = spare - share * (stretchy - 1);
            x += share;
        } else {
            x += p.cxWidth + pad;
        }
        rights.push_back(x);
    }
    SendMessage(SB_SETPARTS, (WPARAM)rights.size(), (LPARAM)rights.data());
}

void CStatusBar::OnSize(UINT nType, int cx, int cy) {
    CControlBar::OnSize(nType, cx, cy);
    UpdateParts();
}
