// The icon grid of the darkroom bars: effect icons (two frames side by
// side, normal and hovered) bound to menu command ids in a scrolling grid,
// each with its name written under its picture and shown as its tip.
// A click posts the item's command id; holding the pointer near the top or
// bottom edge scrolls the grid while its moves come to the grid.
#pragma once

#include "KeptCanvas.h"
#include "imagectrls/IconGridLayout.h"

#include "framework/win/AfxCmnCtrl.h"
#include "framework/win/AfxWin.h"

#include <map>
#include <vector>

class CThumbListPanel : public CWnd {
public:
    enum : UINT { WM_ICON_CHOSEN = 2900 };  // (control id, command id), posted
    enum : UINT_PTR { kTimerUp = 146, kTimerDown = 144 };

    CThumbListPanel() = default;
    ~CThumbListPanel() override;

    // Nothing when the path is already present.
    void AddItem(int commandId, const CString& iconPath, const CString& name = CString());
    int GetItemCount() const { return int(m_paths.size()); }
    const CString& GetItemName(int i) const { return m_names[size_t(i)]; }
    // The lines item i's name is written in under its picture, each as wide
    // as the cell allows at the grid's font.
    std::vector<CString> GetCaptionLines(int i);
    // The hovered item's name, as the tip shows it.
    CString GetTipText();
    const CString& GetHoveredPath() const { return m_hovered; }
    const IconGridLayout& GetLayout() const { return m_layout; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

private:
    void LayOut(const CRect& client);
    int IndexAt(CPoint client) const;
    void ScrollBy(int delta);
    void StopEdgeScroll();
    HFONT CaptionFont();
    void DrawCaption(CDC& dc, int i, const CRect& cell);

    struct Entry {
        int commandId;
        int index;
    };
    std::vector<CString> m_paths;
    std::vector<CString> m_names;
    std::map<CString, Entry> m_entries;
    IconGridLayout m_layout;
    bool m_laidOut = false;
    CKeptCanvas m_canvas;
    int m_pressed = -1;
    bool m_pressFlag = false;
    CString m_hovered;
    CToolTipCtrl m_tips;
};
