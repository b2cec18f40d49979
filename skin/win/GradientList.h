// The grid of the user's gradient presets in the custom gradient dialog:
// 40 x 40 swatches on a 44-pixel pitch, scrolled vertically, read from the
// per-user presets file when made. A click on a swatch selects it and posts
// 0x0478 (control id, address of the 1-based selected index) to the parent.
// Presets are added, deleted and replaced by the shipped defaults in memory;
// the dialog writes them back.
#pragma once

#include "ControlMemoryDC.h"

#include "skin/GradientListLayout.h"
#include "skin/GradientPresets.h"

#include "framework/win/AfxCtrl.h"

constexpr UINT WM_GRADIENT_PRESET_CHOSEN = 0x0478;

class CGradientList : public CStatic {
    DECLARE_DYNAMIC(CGradientList)
public:
    CGradientList();
    ~CGradientList() override;

    // Appends and selects a preset and scrolls to it; false when the list is full.
    bool AddPreset(COLORREF start, COLORREF end, int direction);
    // Removes the preset of a 1-based index; other indices are ignored.
    void DeletePreset(int index);
    // The shipped defaults instead of the presets; preset 11 is selected and
    // reported when there are at least eleven, else nothing is selected.
    void RestoreDefaults();
    void ClearSelection(int index);

    int GetCount() const { return int(m_presets.size()); }
    // Preset fields by 0-based index; black and 0 outside the list.
    COLORREF GetStartColor(int i) const { return Preset(i).start; }
    COLORREF GetEndColor(int i) const { return Preset(i).end; }
    int GetDirection(int i) const { return Preset(i).direction; }
    const std::vector<GradientPreset>& GetPresets() const { return m_presets; }
    // The 1-based selected index, 0 when nothing is selected.
    int GetSelection() const { return m_selected ? m_selIndex : 0; }
    int GetScrollPosition() const { return m_scroll; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    GradientPreset Preset(int i) const;
    GradientListLayout Layout() const;
    void Select(int index);
    void ScrollTo(int position);
    void Report();

    std::vector<GradientPreset> m_presets;
    CControlMemoryDC m_memory;
    int m_scroll = 0;
    bool m_selected = false;
    int32_t m_selIndex = 0;  // its address goes to the parent with 0x0478
};
