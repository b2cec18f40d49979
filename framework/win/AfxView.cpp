/*
 * Keeps a view window tied to its document and its frame. The view joins the document named in the
 * creation context in OnCreate, repaints through OnDraw, and gives up its place as active view in
 * OnDestroy. After WM_NCDESTROY, PostNcDestroy deletes it, and the destructor leaves the document.
 */
#include "win/AfxWin.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

// ----------------------------------------------------------------- CView ---

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE_VOID(WM_INITIALUPDATE, OnInitialUpdateMsg)
END_MESSAGE_MAP()

CView::CView() {}

CView::~CView() {
    if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) {
        AfxEndDeferRegisterClass();
        cs.lpszClass = AFX_FRAME_VIEW_CLASS;
    }
    if (cs.style & WS_BORDER) {
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        cs.style &= ~WS_BORDER;
    }
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    CCreateContext* pContext = (CCreateContext*)lpcs->lpCreateParams;
    if (pContext && pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy() {
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame && pFrame->m_pViewActive == this) pFrame->SetActiveView(nullptr);
    CWnd::OnDestroy();
}

// A view must therefore be made with new and not be used after its window is destroyed.
void CView::PostNcDestroy() { delete this; }

void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnInitialUpdateMsg() { OnInitialUpdate(); }
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL bActivate, CView*, CView*) {
    if (!bActivate || !m_hWnd) return;
    HWND hTop = GetTopLevelParent()->m_hWnd;
    // Focus is taken only while this top-level window is the active one, so activation inside the
    // program does not pull focus from elsewhere.
    if (::GetActiveWindow() == hTop) SetFocus();
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT) return nResult;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame && pFrame->m_pViewActive != this) pFrame->SetActiveView(this);
    return nResult;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The view's own handlers and update handlers come first; the document gets what they leave.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

