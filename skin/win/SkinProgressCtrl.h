// The progress bar of the bottom tool strip: a platform progress control
// underneath (range and position are passed on to it) painted from a frame
// picture with 4-pixel end caps and a fill picture that grows from the left,
// always ending with the picture's right end.
#pragma once

#include "framework/win/AfxCmnCtrl.h"

class CSkinProgressCtrl : public CProgressCtrl {
public:
    CSkinProgressCtrl();
    ~CSkinProgressCtrl() override;

    // Passed on only when a bound changes.
    void SetRange(int lower, int upper);
    // Nothing for the stored position; otherwise the platform control's
    // previous position.
    int SetPos(int pos);
    float GetFraction() const { return m_fraction; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    int m_upper = 100;
    int m_lower = 0;
    int m_pos = 0;
    float m_fraction = 0.0f;
};
