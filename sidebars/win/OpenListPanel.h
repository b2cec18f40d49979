// COpenListPanel: the picture pool in the bottom bar: one thumbnail cell per
// open document in the order they were opened, the active one highlighted. A
// click activates the document's window, a double click maximises or
// restores it, and a press held 100 ms drags the document onto a photo
// window, where it becomes a layer. The press remembers the document by its
// serial number, looked up again when the hold's timer fires.
#pragma once

#include "PaintedPanel.h"
#include "ThumbnailCopies.h"

class CDemoDoc;
class COleDropSource;

class COpenListPanel : public CPaintedPanel {
public:
    static constexpr UINT_PTR kHoldTimer = 6688;
    static constexpr UINT kHoldMilliseconds = 100;

    // The scroll range for the documents and a repaint.
    void Refresh();
    // The drag's drop source; null for the system's (tests answer in its place).
    void SetDropSource(COleDropSource* source) { m_pDropSource = source; }
    // For inspection: the serial of the pressed document, 0 for none.
    UINT64 GetPressedSerial() const { return m_pressedSerial; }

protected:
    void PaintPanel(CDC& dc, const CRect& client) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CDemoDoc* DocumentAt(CPoint client) const;
    // The document's frame window (the view's parent, or the parent of the
    // skin frame the view sits in), null without a view.
    static CWnd* FrameOf(CDemoDoc* doc);
    void Activate(CPoint client);
    void StopHold();
    void ScrollTo(int pos);

    CPoint m_press;
    UINT64 m_pressedSerial = 0;
    COleDropSource* m_pDropSource = nullptr;
    CThumbnailCopies m_thumbnails;
};
