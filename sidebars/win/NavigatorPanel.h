// CNavigatorPanel: the information page's bottom panel: a thumbnail of the
// active view's picture with a red frame around the part the view shows;
// a drag that begins on it scrolls the view. A strip below shows the picture's size
// and zoom or, after a click on it, the document's pixel readout. The view
// is read through CNavigableView and asked again at every paint, so no
// picture it may free is kept.
#pragma once

#include "PaintedPanel.h"
#include "ThumbnailCopies.h"
#include "sidebars/InfoPageRules.h"
#include "skin/win/HoverTracking.h"

class CDemoDoc;
class CNavigableView;

class CNavigatorPanel : public CPaintedPanel {
public:
    void SetDocument(CDemoDoc* doc);
    CDemoDoc* GetDocument() const { return m_pDoc; }
    void RefreshInfo();
    void MoveVisibleTo(int x, int y);

    // For inspection.
    const NavigatorMap& GetMap() const { return m_map; }
    BOOL IsReadoutMode() const { return m_readout; }
    bool IsDragging() const { return m_dragging; }
    CRect InfoStripRect() const;
    // The strip's text: the pixel readout, or the size and zoom.
    CString InfoText() const;

protected:
    void PaintPanel(CDC& dc, const CRect& client) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

private:
    // The active view when it shows this panel's document, else null.
    CNavigableView* View() const;
    void Map();
    void Forget();
    void EndDrag();

    CDemoDoc* m_pDoc = nullptr;
    NavigatorMap m_map;
    float m_zoom = 1.0f;
    DrawnButton m_close, m_info;
    BOOL m_readout = FALSE;
    bool m_dragging = false;
    CHoverTracker m_hover;
    CThumbnailCopies m_thumbnails;
};
