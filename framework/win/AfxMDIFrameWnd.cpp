/*
 * Hosts the system MDICLIENT window and steers the document windows by sending it WM_MDI messages.
 * The active child is asked for anew each time, and commands, keystrokes, title and active view
 * follow that answer, with the frame itself as fallback. The client must exist before any of this
 * works; OnCreateClient builds it from the menu the frame already carries.
 */
#include "win/AfxWin.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

// ---------------------------------------------------------- CMDIFrameWnd ---

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_SIZE()
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
    ON_COMMAND_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() {}

BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) {
        AfxEndDeferRegisterClass();
        cs.lpszClass = AFX_MDIFRAME_CLASS;
    }
    return TRUE;
}

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    return LoadTopFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext, true);
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
    // The menu must already be attached to the window here. Without one the client is still
    // created, but has no popup for its window list.
    HMENU hWindowMenu = GetWindowMenuPopup(::GetMenu(m_hWnd));
    return CreateClient(lpcs, hWindowMenu ? CMenu::FromHandle(hWindowMenu) : nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT lpcs, CMenu* pWindowMenu) {
    CLIENTCREATESTRUCT ccs = {};
    // The client appends the list of open children to this popup.
    ccs.hWindowMenu = pWindowMenu ? pWindowMenu->m_hMenu : nullptr;
    // Children are numbered upward from this id, the second getting the first id plus one, so
    // commands must not use the ids that follow it.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    DWORD dwStyle = WS_VISIBLE | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES;
    // Scroll bars requested for the frame belong to the client, which scrolls the children. The
    // bits move over, and SWP_FRAMECHANGED makes the frame recompute its borders without them.
    if (lpcs && (lpcs->style & (WS_HSCROLL | WS_VSCROLL))) {
        dwStyle |= lpcs->style & (WS_HSCROLL | WS_VSCROLL);
        ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0, SWP_NOREDRAW | SWP_FRAMECHANGED);
    }
    // The size of zero is provisional; OnSize calls RecalcLayout.
    m_hWndMDIClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr, dwStyle, 0, 0, 0, 0, m_hWnd,
                                        (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST, ::GetModuleHandleW(nullptr), &ccs);
    if (!m_hWndMDIClient) return FALSE;
    ::BringWindowToTop(m_hWndMDIClient);
    return TRUE;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
    if (!hMenuBar) return nullptr;
    int n = ::GetMenuItemCount(hMenuBar);
    // Searches from the right, where the Window menu usually sits. With File, Edit, Window, Help,
    // index 3 has no match and index 2 is returned. Only direct items count: GetMenuItemID gives
    // -1 for a nested popup, which lies outside the range.
    for (int i = n - 1; i >= 0; --i) {
        HMENU hPop = ::GetSubMenu(hMenuBar, i);
        if (!hPop) continue;
        int m = ::GetMenuItemCount(hPop);
        for (int k = 0; k < m; ++k) {
            UINT id = ::GetMenuItemID(hPop, k);
            if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_TILE_VERT) return hPop;
        }
    }
    return nullptr;
}

// DefFrameProc needs the client handle to serve the window list commands and pass focus on to the
// active child.
LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
    if (!m_hWndMDIClient) {
        // Set here as well, so callers can read the flag without testing the result.
        if (pbMaximized) *pbMaximized = FALSE;
        return nullptr;
    }
    HWND h = (HWND)::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)pbMaximized);
    CWnd* p = FromHandlePermanent(h);
    // A child window without a CMDIChildWnd object counts as none.
    return (p && p->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))) ? static_cast<CMDIChildWnd*>(p) : nullptr;
}

// pWnd is dereferenced untested, here and in the next two methods, so it must not be null.
void CMDIFrameWnd::MDIActivate(CWnd* pWnd) { ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pWnd->m_hWnd, 0); }
void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) { ::SendMessageW(m_hWndMDIClient, WM_MDIMAXIMIZE, (WPARAM)pWnd->m_hWnd, 0); }
void CMDIFrameWnd::MDIRestore(CWnd* pWnd) { ::SendMessageW(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)pWnd->m_hWnd, 0); }
void CMDIFrameWnd::MDINext() { ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
// A nonzero lParam makes WM_MDINEXT step to the previous child.
void CMDIFrameWnd::MDIPrev() { ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
void CMDIFrameWnd::MDICascade() { ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDITile(int nType) { ::SendMessageW(m_hWndMDIClient, WM_MDITILE, (WPARAM)nType, 0); }
void CMDIFrameWnd::MDIIconArrange() { ::SendMessageW(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }

// Returns the frame menu that was replaced. WM_MDISETMENU does not repaint the bar, hence the
// DrawMenuBar call.
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu) {
    HMENU old = (HMENU)::SendMessageW(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)(pFrameMenu ? pFrameMenu->m_hMenu : nullptr),
                                      (LPARAM)(pWindowMenu ? pWindowMenu->m_hMenu : nullptr));
    ::DrawMenuBar(m_hWnd);
    return CMenu::FromHandle(old);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* p = MDIGetActive();
    // Falls back to the frame itself, so callers get a non-null result.
    return p ? static_cast<CFrameWnd*>(p) : this;
}

CView* CMDIFrameWnd::GetActiveView() const {
    CMDIChildWnd* p = MDIGetActive();
    return p ? p->GetActiveView() : m_pViewActive;
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
    CMDIChildWnd* p = MDIGetActive();
    return p ? p->GetActiveDocument() : nullptr;
}

// The order is active child with its view, then this frame, then the application; the first that
// handles the command ends the search.
BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    CMDIChildWnd* pActive = MDIGetActive();
    if (pActive && pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        CMDIChildWnd* pActive = MDIGetActive();
        // Covers the system's MDI keys such as Ctrl+F4 and Ctrl+F6, ahead of both accelerator
        // tables.
        if (pActive && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg)) return TRUE;
        // The child's table goes before the frame's, so a document type can redefine a key. The
        // command is sent to the frame, whose OnCmdMsg offers it to the child first.
        if (pActive && pActive->m_hAccelTable && ::TranslateAcceleratorW(m_hWnd, pActive->m_hAccelTable, pMsg)) return TRUE;
        if (m_hAccelTable && ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg)) return TRUE;
    }
    return FALSE;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    // CMDIChildWnd::DestroyWindow clears this bit for a while to hold back title changes.
    if (!(GetStyle() & FWS_ADDTOTITLE)) return;
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pActive = MDIGetActive(&bMaximized);
    CDocument* pDoc = pActive ? pActive->GetActiveDocument() : nullptr;
    // A maximized child's caption is added by the system itself.
    if (bAddToTitle && pActive && !bMaximized && pDoc) UpdateFrameTitleForDocument(pDoc->GetTitle());
    else UpdateFrameTitleForDocument(nullptr);
}

// A minimized frame has no useful client area to lay out, and restoring it sends another WM_SIZE.
void CMDIFrameWnd::OnSize(UINT nType, int, int) {
    // No default processing: DefFrameProc would size the MDI client over the bars.
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

// Opens a further window on the active child's document, not a new document. Without an active
// child, document or template it does nothing.
void CMDIFrameWnd::OnWindowNew() {
    CMDIChildWnd* pActive = MDIGetActive();
    CDocument* pDoc = pActive ? pActive->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = pDoc ? pDoc->GetDocTemplate() : nullptr;
    if (!pTemplate) return;
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, pActive);
    if (pFrame) pTemplate->InitialUpdateFrame(pFrame, pDoc);
}

// Serves a whole range of command ids; any id in it without a case is ignored.
void CMDIFrameWnd::OnMDIWindowCmd(UINT nID) {
    switch (nID) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); break;
    case ID_WINDOW_CASCADE: MDICascade(); break;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); break;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); break;
    default: break;
    }
}

