// CDocumentLayoutDlg: "证件排版", copies of one or two photos laid out on a
// photo-print sheet in one of eleven styles, opened as a new document. It
// works on its own copies of the photos; no document is changed.
#pragma once

#include "LayoutChoiceWnd.h"
#include "LayoutSheetWnd.h"
#include "skin/win/BalloonTip.h"
#include "skin/win/ImageComboBox.h"
#include "skin/win/NumberSpin.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/SkinStateCombo.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"

#include <memory>
#include <vector>

class CDibImage;

class CDocumentLayoutDlg : public CZTDialog {
public:
    explicit CDocumentLayoutDlg(CWnd* pParent = nullptr);
    ~CDocumentLayoutDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;

    CLayoutSheetWnd& GetSheet() { return m_sheet; }
    CImageComboBox& GetPhotoList(int photo) { return photo == 2 ? m_photo2List : m_photo1List; }
    CDibImage* GetWorkingCopy(int photo) const { return photo == 2 ? m_pWork2 : m_pWork1; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPhoto1Changed();
    afx_msg void OnPhoto2Changed();
    afx_msg void OnLayoutStyleChanged();
    afx_msg void OnRemovePhoto1();
    afx_msg void OnRemovePhoto2();
    afx_msg void OnCropPhoto1();
    afx_msg void OnCropPhoto2();
    afx_msg void OnCutLinesClicked();
    afx_msg void OnAutoCrop();
    afx_msg void OnAutoStretch();
    afx_msg LRESULT OnResolutionChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // One photo's list, working copy and buttons.
    struct PhotoSlot {
        CImageComboBox& list;
        CDibImage* work;
        CSkinButton& crop;
        CSkinButton& remove;
        void (CLayoutChoiceWnd::*showChoice)(CDibImage*);
        void (CLayoutSheetWnd::*showSheet)(CDibImage*);
    };
    PhotoSlot Slot(int photo);
    void FillPhotoList(CImageComboBox& list);
    void ChoosePhoto(int photo);
    void ShowPhoto(int photo, bool shown);
    void CropPhoto(int photo);
    bool AddPhotoFromFile(CImageComboBox& list, int index);

    CSkinButton m_remove2, m_remove1, m_crop2, m_crop1;
    CSkinCheckBox m_autoCrop, m_autoStretch;
    CSkinButton m_ok, m_cancel;
    CTransparentStatic m_labels[6];
    CLayoutChoiceWnd m_choice;
    CLayoutSheetWnd m_sheet;
    CSkinStateCombo m_styles;
    CNumberSpin m_resolution;
    CSkinCheckBox m_cutLines;
    CImageComboBox m_photo2List, m_photo1List;
    std::unique_ptr<CDibImage> m_pDivider;
    CDibImage* m_pWork1;
    CDibImage* m_pWork2;
    CBalloonTip m_tips;
    // Pictures loaded from files into the photo lists.
    std::vector<std::unique_ptr<CDibImage>> m_filePictures;
};
