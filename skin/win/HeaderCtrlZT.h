// The report list's column header painted from bitmap resources 422-433:
// each title drawn from a left edge, a stretched middle and a right edge in
// the normal, disabled, hot (mouse over the title, away from the dividers)
// or hot-and-pressed look, with its text centred in a 12-pixel font.
#pragma once

#include "framework/win/AfxCmnCtrl.h"

class CHeaderCtrlZT : public CHeaderCtrl {
public:
    CHeaderCtrlZT();

    // For inspection: the title under the mouse (-1 none) and the press.
    int GetHotItem() const { return m_hotItem; }
    bool IsPressed() const { return m_pressed; }

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    int m_hotItem = -1;
    bool m_pressed = false;
};
