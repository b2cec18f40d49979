// A drop-down list of colour swatches whose last entry, the custom one,
// opens the colour dialog and puts the chosen colour just above itself. Each
// change of selection is posted to the parent as message 0x29B5 (control
// id, colour). The closed box is painted by the control: frame, swatch and
// the arrow box from the five-frame strips.
#pragma once

#include "ComboClosedBox.h"
#include "ControlMemoryDC.h"

#include <memory>
#include <vector>

class CDibImage;

constexpr UINT WM_COLORCOMBO_SELECTED = 0x29B5;

class CColorComboBox : public CComboBox {
    DECLARE_DYNAMIC(CColorComboBox)
public:
    CColorComboBox();
    ~CColorComboBox() override;

    void AddColor(COLORREF color);
    // The colour of the selection; black when nothing is selected.
    COLORREF GetSelColor() const;
    COLORREF GetLastChosenColor() const { return m_lastChosen; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSelChange();
    afx_msg void OnSetFocusReflect();
    DECLARE_MESSAGE_MAP()

private:
    void Repaint() { Invalidate(FALSE); }
    bool IsSelection(int index) const { return index >= 0 && index < int(m_colors.size()); }

    CControlMemoryDC m_memory;
    bool m_hover = false;
    int m_lastReal = 0;
    std::unique_ptr<CDibImage> m_background, m_arrow;
    COLORREF m_lastChosen = 0;
    std::vector<COLORREF> m_colors;
};
