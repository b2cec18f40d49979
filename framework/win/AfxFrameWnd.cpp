/*
 * Runs the frame window: it loads title, menu, icon and accelerators by one resource ID, creates
 * the view in its client area and lays out bars around it. Creation goes from LoadFrame through
 * LoadTopFrame and Create to OnCreate, which makes the view before the first layout.
 * InitialUpdateFrame then picks the active view, on which commands, focus and title depend.
 * Closing asks about unsaved changes first. PostNcDestroy deletes the object, so a frame must be
 * allocated with new and not be used once its window is gone.
 */
#include "win/AfxWin.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);


CFrameWnd* CWnd::GetParentFrame() const {
    if (!m_hWnd) return nullptr;
    // The search starts at the parent, so a frame does not find itself. Windows without a
    // permanent CWnd object are passed over. For an owned pop-up, GetParent gives the owner.
    for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h)) {
        CWnd* p = FromHandlePermanent(h);
        if (p && p->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(p);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
    if (!m_hWnd) return nullptr;
    CWnd* self = FromHandlePermanent(m_hWnd);
    CFrameWnd* pFrame = (self && self->IsKindOf(RUNTIME_CLASS(CFrameWnd))) ? static_cast<CFrameWnd*>(self) : GetParentFrame();
    while (pFrame) {
        CFrameWnd* up = pFrame->GetParentFrame();
        if (!up) break;
        pFrame = up;
    }
    return pFrame;
}

// The first line ('\n'-separated part) of a string resource.
CString CFrameWnd::ResourceTitle(UINT nID) {
    CString s;
    if (!s.LoadString(nID)) return CString();
    int n = s.Find(L'\n');
    return n < 0 ? s : s.Left(n);
}

bool CFrameWnd::HasResource(UINT nID, LPCWSTR type) {
    return ::FindResourceW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nID), type) != nullptr;
}

LPCTSTR CFrameWnd::IconClass(UINT nIDResource, bool mdiFrame) {
    HICON hIcon = HasResource(nIDResource, (LPCWSTR)RT_GROUP_ICON)
                      ? ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nIDResource))
                      : nullptr;
    // Without an icon the class name stays null, and PreCreateWindow fills in the standard frame
    // class.
    if (!hIcon) return nullptr;
    return AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                               mdiFrame ? nullptr : (HBRUSH)(COLOR_WINDOW + 1), hIcon);
}

// Titles are recomputed often, and setting the same text again would repaint the caption. The
// buffer takes 510 characters; a longer title compares as different and is simply set again.
void CFrameWnd::SetTextIfChanged(const CString& text) {
    wchar_t cur[512] = {};
    ::GetWindowTextW(m_hWnd, cur, 511);
    if (text.Compare(cur) != 0) ::SetWindowTextW(m_hWnd, text);
}

// ------------------------------------------------------------- CFrameWnd ---

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_WM_ERASEBKGND()
    ON_WM_ACTIVATE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() {}
CFrameWnd::~CFrameWnd() {}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) {
        AfxEndDeferRegisterClass();
        cs.lpszClass = AFX_FRAME_VIEW_CLASS;
    }
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
    HMENU hMenu = nullptr;
    if (lpszMenuName) hMenu = ::LoadMenuW(::GetModuleHandleW(nullptr), lpszMenuName);
    if (lpszWindowName) m_strTitle = lpszWindowName;
    int x = rect.left, y = rect.top, cx, cy;
    // In rectDefault the right and bottom are 0, so a width computed from them would be
    // meaningless; Windows picks the size as well.
    if (rect.left == CW_USEDEFAULT) {
        cx = CW_USEDEFAULT;
        cy = CW_USEDEFAULT;
    } else {
        cx = rect.right - rect.left;
        cy = rect.bottom - rect.top;
    }
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, hMenu, (LPVOID)pContext)) {
        if (hMenu) ::DestroyMenu(hMenu);
        return FALSE;  // the object is gone (PostNcDestroy) when the window had been made
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    if (!LoadTopFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext, false)) return FALSE;
    // With a context the first update waits for InitialUpdateFrame, after the document has been
    // filled. Without one it goes out now.
    if (!pContext) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::LoadTopFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext,
                             bool mdiFrame) {
    CString title = ResourceTitle(nIDResource);
    if (!title.IsEmpty()) m_strTitle = title;
    LPCTSTR lpszClass = IconClass(nIDResource, mdiFrame);
    LPCTSTR menu = HasResource(nIDResource, (LPCWSTR)RT_MENU) ? MAKEINTRESOURCEW(nIDResource) : nullptr;
    if (!Create(lpszClass, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd, menu, 0, pContext)) return FALSE;
    // Kept so that OnDestroy can put it back after another menu has been set.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    LoadAccelTable(MAKEINTRESOURCEW(nIDResource));
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName) {
    if (m_hAccelTable) return FALSE;
    m_hAccelTable = ::LoadAcceleratorsW(::GetModuleHandleW(nullptr), lpszResourceName);
    return m_hAccelTable != nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) { return OnCreateHelper(lpcs, ContextFrom(lpcs)); }

// Returning -1 from WM_CREATE makes Windows destroy the window and the creation call fail. The
// view has to exist before RecalcLayout, because the layout gives it the space that the bars
// leave.
int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    if (!OnCreateClient(lpcs, pContext)) return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    CObject* obj = pContext->m_pNewViewClass->CreateObject();
    CWnd* pView = DYNAMIC_DOWNCAST(CWnd, obj);
    if (!pView) {
        delete obj;
        return nullptr;
    }
    // The size of 0 by 0 is temporary: OnCreateHelper lays out the frame right after.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;  // deleted by its PostNcDestroy
    return pView;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld) return;
    // Null during the notice to the old view, so that code run from there does not find a view on
    // its way out.
    m_pViewActive = nullptr;
    if (bNotify && pViewOld) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (bNotify && pViewNew) pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() {
    CView* pView = GetActiveView();
    return pView ? pView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    CView* pView = nullptr;
    if (!GetActiveView()) {
        // A view already active is kept. Otherwise the first pane is taken without notice, as
        // OnActivateView is to follow the initial update and the showing of the frame.
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
            pView = static_cast<CView*>(pWnd);
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        ActivateFrame(-1);
        if (pView) pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc) pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    // -1 means as needed: a hidden frame gets SW_SHOWNORMAL and a minimized one SW_RESTORE.
    // Otherwise it stays -1 and ShowWindow is skipped, so a maximized frame stays maximized.
    if (nCmdShow == -1) {
        if (!IsWindowVisible()) nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic()) nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1) ShowWindow(nCmdShow);
    BringWindowToTop();
}

void CFrameWnd::RecalcLayout(BOOL) {
    // Moving the bars can lead back here through their size messages; the flag stops that
    // recursion.
    if (m_bInRecalcLayout || !m_hWnd) return;
    m_bInRecalcLayout = TRUE;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if (!(GetStyle() & FWS_ADDTOTITLE)) return;
    CDocument* pDoc = GetActiveDocument();
    if (bAddToTitle && pDoc) UpdateFrameTitleForDocument(pDoc->GetTitle());
    else UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName) {
    CString title;
    // For "App" and "a.png" the prefix style gives "a.png - App", the other "App - a.png". A null
    // or empty name leaves "App" alone.
    if (GetStyle() & FWS_PREFIXTITLE) {
        if (lpszDocName && *lpszDocName) title = CString(lpszDocName) + L" - ";
        title += m_strTitle;
    } else {
        title = m_strTitle;
        if (lpszDocName && *lpszDocName) title += CString(L" - ") + lpszDocName;
    }
    SetTextIfChanged(title);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The active view is asked first, then the frame, then the application; the first one to
    // handle the command ends the search.
    CView* pView = GetActiveView();
    if (pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable &&
        ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::OnDestroy() {
    // Put the frame's own menu back so that a shared menu is not destroyed
    // with the window.
    if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault) ::SetMenu(m_hWnd, m_hMenuDefault);
    CWinApp* pApp = AfxGetApp();
    // Losing the main frame ends the program: the pointer is cleared before the object is deleted,
    // and the quit message stops the message loop.
    if (pApp && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
    CWnd::OnDestroy();
}

void CFrameWnd::OnClose() {
    // A modal dialog may work on a photo this closes: it ends first.
    const CCloseScope close(m_hWnd, WM_CLOSE);
    if (!close.Runs()) return;
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        // Asking comes before closing, so that a cancel leaves all the documents open.
        if (!pApp->SaveAllModified()) return;
        pApp->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    CDocument* pDoc = GetActiveDocument();
    if (pDoc && !pDoc->CanCloseFrame(this)) return;
    if (pDoc && pDoc->m_bAutoDelete) {
        // OnCloseDocument destroys the frames of all its views, so it is right only when this
        // frame holds them all. If a view lives elsewhere, the document stays and just this window
        // goes.
        bool otherFrame = false;
        for (POSITION pos = pDoc->GetFirstViewPosition(); pos;) {
            CView* v = pDoc->GetNextView(pos);
            if (v->GetParentFrame() != this) { otherFrame = true; break; }
        }
        if (!otherFrame) {
            pDoc->OnCloseDocument();  // destroys this frame
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    CView* pView = GetActiveView();
    // Keyboard input belongs to the view, so the frame passes the focus on while the view has a
    // window.
    if (pView && pView->m_hWnd && ::IsWindow(pView->m_hWnd)) pView->SetFocus();
    else CWnd::OnSetFocus(pOldWnd);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC) {
    if (m_pViewActive) return TRUE;  // the view covers the client area
    return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState != WA_INACTIVE && !bMinimized) {
        CFrameWnd* pActive = GetActiveFrame();
        CView* pView = pActive ? pActive->GetActiveView() : nullptr;
        if (pView) pView->OnActivateFrame(nState, this);
    }
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu) {
    if (bSysMenu || !pMenu) return;
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = (UINT)pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = pMenu->GetMenuItemID((int)state.m_nIndex);
        if (state.m_nID == 0 || state.m_nID == (UINT)-1) continue;  // separator or pop-up
        state.m_pSubMenu = nullptr;
        state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        // The update may have removed or added items.
        UINT nCount = (UINT)pMenu->GetMenuItemCount();
        if (nCount < state.m_nIndexMax) {
            // Say there are 6 items and the update of item 4 removes it: nCount is 5 and the index
            // goes back to 3. The loop's ++ then lands on 4 again, where the former item 5 now
            // stands and would otherwise be skipped. The while loop passes over remaining items
            // with the ID just updated.
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount && pMenu->GetMenuItemID((int)state.m_nIndex) == state.m_nID) state.m_nIndex++;
        }
        state.m_nIndexMax = nCount;
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    if (m_nIdleFlags & idleLayout) {
        BOOL bNotify = (m_nIdleFlags & idleNotify) != 0;
        // The flags are cleared before the work so that a request made during it stays for the
        // next idle pass.
        m_nIdleFlags &= ~(idleLayout | idleNotify);
        RecalcLayout(bNotify);
    }
    if (m_nIdleFlags & idleTitle) {
        m_nIdleFlags &= ~idleTitle;
        OnUpdateFrameTitle(TRUE);
    }
    return 0;
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM, LPARAM) { return 0; }


// ---------------------------------------------------------------- docking ---

namespace {
// EnableDocking creates a dock bar for each entry asked for. DockControlBar searches in the same
// order, so for a bar that may go left or right, left wins if both exist.
const struct {
    UINT nID;
    DWORD dwAlign;
} kDockBars[] = {
    // Top and bottom first: they take the whole width in the layout.
    {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT},
};
}  // namespace

void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
    for (const auto& d : kDockBars) {
        // Sides that already have a dock bar are skipped, so a later call can add further sides.
        if (!(dwDockStyle & d.dwAlign) || GetControlBar(d.nID)) continue;
        CDockBar* pDock = new CDockBar;
        if (!pDock->Create(this, d.dwAlign, d.nID)) delete pDock;
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT) {
    if (!pBar || !pBar->m_hWnd) return;
    // An ID of 0 leaves the side to the bar: m_dwDockStyle if set, or else its present alignment.
    // The first side that is allowed and has a dock bar is taken.
    if (nDockBarID == 0) {
        DWORD want = pBar->m_dwDockStyle ? pBar->m_dwDockStyle : (pBar->m_dwStyle & CBRS_ALIGN_ANY);
        for (const auto& d : kDockBars)
            if ((want & d.dwAlign) && GetControlBar(d.nID)) { nDockBarID = d.nID; break; }
    }
    CControlBar* pFound = GetControlBar(nDockBarID);
    CDockBar* pDock = pFound ? DYNAMIC_DOWNCAST(CDockBar, pFound) : nullptr;
    // Without such a dock bar the bar stays where it is, which is why this test comes before the
    // changes below.
    if (!pDock) return;
    // The bar leaves its old dock bar before it joins the new one, or both would hold it.
    if (pBar->m_pDockBar) pBar->m_pDockBar->RemoveBar(pBar);
    pBar->SetParent(pDock);
    pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | (pDock->m_dwStyle & CBRS_ALIGN_ANY);
    pBar->m_pDockSite = this;
    pBar->m_pDockBar = pDock;
    pDock->AddBar(pBar);
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
    if (!pBar || !pBar->m_hWnd) return;
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (bDelay) DelayRecalcLayout();
    else RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
    if (!m_hWnd) return nullptr;
    CWnd* p = GetDescendantWindow((int)nID, TRUE);
    // A window that has the ID but is not a CControlBar gives null.
    return p ? DYNAMIC_DOWNCAST(CControlBar, p) : nullptr;
}
