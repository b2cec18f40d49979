// CHistoryPanel and CHistoryList: the information page's undo history, a
// titled frame with the list of the active document's operations, oldest
// first and the current one highlighted. A click undoes or redoes one step
// at a time until the clicked record is current; the arrow keys run the
// undo and redo commands.
#pragma once

#include "PaintedPanel.h"

class CDemoDoc;
class CSkinScrollWnd;

class CHistoryList : public CPaintedPanel {
public:
    void SetDocument(CDemoDoc* doc);
    CDemoDoc* GetDocument() const { return m_pDoc; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PaintPanel(CDC& dc, const CRect& client) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) {}
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

private:
    int RowAt(CPoint client) const;
    void ScrollTo(int pos);
    void HideScrollBar();

    CDemoDoc* m_pDoc = nullptr;
    bool m_pressed = false;
    int m_pressedRow = -1;
};

class CHistoryPanel : public CPaintedPanel {
public:
    ~CHistoryPanel() override;
    void SetDocument(CDemoDoc* doc);
    CHistoryList& List() { return m_list; }

protected:
    void PaintPanel(CDC& dc, const CRect& client) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    // Presses on the title strip do nothing.
    afx_msg void OnLButtonDown(UINT, CPoint) {}
    afx_msg void OnLButtonUp(UINT, CPoint) {}
    afx_msg void OnLButtonDblClk(UINT, CPoint) {}
    DECLARE_MESSAGE_MAP()

private:
    CDemoDoc* m_pDoc = nullptr;
    CHistoryList m_list;
    CSkinScrollWnd* m_pScrollFrame = nullptr;
    CBitmap m_scrollBitmap;
};
