// The skinned main window: an MDI frame that keeps the system's non-client
// geometry and hit testing but paints its borders, caption and caption
// buttons itself. The caption shows the window text up to " - " followed by
// the active document's path.
#pragma once

#include "framework/win/AfxMDI.h"
#include "skin/win/CaptionSkin.h"

class CZTMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CZTMainFrame)
public:
    CZTMainFrame();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    const CCaptionSkin& Caption() const { return m_caption; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg LRESULT OnCaptionChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CString CaptionText();

    CCaptionSkin m_caption;
};
