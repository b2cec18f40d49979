// The ordinary label of the skinned windows: its text drawn in a chosen
// colour over what the parent draws under it. A new text makes the parent
// repaint under the label first, so old and new text never overlap.
#pragma once

#include "framework/win/AfxCtrl.h"

class CTransparentStatic : public CStatic {
public:
    CTransparentStatic() : m_colour(::GetSysColor(COLOR_WINDOWTEXT)) {}

    void SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_colour; }

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnPaint();
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_colour;
};
