// CCollageBoardDlg: "新建拼贴画板", the size, background colour and opacity
// of a new, empty collage board. It shows its template's texts; a size
// that is not a whole number from 1 to 30000, or too large for memory,
// is refused with a message and the dialog stays open.
#pragma once

#include "skin/win/ColorPickerButton.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SliderEdit.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"

class CCollageBoardDlg : public CZTDialog {
public:
    explicit CCollageBoardDlg(CWnd* pParent = nullptr);
    ~CCollageBoardDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The values read by OK; the defaults after Cancel.
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    COLORREF GetColor() const { return m_color; }
    int GetOpacity() const { return m_nOpacity; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CSkinButton m_ok, m_cancel;
    CEdit m_width;
    CTransparentStatic m_labels[6];
    CEdit m_height;
    wcSliderButton m_opacity;
    CColorPickerButton m_colour;
    int m_nWidth = 800;
    int m_nHeight = 600;
    int m_nOpacity = 0;
    COLORREF m_color = RGB(255, 255, 255);
};
