// COpacityDlg: the background layer's opacity in per cent, previewed on the
// layer's displayed opacity while the dialog is open; the opening command
// records the value after OK.
#pragma once

#include "LivePreview.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SliderEdit.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"

class COpacityDlg : public CZTDialog {
public:
    explicit COpacityDlg(CWnd* pParent = nullptr);

    void SetDocument(CDemoDoc* document);
    // False when the backup could not be made.
    bool SetImage(CDibImage* image) { return m_preview.SetImage(image); }

    int m_nOpacityPercent = 0;

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnValueChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ShowOpacity(BYTE opacity);

    CLivePreview m_preview;
    BYTE m_nOpenedOpacity = 255;
    wcSliderButton m_value;
    CTransparentStatic m_label, m_note;
    CSkinButton m_ok, m_cancel;
};
