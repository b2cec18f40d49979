// CDemoView: the window that shows one photo. It draws the document's layers
// centred over a checkerboard with a dark texture around the picture and the
// zoom percentage in its lower-left corner, keeps the scroll range equal to
// the picture's size on screen, fits a new picture into the room the main
// window has, and tells the bars of zoom and visible-area changes. Printed,
// it draws only the picture, fitted to the page.
#pragma once

#include "document/win/DemoDoc.h"
#include "framework/win/AfxWin.h"

class CDibImage;
class CEffectPanelDlg;

class CDemoView : public CScrollView {
    DECLARE_DYNCREATE(CDemoView)
public:
    // Private messages: fit the new picture (0x401), progress in percent (0x402).
    enum { WM_FIT_NEW_PICTURE = 0x0401, WM_PROGRESS = 0x0402 };

    CDemoView();
    ~CDemoView() override;

    CDemoDoc* GetDocument() const { return static_cast<CDemoDoc*>(m_pDocument); }

    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // What the bars read and set, in view coordinates (client plus scroll).
    void GetVisibleRect(RECT* out) const;
    void GetCanvasRect(RECT* out) const;
    void GetBackgroundRect(RECT* out) const;
    void SetZoom(float zoom);
    float GetZoom() const;
    CDibImage* GetImage() const;
    void SetScrollPosition(int bar, int pos, BOOL redraw);
    // Framing of the selected floating layer; the stroke tool turns it off.
    void ShowLayerHighlight(BOOL on);
    BOOL IsLayerHighlightShown() const { return m_bLayerHighlight; }

    // The bars get the change code with this view's document.
    void NotifyFrame(int code);
    // Places the picture as the painting does, without painting.
    void CenterCanvas();
    // A new picture: fitted at zoom 1.0, the scroll position kept in
    // proportion, the window sized to the picture.
    void FitNewImage();
    // The picture fitted again whatever the zoom, scrolled to the top left.
    void FitFrameToImage();

    // Effect panels (DemoViewPanels.cpp). The document's panel id is the
    // panel wanted; the view makes its open panel follow it: builds the
    // panel of a new id over its client area, replaces one of another id,
    // and deletes it for id 0. An id that opens no panel leaves panel mode.
    void ShowEffectPanel(UINT id);
    // Ends the open panel's dialog with the result, then DestroyPanel.
    void ClosePanel(int result);
    // Deletes the open panel and redraws the document's views.
    void DestroyPanel();
    CEffectPanelDlg* GetPanel() const { return m_pPanel; }
    UINT GetPanelId() const { return m_nPanelId; }
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnFitNewPicture(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProgress(WPARAM wParam, LPARAM lParam);
    // DemoViewPanels.cpp: a panel's Cancel (wParam its window); its destruction.
    afx_msg LRESULT OnPanelCancel(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    // A panel covering the view takes the place of the picture.
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // Zoom and scroll range for the picture, then the frame's size; keeps
    // the scroll position in proportion unless it starts at the top left.
    void FitPicture(BOOL alwaysZoom, BOOL keepPosition);
    void SizeFrameToPicture(const CSize& display);
    void DrawOutside(CDC& dc, const RECT& visible, const RECT& picture);
    void DrawZoomText(CDC& dc, const CRect& client, float zoom);
    void PrintPicture(CDC& dc);

    CBitmap m_patternBitmap;
    CBrush m_patternBrush;
    BOOL m_bLayerHighlight = TRUE;

    // DemoViewPanels.cpp
    // After a resize: the open panel covers the new client area, or the
    // document's panel replaces it.
    void FollowPanelOnSize();
    // Builds the panel of the row; FALSE when none could be made.
    BOOL BuildPanel(UINT id);
    CEffectPanelDlg* m_pPanel = nullptr;  // owned
    UINT m_nPanelId = 0;
};
