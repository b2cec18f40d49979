// CLayerListPanel: the layer page's list of the active document's layers,
// top-most first, each row with a thumbnail, a visibility eye and a caption.
// A click selects a floating layer (and flips its visibility on the eye), a
// drag moves it above or below another one, Delete deletes it; the page is
// sent 0x04A0 with a chosen layer. It edits only through the layer stack.
#pragma once

#include "PaintedPanel.h"
#include "ThumbnailCopies.h"
#include "sidebars/LayerPageRules.h"

class CDemoDoc;
class CLayer;

class CLayerListPanel : public CPaintedPanel {
public:
    // Sent to the page: wParam the panel's id, lParam the chosen layer.
    enum { WM_LAYER_CHOSEN = 0x04A0 };

    void SetDocument(CDemoDoc* doc);
    CDemoDoc* GetDocument() const { return m_pDoc; }
    // The stack's selected index, -1 without a document.
    int GetSelectedIndex() const;
    // The top-most selected layer's opacity in percent (clamped): shown only,
    // or committed with an undo step when it differs from the committed one.
    // TRUE when a step was recorded.
    BOOL SetSelectedOpacity(int percent, BOOL record);
    // The top-most selected layer's committed opacity byte, 0 without one.
    int GetSelectedOpacity() const;
    // Content coordinates: client plus the scroll position.
    int LayerAtPoint(CPoint content, int* upperHalf) const;
    int RowFromY(CPoint content) const;
    // For inspection: the press, drag and release under way.
    const LayerDragGesture& Gesture() const { return m_gesture; }

protected:
    void PaintPanel(CDC& dc, const CRect& client) override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The layer under a client point; -1 outside the client area.
    int HitLayer(CPoint client, int* upperHalf) const;
    CPoint ToContent(CPoint client) const;
    void PaintRow(CDC& dc, CLayer* layer, int index, const CRect& row);
    void ScrollTo(int pos);
    void TellPage(int index);
    void RedrawViews();

    CDemoDoc* m_pDoc = nullptr;
    LayerDragGesture m_gesture;
    CPoint m_dropPoint;
    CThumbnailCopies m_thumbnails;
};
