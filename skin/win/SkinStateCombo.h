// The text drop-list combo box of the dialogs and side bars: the platform's
// combo box with its items drawn centred (or left-aligned) in the skin's
// colours and the state-image arrow box painted over it after every paint;
// hover follows a 1 ms cursor poll started by any mouse movement.
#pragma once

#include "ArrowBoxPaint.h"

#include "framework/win/AfxCtrl.h"

class CSkinStateCombo : public CComboBox {
    DECLARE_DYNAMIC(CSkinStateCombo)
public:
    CSkinStateCombo();
    ~CSkinStateCombo() override;

    void SetLeftAlign(BOOL bLeft) { m_bLeftAlign = bLeft; }
    void DrawFrame(int state);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void PaintSequence();

    CComboHover m_hover;
    CComboHoverPoll m_poll{2};
    CStateArrowImages m_images;
    BOOL m_bLeftAlign = FALSE;
};

// A text item of the state-image combo boxes: white on blue when selected,
// black on white, or grey on light grey when dimmed; centred or 3 pixels
// from the left edge.
void DrawComboTextItem(CComboBox& combo, LPDRAWITEMSTRUCT dis, bool dimmed, bool leftAlign);

// The state-image combo boxes' item heights: selection field 14, items 16.
void SetStateComboItemHeights(CComboBox& combo);
