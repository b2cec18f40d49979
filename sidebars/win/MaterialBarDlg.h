// CMaterialBarDlg: the base of the left bar's material pages. A page holds
// the material browser (on its browser control, in a skinned scroll frame),
// a return button, the fit-mode radio buttons and labels its dialog has and
// a download button, laid out by its table; it works for the document whose
// page kind is its own (or, for some pages, the active one). Choosing a
// material loads its picture and opens the page's composition panel in that
// document, or hands it to the panel already open there (or to the page's
// own use); the fit-mode buttons change that panel live, and a document
// shown again brings its panel's choices back (a page drives only a panel
// of its own kind, and only while that panel is still open); foot button 3 imports a
// picture of the user's into the group "custom"; the download button, the
// download group's header and the "download" foot buttons open the page's
// web page. Enter and Esc do nothing. What differs between the pages is
// their table (MaterialBarRules.h) and the few hooks below, whose defaults
// drive the frame panel.
#pragma once

#include "SideBarDlg.h"
#include "imagectrls/win/MaterialPanel.h"
#include "sidebars/MaterialBarRules.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/TransparentStatic.h"

#include "framework/win/AfxGdi.h"

class CCompositionPanelDlg;
class CDibImage;
class CSkinScrollWnd;
class LinkShell;

class CMaterialBarDlg : public CSideBarDlg {
public:
    CMaterialBarDlg(const materialbar::MaterialBarSpec& spec, CWnd* pParent);
    ~CMaterialBarDlg() override;

    CRect Place(int left, int top, int right, int bottom) override;
    void OnDocUpdate(unsigned nCode, CDemoDoc* pDoc) override;
    // Pages that reload at every showing load their browser here.
    void OnShow() override;
    // Forgets the document; the browser's preview goes with the page.
    void Reset() override;

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    // Web pages open through this shell (null: the system's, maximised).
    void SetLinkShell(LinkShell* shell) { m_pLinkShell = shell; }

    CDemoDoc* GetDocument() const { return m_pDoc; }
    CMaterialPanel& GetBrowser() { return m_browser; }
    // The skinned scroll frame around the browser; null before it is made.
    CSkinScrollWnd* GetScrollFrame() const { return m_pScrollFrame; }
    // The folder of the user's own materials, for pages that list them
    // (empty: the per-user folder's "tools").
    void SetUserFolder(const CString& folder) { m_userFolder = folder; }

protected:
    // The chosen material's picture was loaded (the cache's, valid during
    // the call), before the panel opens.
    virtual void OnMaterialPicture(const CDibImage& picture);
    // The chosen material, its picture found: hands it to the page's open
    // panel, or opens the panel in the held document and hands it over.
    virtual void UseMaterial(const CString& path);
    // The overlay mode the page offers (-1: none) and showing a panel's.
    virtual int GetOverlayMode() const { return -1; }
    virtual void ShowOverlayMode(int) {}
    // The held panel while it is still the active view's open panel of the
    // page's dialog in the held document, else null.
    CCompositionPanelDlg* HeldPanel() const;
    // A panel just opened: the page's settings, then the material.
    virtual void GiveNewPanel(CCompositionPanelDlg& panel, int index, const CString& path);
    // A document taken on: the page shows its open panel's choices beside
    // its material (null: it has no panel of the page's kind open).
    virtual void ShowPanelState(CCompositionPanelDlg* panel);
    // A fit-mode radio button checked.
    virtual void SetPanelFitMode(CCompositionPanelDlg& panel, int mode);
    // The open documents changed (leaving: one that is closing) or the page
    // took on a document; pages that list the documents list them again.
    virtual void OnDocumentsChanged(CDemoDoc* leaving) { (void)leaving; }
    // 0 when "photo fits" is checked or neither is, 1 for "material fits".
    int CheckedFitMode() const;

    CString Text(const wchar_t* key) const;
    void OpenWebPage();

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg void OnReturn();
    afx_msg void OnDownload();
    afx_msg void OnFitPhoto();
    afx_msg void OnFitMaterial();
    afx_msg LRESULT OnMaterialChosen(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGroupClicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFootButton(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    CSkinButton m_return;
    CSkinButton m_download;
    CSkinCheckBox m_fitPhoto;
    CSkinCheckBox m_fitMaterial;
    CTransparentStatic m_upperLabel;
    CTransparentStatic m_promptLabel;
    CMaterialPanel m_browser;

private:
    void InitBrowser();
    // Works for the document from now on when the page serves it; whether
    // it does.
    bool TakeDocument(CDemoDoc* pDoc, CDemoDoc* leaving);
    void LoadMaterials();
    void ImportCustom();
    // The active view's open panel of the page's dialog in the held
    // document, else null.
    CCompositionPanelDlg* ActivePanel() const;

    const materialbar::MaterialBarSpec& m_spec;
    CSkinScrollWnd* m_pScrollFrame = nullptr;
    CBitmap m_scrollBitmap;
    CDemoDoc* m_pDoc = nullptr;
    CCompositionPanelDlg* m_pPanel = nullptr;  // the panel the page drives
    int m_separatorY = -1;                      // the line across the page; -1 none
    LinkShell* m_pLinkShell = nullptr;
    CString m_userFolder;
};
