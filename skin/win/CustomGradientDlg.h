// The custom gradient dialog (template 415): start and end colour buttons,
// four direction radios, a reverse check box, a colour bar and a preview
// box, and the user's presets with Save, Delete and Default. The caller sets
// the gradient before DoModal and reads it after IDOK; the presets go back
// to the user's file whether the dialog ends with OK or Cancel. The top 25
// pixels of the client area drag the dialog.
#pragma once

#include "ColorPickerButton.h"
#include "GradientList.h"
#include "SkinButton.h"
#include "SkinCheckBox.h"
#include "TransparentStatic.h"
#include "ZTDialog.h"

class CCustomGradientDlg : public CZTDialog {
public:
    explicit CCustomGradientDlg(CWnd* pParent = nullptr);
    ~CCustomGradientDlg() override;

    COLORREF m_start = 0x00CC99;
    COLORREF m_end = 0x1C7841;
    int m_direction = 3;

    const CGradientList& GetPresetList() const { return m_presets; }

    // The colour bar and the preview box, client pixels.
    static const CRect kColorBar, kPreview;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnPaint();
    afx_msg void OnStartColor();
    afx_msg void OnEndColor();
    afx_msg void OnReverse();
    afx_msg void OnDirection(UINT id);
    afx_msg void OnSavePreset();
    afx_msg void OnDeletePreset();
    afx_msg void OnDefaults();
    afx_msg LRESULT OnPresetChosen(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void ShowDirection();
    void RepaintGradient(bool bar);
    void WritePresets();

    CSkinCheckBox m_dirTopRight, m_dirTopLeft, m_dirTopDown;
    CTransparentStatic m_labelDirection, m_labelCustom, m_labelPresets, m_labelPreview;
    CSkinButton m_cancel, m_ok, m_defaults, m_delete, m_save;
    CSkinCheckBox m_reverse, m_dirLeftRight;
    CColorPickerButton m_endButton, m_startButton;
    CGradientList m_presets;
    CPoint m_dragFrom;
    bool m_dragging = false;
};
