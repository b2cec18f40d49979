/*
 * Creates document windows inside the MDI client and keeps the surrounding frame in step with
 * them. LoadFrame takes menu and accelerators from the document template, then Create sends
 * WM_MDICREATE and shows and activates the result. Activation comes back through OnMDIActivate,
 * which tells the view, swaps the frame's menu and requests a new title. Commands try the active
 * view before the child itself.
 */
#include "win/AfxWin.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

// ---------------------------------------------------------- CMDIChildWnd ---

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_MDIACTIVATE()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() {}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= WS_CHILD;
    if (!cs.lpszClass) {
        // The default class must be registered before WM_MDICREATE names it, or creation fails.
        AfxEndDeferRegisterClass();
        cs.lpszClass = AFX_FRAME_VIEW_CLASS;
    }
    return TRUE;
}

// Two steps lead to the context: lpCreateParams points to the MDICREATESTRUCT that Create filled
// in, and its lParam carries the CCreateContext.
CCreateContext* CMDIChildWnd::ContextFrom(LPCREATESTRUCT lpcs) {
    MDICREATESTRUCTW* mcs = (MDICREATESTRUCTW*)lpcs->lpCreateParams;
    return mcs ? (CCreateContext*)mcs->lParam : nullptr;
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
    if (!pParentWnd) {
        CWnd* pMain = AfxGetMainWnd();
        if (pMain && pMain->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) pParentWnd = static_cast<CMDIFrameWnd*>(pMain);
    }
    if (!pParentWnd || !pParentWnd->m_hWndMDIClient) {
        // No window exists yet, so no WM_NCDESTROY will arrive to trigger this cleanup; it is
        // called by hand.
        PostNcDestroy();
        return FALSE;
    }
    if (lpszWindowName) m_strTitle = lpszWindowName;
    CREATESTRUCTW cs = {};
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    // Only left is tested; with CW_USEDEFAULT there the other three values are ignored. Otherwise
    // edges become a size: left 10, top 20, right 310, bottom 220 give position 10,20 and size 300
    // by 200.
    if (rect.left == CW_USEDEFAULT) {
        cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
    } else {
        cs.x = rect.left;
        cs.y = rect.top;
        cs.cx = rect.right - rect.left;
        cs.cy = rect.bottom - rect.top;
    }
    // Only PreCreateWindow sees this parent. MDICREATESTRUCT has no parent field, and the client
    // becomes the real one.
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.hInstance = ::GetModuleHandleW(nullptr);
    cs.lpCreateParams = (LPVOID)pContext;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // Filled after PreCreateWindow, so changes an override makes to class, title, position, size
    // or style reach the new window.
    MDICREATESTRUCTW mcs = {};
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    // The child is created hidden and not maximized; cs.style keeps the full request for the show
    // step below.
    mcs.style = cs.style & ~(WS_MAXIMIZE | WS_VISIBLE);
    mcs.lParam = (LPARAM)cs.lpCreateParams;
    // WM_MDICREATE is synchronous: the window is created before SendMessage returns, so the hook
    // has to surround the call.
    HookCreate(this);
    HWND hWnd = (HWND)::SendMessageW(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, (LPARAM)&mcs);
    bool attached = FromHandlePermanent(hWnd) == this;
    UnhookCreate();
    if (!hWnd) {
        if (!attached) PostNcDestroy();
        return FALSE;
    }
    if (cs.style & WS_VISIBLE) {
        ::BringWindowToTop(hWnd);
        // Minimize is tested first and wins if both bits are set. WS_VISIBLE with WS_MAXIMIZE
        // alone gives SW_SHOWMAXIMIZED.
        if (cs.style & WS_MINIMIZE) ShowWindow(SW_SHOWMINIMIZED);
        else if (cs.style & WS_MAXIMIZE) ShowWindow(SW_SHOWMAXIMIZED);
        else ShowWindow(SW_SHOWNORMAL);
        pParentWnd->MDIActivate(this);
        ::SendMessageW(pParentWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    CString title = ResourceTitle(nIDResource);
    if (!title.IsEmpty()) m_strTitle = title;
    // Must come before Create, which can activate the child at once, and OnMDIActivate then reads
    // m_hMenuShared.
    if (pContext && pContext->m_pNewDocTemplate) {
        m_hMenuShared = pContext->m_pNewDocTemplate->m_hMenuShared;
        m_hAccelTable = pContext->m_pNewDocTemplate->m_hAccelTable;
    }
    LPCTSTR lpszClass = IconClass(nIDResource, false);
    CMDIFrameWnd* pParent = nullptr;
    // A parent of another type is dropped, and Create falls back to the main window.
    if (pParentWnd && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) pParent = static_cast<CMDIFrameWnd*>(pParentWnd);
    return Create(lpszClass, m_strTitle, dwDefaultStyle, rectDefault, pParent, pContext);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    HWND hClient = ::GetParent(m_hWnd);
    HWND hFrame = hClient ? ::GetParent(hClient) : nullptr;
    CWnd* p = FromHandlePermanent(hFrame);
    return (p && p->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) ? static_cast<CMDIFrameWnd*>(p) : nullptr;
}

void CMDIChildWnd::MDIDestroy() { ::SendMessageW(::GetParent(m_hWnd), WM_MDIDESTROY, (WPARAM)m_hWnd, 0); }
void CMDIChildWnd::MDIActivate() { ::SendMessageW(::GetParent(m_hWnd), WM_MDIACTIVATE, (WPARAM)m_hWnd, 0); }
void CMDIChildWnd::MDIMaximize() { ::SendMessageW(::GetParent(m_hWnd), WM_MDIMAXIMIZE, (WPARAM)m_hWnd, 0); }
void CMDIChildWnd::MDIRestore() { ::SendMessageW(::GetParent(m_hWnd), WM_MDIRESTORE, (WPARAM)m_hWnd, 0); }

BOOL CMDIChildWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (!pFrame) return CWnd::DestroyWindow();
    // The frame's caption must not follow the intermediate activations.
    HWND hFrame = pFrame->m_hWnd;
    // OnUpdateFrameTitle does nothing while this bit is clear, so closing a child causes one title
    // update at the end.
    LONG_PTR style = ::GetWindowLongPtrW(hFrame, GWL_STYLE);
    ::SetWindowLongPtrW(hFrame, GWL_STYLE, style & ~(LONG_PTR)FWS_ADDTOTITLE);
    // The object may be gone after this call, so the rest uses only locals.
    MDIDestroy();
    if (::IsWindow(hFrame)) {
        ::SetWindowLongPtrW(hFrame, GWL_STYLE, style);
        pFrame->OnUpdateFrameTitle(TRUE);
    }
    return TRUE;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // -1 leaves the choice to this method. If another child is active and maximized, this one
    // comes up maximized too; otherwise its own maximized or minimized style decides, and a normal
    // window passes -1 on.
    if (nCmdShow == -1 && pFrame) {
        BOOL bMaximized = FALSE;
        CMDIChildWnd* pActive = pFrame->MDIGetActive(&bMaximized);
        DWORD style = GetStyle();
        if ((pActive && pActive != this && bMaximized) || (style & WS_MAXIMIZE)) nCmdShow = SW_SHOWMAXIMIZED;
        else if (style & WS_MINIMIZE) nCmdShow = SW_SHOWMINIMIZED;
    }
    CFrameWnd::ActivateFrame(nCmdShow);
    if (pFrame) {
        pFrame->MDIActivate(this);
        ::SendMessageW(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
}

// DefMDIChildProc supplies the MDI behavior of sizing, maximizing and system commands that the
// plain default procedure lacks.
LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
    // Accelerators of an MDI child are translated by its MDI frame.
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    CView* pView = GetActiveView();
    if (pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);  // the main frame then the application come after
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    // Done before the style test, so the main frame's title is refreshed even when this child
    // keeps its own caption fixed.
    if (CMDIFrameWnd* pFrame = GetMDIFrame()) pFrame->OnUpdateFrameTitle(bAddToTitle);
    if (!(GetStyle() & FWS_ADDTOTITLE)) return;
    if (!bAddToTitle) return;
    CDocument* pDoc = GetActiveDocument();
    CString text = pDoc ? pDoc->GetTitle() : m_strTitle;
    // Number 2 on a document titled Report gives "Report:2"; zero adds no suffix.
    if (m_nWindow > 0) text.AppendFormat(L":%d", m_nWindow);
    SetTextIfChanged(text);
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
    Default();
    CView* pView = GetActiveView();
    if (pView) pView->OnActivateView(bActivate, pView, pView);
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (!pFrame) return;
    if (bActivate) {
        // Runs only for the child gaining activation, so each document type brings its own menu.
        if (m_hMenuShared)
            pFrame->MDISetMenu(CMenu::FromHandle(m_hMenuShared), CMenu::FromHandle(pFrame->GetWindowMenuPopup(m_hMenuShared)));
    } else if (!pActivateWnd && pFrame->m_hMenuDefault && ::IsMenu(pFrame->m_hMenuDefault)) {
        pFrame->MDISetMenu(CMenu::FromHandle(pFrame->m_hMenuDefault),
                           CMenu::FromHandle(pFrame->GetWindowMenuPopup(pFrame->m_hMenuDefault)));
    }
    pFrame->DelayUpdateFrameTitle();
}

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // The base refused activation, so the MDI activation must not happen either.
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT) return nResult;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // The test avoids activating a child that already is active.
    if (pFrame && pFrame->MDIGetActive() != this) MDIActivate();
    return nResult;
}
