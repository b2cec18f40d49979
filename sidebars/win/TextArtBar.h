// CTextArtBar: the text-art mode's left-bar page, the editor of a document's
// text layers. Confirming adds a text layer with the page's settings, or,
// while a text layer of the document is selected, replaces that layer's text
// as one undo step; no control acts on the document by itself.
#pragma once

#include "SideBarDlg.h"
#include "imagectrls/win/EffectPreviewWnd.h"
#include "sidebars/TextArtRules.h"
#include "skin/win/ColorPickerButton.h"
#include "skin/win/FontPreviewCombo.h"
#include "skin/win/GradientComboBox.h"
#include "skin/win/NumberSpin.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/SliderEdit.h"
#include "skin/win/TransparentStatic.h"

#include "framework/win/AfxGdi.h"

class CDibImage;
class CSkinScrollWnd;
class CTextLayer;

class CTextArtBar : public CSideBarDlg {
public:
    enum { IDD = 387 };

    explicit CTextArtBar(CWnd* pParent = nullptr);
    ~CTextArtBar() override;

    CRect Place(int left, int top, int right, int bottom) override;
    void OnDocUpdate(unsigned nCode, CDemoDoc* pDoc) override;
    void OnShow() override {}
    void Reset() override;
    BOOL OnInitDialog() override;
    // Applies the text: adds a text layer or replaces the edited one.
    void OnOK() override;
    void OnCancel() override {}

    void LoadFromLayer(CTextLayer* layer);
    void OnBrowseTexture();

    CDemoDoc* GetDocument() const { return m_pDoc; }
    CTextLayer* GetLayer() const { return m_pLayer; }
    const CString& GetTexturePath() const { return m_strTexturePath; }
    CEdit& TextBox() { return m_text; }
    // What the controls show, as the rules see them.
    textart::Controls ReadControls() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnAlign(UINT nID);
    afx_msg void OnDirection(UINT nID);
    afx_msg void OnFill(UINT nID);
    afx_msg void OnOutlineOrShadow();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void WriteControls(const textart::Controls& controls);
    void ApplyEnabling();
    void ChooseFill(textart::Fill fill);
    void SetEditing(CTextLayer* layer);
    // The held layer while it is still in the held document's stack.
    CTextLayer* LiveLayer() const;
    void HoldTexture(const CString& path);
    void ReleaseTexture();
    void ShowTexture();

    CEdit m_text;
    CTransparentStatic m_labels[6];
    CSkinButton m_confirm;
    CSkinButton m_bold, m_italic, m_underline, m_strikeout;
    CSkinButton m_left, m_centre, m_right;
    CSkinButton m_vertical, m_horizontal;
    CSkinButton m_browse;
    CSkinCheckBox m_solid, m_gradient, m_picture;
    CSkinCheckBox m_shadow, m_outline;
    CNumberSpin m_size;
    CNumberSpin m_outlineWidth;
    CNumberSpin m_shadowOffset;
    wcSliderButton m_opacity;
    CFontPreviewCombo m_font;
    CEffectPreviewWnd m_preview;
    CColorPickerButton m_solidColor, m_outlineColor, m_shadowColor;
    CGradientComboBox m_gradientBox;
    CDemoDoc* m_pDoc = nullptr;
    CTextLayer* m_pLayer = nullptr;
    CString m_strTexturePath;
    CDibImage* m_pTexture = nullptr;
    CSkinScrollWnd* m_pScrollSkin = nullptr;
    CBitmap m_skinBitmap;
};
