// The skinned modal-dialog base: a framework dialog on its own template
// that wears the frames' skinned caption (its own pictures and border
// colours, buttons as the template's style asks) and a client background
// spread from one picture cut into nine parts. A dialog gets the look by
// deriving from it and chaining its message map to this one.
#pragma once

#include "skin/win/CaptionSkin.h"
#include "skin/win/TemplatePictures.h"

#include "framework/win/AfxDialog.h"

#include <memory>

class CZTDialog : public CDialog {
public:
    CZTDialog(UINT nIDTemplate, CWnd* pParentWnd);
    ~CZTDialog() override;

    // Off for dialogs that paint their own client background.
    void SetSkinBackground(BOOL on) { m_bSkinBackground = on != FALSE; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    const CCaptionSkin& Caption() const { return m_caption; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnCaptionChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The background at the client size, composed once per size.
    bool ComposeBackground(CDC& target, const CRect& client);

    CCaptionSkin m_caption;
    CTemplatePictures m_pictures;
    std::unique_ptr<CDibImage> m_background;
    CDC m_backgroundDC;
    CBitmap m_backgroundBitmap;
    bool m_bBackgroundReady = false;
    bool m_bSkinBackground = true;
};
