// CDemoView: the window that shows one photo. It draws the document's layers
// centred over a checkerboard with a dark texture around the picture and the
// zoom percentage in its lower-left corner, keeps the scroll range equal to
// the picture's size on screen, fits a new picture into the room the main
// window has, and tells the bars of zoom and visible-area changes. Its mouse
// tools select, move and transform layers and draw selections shown as
// marching ants; a layer can be dragged onto another view. Printed, it draws
// only the picture, fitted to the page.
#pragma once

#include "document/win/DemoDoc.h"
#include "framework/win/AfxWin.h"
#include "MultiRectTracker.h"
#include "imagectrls/win/MatrixTracker.h"
#include "panels/win/EffectPanelView.h"
#include "sidebars/win/NavigableView.h"

#include <vector>

class CDibImage;
class CEffectPanelDlg;

class CDemoView : public CScrollView, public CEffectPanelView, public CNavigableView {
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

    // What the bars read and set, in view coordinates (client plus scroll);
    // while a panel is open, its preview answers.
    CDemoDoc* GetNavigatedDocument() const override { return GetDocument(); }
    void GetVisibleRect(RECT* out) const override;
    void GetCanvasRect(RECT* out) const override;
    void GetBackgroundRect(RECT* out) const override;
    void SetZoom(float zoom) override;
    float GetZoom() const override;
    CDibImage* GetImage() const override;
    void SetScrollPosition(int bar, int pos, BOOL redraw) override;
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
    // A panel accepted by its OK is no longer the open one from that moment
    // (input, saves and the bars reach the picture); it is deleted once its
    // handlers have returned, on the message its OK posted (0x0477).
    void ShowEffectPanel(UINT id);
    // Ends the open panel's dialog with the result, then DestroyPanel.
    void ClosePanel(int result);
    // Deletes the open panel and redraws the document's views.
    void DestroyPanel();
    // The open panel; null once it was accepted.
    CEffectPanelDlg* GetPanel() const { return m_pPanel; }
    CEffectPanelDlg* GetOpenPanel() const override { return m_pPanel; }
    UINT GetPanelId() const { return m_nPanelId; }
    // Undo and redo go to the open panel's own steps (DemoViewPanels.cpp).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnInitialUpdate() override;

    // Mouse tools (DemoViewTools.cpp, DemoViewSelection.cpp). The ants
    // timer and its period.
    enum { kAntsTimer = 1345, kAntsPeriod = 333 };
    // The shape path's points become the document's outline and the mask.
    void CommitShapeSelection(const POINT* path, int count);
    // The document's outline (and the border outline when inverted) dashed
    // white and black from the current phase, straight on the window.
    void DrawMarchingAnts(CDC* dc);
    CMatrixTracker& GetTracker() { return m_tracker; }

    // Layer drag and drop (DemoViewDragDrop.cpp). The registered format.
    static CLIPFORMAT LayerDragFormat();
    // A new block naming the document for a layer drag; the caller frees it.
    static HGLOBAL MakeLayerDragBlock(CDemoDoc* doc);
    // The open document a dropped block names, or null.
    static CDemoDoc* DocumentFromDragData(COleDataObject* data);
    // The drop source layer drags use; null puts back the default.
    static void SetLayerDropSource(COleDropSource* source);
    // The source's picture (its selected part) as a new layer of this
    // view's document with its top-left at the view point (x, y).
    void AddDroppedLayer(CDemoDoc* source, int x, int y);
    DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnFitNewPicture(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProgress(WPARAM wParam, LPARAM lParam);
    // DemoViewPanels.cpp: a panel's Cancel and OK (wParam its window); its
    // destruction.
    afx_msg LRESULT OnPanelCancel(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPanelEnded(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    // A panel covering the view takes the place of the picture.
    afx_msg void OnPaint();
    // DemoViewTools.cpp
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    // DemoViewDragDrop.cpp: the print layout with the flattened picture.
    afx_msg void OnFilePrintLayout();
    DECLARE_MESSAGE_MAP()

private:
    // Zoom and scroll range for the picture, then the frame's size; keeps
    // the scroll position in proportion unless it starts at the top left.
    void FitPicture(BOOL alwaysZoom, BOOL keepPosition);
    void SizeFrameToPicture(const CSize& display);
    void DrawOutside(CDC& dc, const RECT& visible, const RECT& picture);
    void DrawZoomText(CDC& dc, const CRect& client, float zoom);
    void PrintPicture(CDC& dc);

    // DemoViewTools.cpp
    bool InputBlocked() const;
    // The view point as a point of the background layer.
    POINT ToLayerPoint(POINT viewPoint) const;
    void PressLayerTool(UINT nFlags, CPoint viewPoint);
    void SelectRectangle(CPoint viewPoint);
    void AddLassoPoint(POINT layerPoint);
    // A mouse move with the left button held: the scroll, lasso and shape
    // drags (client point, view point, layer point).
    void DragTool(int tool, CPoint point, CPoint p, POINT c);
    void FinishLasso();
    void FinishShape();
    void DropSelection();
    void ShowToolCursor(int id);
    void DrawShapeOutline(CDC& dc);
    // DemoViewDragDrop.cpp: the arrow tool's drag of the whole picture;
    // the effect the drop took.
    DROPEFFECT DragDocument();

    CBitmap m_patternBitmap;
    CBrush m_patternBrush;
    BOOL m_bLayerHighlight = TRUE;

    // DemoViewPanels.cpp
    // After a resize: the open panel covers the new client area, or the
    // document's panel replaces it.
    void FollowPanelOnSize();
    // Builds the panel of the row; FALSE when none could be made.
    BOOL BuildPanel(UINT id);
    // Destroys the open panel's window, then deletes the panel.
    void DeletePanel();
    // An open panel that its OK accepted joins the ended ones.
    void EndAcceptedPanel();
    // Where the picture lay when a panel came to cover it: its size on the
    // screen and the scroll position.
    struct PictureUnderPanel {
        CSize display;
        CPoint scroll;
    };
    // The scroll sizes and position for the picture when no panel covers
    // the view; the position the user left when the size is as it was.
    void RestorePictureScroll(const CSize& display);
    CEffectPanelDlg* m_pPanel = nullptr;  // owned
    UINT m_nPanelId = 0;
    std::vector<CEffectPanelDlg*> m_endedPanels;  // owned; accepted, their windows hidden
    PictureUnderPanel m_underPanel;

    // Mouse tools
    CMatrixTracker m_tracker;
    CMultiRectTracker m_rectsTracker;  // dotted, handles outside; the view gives it no rectangles
    COleDropTarget m_dropTarget;
    POINT m_ptShapeStart = {};
    POINT m_ptShapeCurrent = {};
    BOOL m_bShapeDrag = FALSE;
    BOOL m_bLassoDrag = FALSE;
    BOOL m_bAspectLock = FALSE;
    int m_nAntsPhase = 0;
    CPoint m_scrollStart;  // scroll position plus client point at the press
};
