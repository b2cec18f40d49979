// A drop-down list of two-colour gradients, each painted left to right;
// the last entry, the custom one, opens the custom gradient dialog and puts
// the gradient made there just above itself (later ones replace it once the
// list holds ten items). The owner reads the selected gradient through the
// getters; with nothing selected they give the remembered selection's
// gradient, or the first preset's.
#pragma once

#include "ComboClosedBox.h"
#include "ControlMemoryDC.h"

#include "skin/GradientPresets.h"

#include <vector>

class CGradientComboBox : public CComboBox {
    DECLARE_DYNAMIC(CGradientComboBox)
public:
    CGradientComboBox();
    ~CGradientComboBox() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int AddGradient(COLORREF start, COLORREF end, int direction);
    // Inserts at the index clamped to the list; appends to an empty list.
    void InsertGradient(int index, COLORREF start, COLORREF end, int direction);
    void SetGradient(int index, COLORREF start, COLORREF end, int direction);
    // Selects and remembers an index before the custom entry; -1 clears the
    // selection without being remembered; other indices change nothing.
    int SetCurSel(int index);
    COLORREF GetSelStartColor() const { return SelectedEntry().start; }
    COLORREF GetSelEndColor() const { return SelectedEntry().end; }
    int GetSelGradientType() const { return SelectedEntry().direction; }
    BOOL EnableCombo(BOOL enable);
    int GetRememberedSelection() const { return m_remembered; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    void PreSubclassWindow() override;
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSelEndOk();
    afx_msg void OnSelEndCancel() { Invalidate(FALSE); }
    DECLARE_MESSAGE_MAP()

private:
    void Fill(int presets);
    bool IsEntry(int index) const { return index >= 0 && index < int(m_entries.size()); }
    GradientPreset SelectedEntry() const;

    CControlMemoryDC m_memory;
    std::vector<GradientPreset> m_entries;
    int m_remembered = 0;
    bool m_hover = false;
    bool m_creating = false;  // Create fills its own shorter list
};
