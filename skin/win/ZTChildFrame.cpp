#include "ZTChildFrame.h"

#include "ZTFrameLooks.h"

IMPLEMENT_DYNCREATE(CZTChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CZTChildFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_CHILDACTIVATE()
    ON_WM_MDIACTIVATE()
    ON_WM_DESTROY()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_NCLBUTTONDBLCLK()
    ON_MESSAGE(WM_SETTEXT, OnCaptionChange)
    ON_MESSAGE(WM_SETICON, OnCaptionChange)
END_MESSAGE_MAP()

CZTChildFrame::CZTChildFrame() : m_caption(*this, kChildFrameLook, [this] { return CaptionText(); }) {}

BOOL CZTChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~kSkinnedFrameDroppedStyle;
    return CMDIChildWnd::PreCreateWindow(cs);
}

int CZTChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
    m_caption.LoadIcon(kFrameIconResource);
    return 0;
}

void CZTChildFrame::ShowFrame(int nCmdShow) { ShowWindow(nCmdShow); }

CString CZTChildFrame::CaptionText()
{
    CDocument* doc = GetActiveDocument();
    return doc ? DocumentCaptionName(*doc) : CString();
}

void CZTChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
    // The captions show the path, which the window texts do not hold; and
    // the system writes a maximized frame's name into the main window's
    // text without telling it.
    m_caption.Paint();
    RepaintMainCaption();
}

void CZTChildFrame::OnSize(UINT nType, int cx, int cy)
{
    CMDIChildWnd::OnSize(nType, cx, cy);
    m_caption.DropBuffer();
    m_caption.Paint();
}

void CZTChildFrame::OnNcPaint() { m_caption.Paint(); }

BOOL CZTChildFrame::OnNcActivate(BOOL bActive)
{
    CMDIChildWnd::OnNcActivate(bActive);
    m_caption.SetActive(bActive != FALSE);
    m_caption.Paint();
    return TRUE;
}

void CZTChildFrame::OnChildActivate()
{
    m_caption.SetActive(true);
    m_caption.Paint();
    CMDIChildWnd::OnChildActivate();
}

void CZTChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    RepaintMainCaption();
}

void CZTChildFrame::OnDestroy()
{
    CMDIChildWnd::OnDestroy();
    RepaintMainCaption();
}

void CZTChildFrame::RepaintMainCaption()
{
    // Later, once the activation has settled (or this frame is gone).
    if (CMDIFrameWnd* frame = GetMDIFrame()) frame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void CZTChildFrame::OnNcMouseMove(UINT, CPoint point) { m_caption.MouseMove(point); }

void CZTChildFrame::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (m_caption.ButtonDown(point) == CaptionAction::PassOn) CMDIChildWnd::OnNcLButtonDown(nHitTest, point);
}

void CZTChildFrame::OnNcLButtonUp(UINT nHitTest, CPoint point)
{
    if (m_caption.ButtonUp(point) == CaptionAction::PassOn) CMDIChildWnd::OnNcLButtonUp(nHitTest, point);
}

void CZTChildFrame::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    if (!m_caption.IsOnTarget(point)) CMDIChildWnd::OnNcLButtonDblClk(nHitTest, point);
}

LRESULT CZTChildFrame::OnCaptionChange(WPARAM, LPARAM)
{
    // The system draws its own caption when the text or icon changes.
    const LRESULT result = Default();
    m_caption.Paint();
    return result;
}

BOOL CZTChildFrame::PreTranslateMessage(MSG* pMsg)
{
    // A click released in the document or a status text shown for it marks
    // this frame's caption active.
    if (pMsg->message == WM_SETMESSAGESTRING || pMsg->message == WM_LBUTTONUP || pMsg->message == WM_RBUTTONUP)
        OnNcActivate(TRUE);
    return CMDIChildWnd::PreTranslateMessage(pMsg);
}
