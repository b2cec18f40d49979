/*
 * Forwards the main window's non-client messages to the caption painter m_caption and decides
 * which of them still reach the MDI frame. Changes of size, activation, text or icon end in a new
 * Paint. Mouse presses and releases go to the painter first and reach the base class only when it
 * answers PassOn. The painter fetches its text through the callback given in the constructor,
 * which reads the window text and the active document at that moment, so no copy of the text is
 * kept here.
 */
#include "ZTMainFrame.h"

#include "ZTFrameLooks.h"

IMPLEMENT_DYNCREATE(CZTMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CZTMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_ACTIVATE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_NCLBUTTONDBLCLK()
    ON_MESSAGE(WM_SETTEXT, OnCaptionChange)
    ON_MESSAGE(WM_SETICON, OnCaptionChange)
END_MESSAGE_MAP()

CZTMainFrame::CZTMainFrame() : m_caption(*this, kMainFrameLook, [this] { return CaptionText(); }) {}

BOOL CZTMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Cleared before the window exists, so the system creates it without these styles.
    cs.style &= ~kSkinnedFrameDroppedStyle;
    return CMDIFrameWnd::PreCreateWindow(cs);
}

int CZTMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    m_caption.LoadIcon(kFrameIconResource);
    return 0;
}

CString CZTMainFrame::CaptionText()
{
    CString windowText;
    GetWindowText(windowText);
    CMDIChildWnd* child = MDIGetActive();
    // Without an active child or document the name is passed as null, which MainCaptionText can
    // tell apart from a document with an empty name.
    CDocument* doc = child ? child->GetActiveDocument() : nullptr;
    const CString name = doc ? DocumentCaptionName(*doc) : CString();
    return MainCaptionText(windowText, doc ? &name : nullptr);
}

void CZTMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CMDIFrameWnd::OnSize(nType, cx, cy);
    // The buffer has to go before the paint, which would otherwise meet one made for the previous
    // size.
    m_caption.DropBuffer();
    m_caption.Paint();
}

// The base class is not called, as the default handling would draw the system's own frame.
void CZTMainFrame::OnNcPaint() { m_caption.Paint(); }

BOOL CZTMainFrame::OnNcActivate(BOOL bActive)
{
    // The state is set first because the paint that follows shows it. Default handling, which
    // would draw the standard caption, is left out; TRUE lets a deactivation go ahead.
    m_caption.SetActive(bActive != FALSE);
    m_caption.Paint();
    return TRUE;
}

void CZTMainFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CMDIFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    // WA_ACTIVE and WA_CLICKACTIVE both count as active here.
    OnNcActivate(nState != WA_INACTIVE);
}

void CZTMainFrame::OnNcMouseMove(UINT, CPoint point) { m_caption.MouseMove(point); }

void CZTMainFrame::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // A maximized main window is not moved by its caption.
    if (m_caption.ButtonDown(point) == CaptionAction::PassOn && !IsZoomed())
        CMDIFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void CZTMainFrame::OnNcLButtonUp(UINT nHitTest, CPoint point)
{
    if (m_caption.ButtonUp(point) == CaptionAction::PassOn) CMDIFrameWnd::OnNcLButtonUp(nHitTest, point);
}

void CZTMainFrame::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    // A double click on one of the caption's targets stops here; passed on, it would maximize or
    // restore the window.
    if (!m_caption.IsOnTarget(point)) CMDIFrameWnd::OnNcLButtonDblClk(nHitTest, point);
}

LRESULT CZTMainFrame::OnCaptionChange(WPARAM, LPARAM)
{
    // The system draws its own caption when the text or icon changes.
    const LRESULT result = Default();
    // Must come after Default(), so that the skin covers what the system has just drawn.
    m_caption.Paint();
    return result;
}

// The message's pt is in screen coordinates, as are the points of the non-client handlers, so
// ButtonDown gets it unconverted.
BOOL CZTMainFrame::PreTranslateMessage(MSG* pMsg)
{
    // The press is seen before any child window's handling; only the
    // button states change here, the normal dispatch does the rest once.
    if (pMsg->message == WM_NCLBUTTONDOWN && pMsg->hwnd == m_hWnd) m_caption.ButtonDown(pMsg->pt);
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}
