// CCombineDlg: a new picture's red, green and blue channels, and optionally
// its alpha, each taken from a channel of an open photo; its command builds
// the picture after OK.
#pragma once

#include "skin/win/ImageComboBox.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinStateCombo.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"

class CCombineDlg : public CZTDialog {
public:
    explicit CCombineDlg(CWnd* pParent = nullptr);

    // Red, green, blue and alpha rows: the chosen document's picture (none
    // for the alpha list's first entry) and channel (0 grey, 1 red, 2 green,
    // 3 blue).
    CDibImage* m_pSources[4] = {};
    int m_nChannels[4] = {};
    int m_nColorSpace = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CImageComboBox m_documents[4];
    CSkinStateCombo m_channels[4];
    CTransparentStatic m_labels[5];
    CSkinButton m_ok, m_cancel;
};
