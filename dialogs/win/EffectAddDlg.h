// CEffectAddDlg: "图像透明叠加", the choice of a second picture (an open
// photo or a file) to lay over the current photo, the blend mode, how the
// two are brought to one size and, for transparent blending, the weight of
// each. It only collects; the document's command composes.
#pragma once

#include "skin/win/ImageComboBox.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinStateCombo.h"
#include "skin/win/SliderEdit.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"
#include "skin/win/ZTGroupBox.h"

#include <memory>
#include <vector>

class CDibImage;

class CEffectAddDlg : public CZTDialog {
public:
    explicit CEffectAddDlg(CWnd* pParent = nullptr);
    ~CEffectAddDlg() override;

    // The current photo: it decides only which picture is offered first.
    void SetImage(CDibImage* target) { m_target = target; }

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The chosen picture when it was loaded from disk, handed over so that
    // it outlives the dialog until the command has composed; else null.
    std::unique_ptr<CDibImage> TakeLoadedPicture();

    // The results, after IDOK.
    CDibImage* m_pPicture = nullptr;
    int m_nSizeMode = 1;
    int m_nMode = 0;
    int m_nPhotoAlpha = 127;
    int m_nOverlayAlpha = 127;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPictureChanged();
    afx_msg void OnModeChanged();
    DECLARE_MESSAGE_MAP()

private:
    // The open prompt; a loaded picture is listed before the last item and
    // chosen. False when the prompt was cancelled.
    bool LoadPicture();

    CDibImage* m_target = nullptr;
    std::vector<std::unique_ptr<CDibImage>> m_loaded;
    int m_previous = 0;
    int m_photoWeight = 50;
    int m_overlayWeight = 50;

    CTransparentStatic m_labels[5];
    CZTGroupBox m_weightGroup;
    CImageComboBox m_pictures;
    CSkinStateCombo m_modes, m_sizes;
    wcSliderButton m_photo, m_overlay;
    CSkinButton m_ok, m_cancel;
};
