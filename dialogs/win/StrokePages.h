// The stroke tool's two pages: an activate box over a group of value
// controls (the width or distance, a colour, an opacity and, on the shadow
// page, the angle dial); every change asks the tool for a new preview.
// One skeleton serves both pages, each a row of ids, keys and places.
#pragma once

#include "framework/win/AfxDialog.h"
#include "skin/win/AngleSliderCtrl.h"
#include "skin/win/ColorComboButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/SliderEdit.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTGroupBox.h"

#include <memory>

class CDibImage;
class CStrokeToolDlg;

struct StrokePageRow;

class CStrokePageDlg : public CDialog {
public:
    CStrokePageDlg(const StrokePageRow& row, CStrokeToolDlg* tool);
    ~CStrokePageDlg() override;

    // Sets the live flag and runs the request.
    void EnableLivePreview(BOOL on);
    // On: the activate box ticked without a notice; off: the values disabled.
    void SetActive(BOOL on);
    // Asks the tool for a preview while the page's effect is wanted, or
    // once more to take a shown effect off.
    void RequestPreview();

    bool IsActivated() const { return m_activate.GetCheck() != 0; }
    CString GetValueText() const;
    COLORREF GetColor() const { return m_colour.GetColor(); }
    int GetOpacity() const { return m_opacity.GetValue(); }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void EnableValues(BOOL on);
    afx_msg void OnActivateClicked();
    afx_msg void OnValueChanged();
    afx_msg LRESULT OnOpacityChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    const StrokePageRow& m_row;
    CStrokeToolDlg* m_tool;
    std::unique_ptr<CDibImage> m_background;
    CSkinCheckBox m_activate;
    CZTGroupBox m_group;
    CTransparentStatic m_labels[5];
    CEdit m_value;
    CColorComboButton m_colour;
    wcSliderButton m_opacity;
    COLORREF m_remembered;
    bool m_live = false, m_shown = false;
};

class CStrokeDlg : public CStrokePageDlg {
public:
    explicit CStrokeDlg(CStrokeToolDlg* tool = nullptr);
};

class CStrShadowDlg : public CStrokePageDlg {
public:
    explicit CStrShadowDlg(CStrokeToolDlg* tool = nullptr);

    // Degrees counter-clockwise from east.
    int GetAngle() const { return m_angle.GetAngle(0); }
    CAngleSliderCtrl& GetDial() { return m_angle; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void EnableValues(BOOL on) override;
    afx_msg LRESULT OnAngleReleased(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CAngleSliderCtrl m_angle;
};
