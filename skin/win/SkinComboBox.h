// The skinned drop-list combo box: the platform's combo box with a grey or
// blue border and an arrow box from the strip pictures painted over it after
// every paint; hover shows once StartHoverTimer runs the 10 ms cursor poll.
// In one-item mode a press on a box holding exactly one item tells the
// parent CBN_SELCHANGE instead of dropping the list. Base of the picture
// combo boxes.
#pragma once

#include "skin/ComboLooks.h"

#include "framework/win/AfxCtrl.h"

class CSkinComboBox : public CComboBox {
    DECLARE_DYNAMIC(CSkinComboBox)
public:
    CSkinComboBox();
    ~CSkinComboBox() override;

    void StartHoverTimer();
    // The frame in a state (kComboNormal, kComboHover, kComboDropped).
    void DrawFrame(int state);

    int m_nOneItemNotify = 0;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void PaintSequence();

    CComboHover m_hover;
};
