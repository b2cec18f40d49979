// The skinned document frame: an MDI child that keeps the system's
// non-client geometry and hit testing but paints its borders, caption (the
// active document's path, or its title while it has no file; left-aligned)
// and caption buttons itself.
#pragma once

#include "framework/win/AfxMDI.h"
#include "skin/win/CaptionSkin.h"

class CZTChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CZTChildFrame)
public:
    CZTChildFrame();

    // Shows the frame with a ShowWindow command (SW_SHOWMAXIMIZED...).
    void ShowFrame(int nCmdShow);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    const CCaptionSkin& Caption() const { return m_caption; }

    // The document's name or path changed (Save As): both captions show it
    // at once, also when the window text stays the same.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnChildActivate();
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    afx_msg void OnDestroy();
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg LRESULT OnCaptionChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CString CaptionText();
    // The main window's caption names the active document: it is painted
    // again when that changes.
    void RepaintMainCaption();

    CCaptionSkin m_caption;
};
