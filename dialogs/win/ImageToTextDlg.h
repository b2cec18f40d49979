// CImageToTextDlg: turns the photo into a picture made of characters (the
// characters to draw with, the block one stands for) and saves it as a text
// file, which then opens with the system's handler. The photo is unchanged.
#pragma once

#include "dialogs/EditCoupling.h"
#include "effects/EffectProcessor.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinSliderCtrl.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"

class LinkShell;

class CImageToTextDlg : public CZTDialog {
public:
    explicit CImageToTextDlg(CWnd* pParent = nullptr);

    void SetImage(CDibImage* image) { m_pImage = image; }
    // Opens the written file; the system's shell when none is set.
    void SetShell(LinkShell* shell) { m_pShell = shell; }

    CSkinSliderCtrl& GetSlider(int i) { return m_sliders[i]; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSliderReleased(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEditChange(UINT nID);
    afx_msg void OnEditLeft(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    EditCoupling m_coupling;
    CEffectProcessor m_processor;
    CDibImage* m_pImage = nullptr;
    LinkShell* m_pShell = nullptr;
    CSkinSliderCtrl m_sliders[2];
    CTransparentStatic m_labels[3];
    CSkinButton m_ok, m_cancel;
};

// Writes the character picture's lines ended by carriage return and line
// feed; false, with no file left behind, when it cannot be written whole.
bool WriteCharacterPicture(const CString& path, const std::string& text);
