// CStrokeToolDlg: outlines and shadows the opaque shape of the selected
// floating image layer. The two pages' settings are previewed on the layer's
// display picture (restored from a copy before every preview); OK draws
// them at full resolution into a copy of the layer's picture as one undo
// step, Cancel gives the display picture back untouched.
#pragma once

#include "StrokePages.h"
#include "dialogs/StrokeRules.h"
#include "skin/win/SkinButton.h"
#include "skin/win/ZTDialog.h"

#include <memory>

class CDemoDoc;
class CImageLayer;
class CMainFrameLink;

class CStrokeToolDlg : public CZTDialog {
public:
    explicit CStrokeToolDlg(CWnd* pParent = nullptr);
    ~CStrokeToolDlg() override;

    // Keeps the selected image layer, its display picture and a copy of it;
    // false when the layer has no display picture or the copy could not be
    // made (the tool then does not open).
    bool SetDocument(CDemoDoc* document);
    // 1 shows the stroke page first, 0 the shadow page.
    void SetMode(int mode) { m_mode = mode; }
    void UpdatePreview();

    CStrokeDlg* GetStrokePage() const { return m_strokePage.get(); }
    CStrShadowDlg* GetShadowPage() const { return m_shadowPage.get(); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnStrokeTab();
    afx_msg void OnShadowTab();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // The two pages' settings, read the same way for the preview and OK.
    struct Settings {
        bool stroke = false, shadow = false;
        double halfWidth = 0.0;
        int distance = 0;
        COLORREF strokeColour = 0, shadowColour = 0;
        int strokeAlpha = 0, shadowAlpha = 0;
        int angle = 0;
    };
    Settings ReadSettings() const;
    // Draws the settings into the picture; false when nothing was drawn.
    static bool Draw(CDibImage& picture, const Settings& settings);
    void ShowPage(bool stroke);
    void ShowLayerHighlight(BOOL on);
    // The display picture back as it was opened.
    void EndPreview();

    int m_mode = 1;
    CSkinButton m_strokeTab, m_shadowTab, m_ok, m_cancel;
    std::unique_ptr<CDibImage> m_beam, m_background;
    std::unique_ptr<CStrokeDlg> m_strokePage;
    std::unique_ptr<CStrShadowDlg> m_shadowPage;
    CDemoDoc* m_document = nullptr;
    CMainFrameLink* m_frame = nullptr;  // with open documents, whose active view frames the layer
    CImageLayer* m_layer = nullptr;
    CDibImage* m_display = nullptr;
    std::unique_ptr<CDibImage> m_saved;
};
