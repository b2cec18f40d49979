// A button drawn from three bitmaps: normal, hot (under the mouse or
// focused, with an optional one-pixel outline) and pressed. It holds the
// mouse while it is hovered; the click is the system button's.
#pragma once

#include "skin/StateButtonTracker.h"

#include "framework/win/AfxCtrl.h"

class CBitmapStateButton : public CButton {
public:
    // The button owns the three bitmaps from here on.
    void SetBitmaps(HBITMAP normal, HBITMAP hot, HBITMAP pressed);
    void SetBorder(BOOL on, COLORREF colour);
    int GetState() const { return m_tracker.State(); }

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    void Apply(const StateButtonEffects& effects);

    StateButtonTracker m_tracker;
    CBitmap m_bitmaps[3];
    bool m_bBorder = false;
    CPen m_borderPen;
};
