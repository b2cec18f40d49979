// The skinned drop-list combo box: the platform's combo box with a grey or
// blue border and an arrow box from the strip pictures painted over it after
// every paint; hover shows once FollowHover asks for it.
// In one-item mode a press on a box holding exactly one item tells the
// parent CBN_SELCHANGE instead of dropping the list. Base of the picture
// combo boxes.
#pragma once

#include "skin/ComboLooks.h"
#include "skin/win/ArrowBoxPaint.h"

#include "framework/win/AfxCtrl.h"

class CSkinComboBox : public CComboBox {
    DECLARE_DYNAMIC(CSkinComboBox)
public:
    CSkinComboBox();
    ~CSkinComboBox() override;

    void FollowHover() { m_bFollowHover = true; }
    // The frame in a state (kComboNormal, kComboHover, kComboDropped).
    void DrawFrame(int state);

    int m_nOneItemNotify = 0;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void PaintSequence();

    CComboHover m_hover;
    CComboHoverPoll m_poll{2};
    bool m_bFollowHover = false;
};
