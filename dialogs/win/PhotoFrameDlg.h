// CPhotoFrameDlg: "摄影展示框", frames the current photo, or every open
// photo, on a black mount with a title and a line of camera data, the two
// texts styled separately. It commits by itself, one undo step
// "摄影展示框" per photo.
#pragma once

#include "PhotoFramePreview.h"
#include "dialogs/PhotoFrameCaption.h"
#include "skin/win/ColorComboButton.h"
#include "skin/win/FontPreviewCombo.h"
#include "skin/win/NumberSpin.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/SkinStateCombo.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTDialog.h"
#include "skin/win/ZTGroupBox.h"

#include <memory>

class CDemoDoc;
class CDibImageJPG;

class CPhotoFrameDlg : public CZTDialog {
public:
    explicit CPhotoFrameDlg(CWnd* pParent = nullptr);

    void SetImage(CDibImage* picture) { m_picture = picture; }
    void SetExifInfo(CDibImageJPG* exif);
    void SetDocument(CDemoDoc* doc) { m_doc = doc; }

    BOOL OnInitDialog() override;
    // "应用到当前相片".
    void OnOK() override;

    CPhotoFramePreview& Preview() { return m_preview; }
    // The caption of the ticked fields (also for another photo's fields).
    CString BuildCaption(const CaptionFields& fields) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnTitleChanged();
    afx_msg void OnFontChanged();
    afx_msg LRESULT OnSpinChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTextColor();
    afx_msg void OnBoldItalic();
    afx_msg void OnUnderline();
    afx_msg void OnStrikeout();
    afx_msg void OnOutline();
    afx_msg void OnOutlineColor();
    afx_msg void OnShadow();
    afx_msg void OnShadowColor();
    afx_msg void OnFullBorder();
    afx_msg void OnSeparator();
    afx_msg void OnField();
    afx_msg void OnTarget();
    afx_msg void OnDefaults();
    afx_msg void OnApplyAll();
    DECLARE_MESSAGE_MAP()

private:
    bool TitleChosen() const { return m_target.GetCurSel() != 1; }
    FrameTextStyle& Chosen() { return TitleChosen() ? m_titleStyle : m_captionStyle; }
    FrameText ChosenText() const { return TitleChosen() ? FrameText::Title : FrameText::Caption; }
    void ResetStyles();
    void ShowChosen();
    // The chosen text's record into the preview, piece by piece.
    void PushFont();
    void PushStyle();
    void PushOutline();
    void PushShadow();
    void PushFill();
    void PushAlpha();
    // One photo framed into its document, the framed picture becoming the
    // layer's own (no copy of it); false when it could not be.
    bool Commit(CDemoDoc* doc, std::unique_ptr<CDibImage> framed);

    CDemoDoc* m_doc = nullptr;
    CDibImage* m_picture = nullptr;
    CaptionFields m_fields;
    CString m_caption;
    FrameTextStyle m_titleStyle, m_captionStyle;
    BOOL m_ready = TRUE;

    CPhotoFramePreview m_preview;
    CTransparentStatic m_labels[10];
    CZTGroupBox m_fieldGroup, m_styleGroup;
    CSkinCheckBox m_fullBorder, m_separator, m_fieldBoxes[CAPTION_FIELDS], m_outline, m_shadow;
    CSkinStateCombo m_target;
    CFontPreviewCombo m_font;
    CNumberSpin m_size, m_alpha, m_outlineWidth, m_shadowOffset;
    CColorComboButton m_textColor, m_outlineColor, m_shadowColor;
    CSkinButton m_bold, m_italic, m_underline, m_strikeout, m_defaults, m_ok, m_applyAll, m_cancel;
};
