// CMainFrame: the program's main window, a skinned MDI frame with the grey
// logo background behind the photo windows and five docking bars around it
// (menu, mode tabs, left functions, right information, bottom photo pool),
// each filled by a panel host that shows one of the bar's pages. It keeps
// the register of open documents and tells the bars' pages of document
// changes, shows and sizes bars and pages by kind, computes the room left
// for a picture, opens dropped files, confirms closing and runs the splash
// at creation. It has no native menu: the menu bar page shows the document
// menu.
#pragma once

#include "LogoMdi.h"
#include "TwainAcquirer.h"
#include "document/win/DemoDocFrameLink.h"
#include "sidebars/win/DockedPanelHost.h"
#include "sidebars/win/SideBarFrame.h"
#include "skin/win/ZTDlgBar.h"
#include "skin/win/ZTMainFrame.h"

#include <memory>
#include <vector>

class CDemoDoc;
class CDibImage;
class CMainMenuBar;
class CTopTabBar;
class CSideBarDlg;
class CInfoBar;
class CLayerBar;
class COpenListBar;

class CMainFrame : public CZTMainFrame, public CMainFrameLink, public CSideBarFrame, public CTwainAcquirer {
    DECLARE_DYNAMIC(CMainFrame)
public:
    explicit CMainFrame(BOOL showSplash = TRUE);
    ~CMainFrame() override;

    // CMainFrameLink
    void AddDocument(CDemoDoc* doc) override;
    void RemoveDocument(CDemoDoc* doc) override;
    void BroadcastToBars(int code, CDemoDoc* doc) override;
    void ShowPanel(int kind, int show) override;
    BOOL IsFunctionBarVisible() override;
    CPreviewZoom* GetActivePanelZoom() override;
    std::vector<CDemoDoc*> GetOpenDocuments() override { return m_docs; }
    CDemoDoc* GetActiveDemoDoc() override;
    void ShowLayerHighlight(BOOL on) override;

    // CSideBarFrame (MainFrameBars.cpp)
    int GetDocCount() const override { return int(m_docs.size()); }
    CDemoDoc* GetDocAt(int index) const override;
    CDemoDoc* FindDocument(UINT64 serial) const override;
    BOOL IsPhotoPoolOpen() override;
    BOOL IsRightPageShown(int kind) override;

    // BroadcastToBars with the active view's document, or null without one.
    void BroadcastActiveDoc(int code);
    // The progress of a long routine in percent; 0 hides it.
    void SetProgress(int percent) override;
    // Kind 0 the mode-tab bar, 1 and 2 the right bar, 3 the bottom bar (its
    // height is kept), 4 the left bar; other kinds change nothing.
    void SetBarSize(int kind, int size);
    BOOL IsFullScreen() const { return m_bFullScreen; }

    // The bars in the order they hear of document changes.
    enum Bar { kMenuBar, kLeftBar, kRightBar, kTabBar, kBottomBar, kBarCount };
    CZTDlgBar& GetBar(Bar bar) { return m_bars[bar]; }
    // Null when its window could not be made.
    CMainMenuBar* GetMenuBar() const { return m_pMenuBar.get(); }
    CTopTabBar* GetTopTabBar() const { return m_pTopTabBar.get(); }
    CInfoBar* GetInfoBar() const { return m_pInfoBar.get(); }
    CLayerBar* GetLayerBar() const { return m_pLayerBar.get(); }
    COpenListBar* GetOpenListBar() const { return m_pOpenListBar.get(); }
    // Recomputes the room left for a picture (the client area less the
    // frame borders, a menu's height and the visible bars) into the two
    // fields and returns it.
    CSize GetImageAreaSize();
    CLogoMdi& LogoWindow() { return m_wndLogo; }

    int m_nImageAreaWidth = 0;
    int m_nImageAreaHeight = 0;

    virtual void OnGetMinMaxInfo(MINMAXINFO* lpMMI);

    // New documents from outside the files (MainFrameNewDocs.cpp), each
    // made only once its picture is there. A tool dialog's result: a copy
    // of the picture (the caller keeps it); null or empty makes none.
    void OpenImageAsDocument(const CDibImage* image) override;
    // One picture the scanner transferred, as a device-independent bitmap
    // block (the caller keeps it); null when it gave no picture. CopyImage
    // calls it once per picture.
    CDemoDoc* OpenScannedPicture(HANDLE dib);
    // CTwainAcquirer
    void CopyImage(HANDLE dib, const twain::TW_IMAGEINFO& info) override;
    // While the scanner's source is enabled every message goes to it first,
    // and its events go nowhere else.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Drops the document templates' shared menus first, so that document
    // windows never bring a menu of their own.
    void RecalcLayout(BOOL bNotify = TRUE) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnDropFiles(HDROP hDropInfo);
    // Passed on to the menu bar page's owner-drawn menu.
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // Full screen: no caption or frame, only the menu and the folded photo
    // pool around the photos; leaving brings back the bars wanted before.
    afx_msg void OnToggleFullScreen();
    afx_msg void OnUpdateFullScreen(CCmdUI* pCmdUI);
    afx_msg void OnToggleLeftBar();
    afx_msg void OnUpdateLeftBar(CCmdUI* pCmdUI);
    afx_msg void OnTogglePhotoPool();
    afx_msg void OnUpdatePhotoPool(CCmdUI* pCmdUI);
    afx_msg void OnMaximizeImageWindow();
    afx_msg void OnMinimizeAllImageWindows();
    afx_msg void OnRestoreAllImageWindows();
    afx_msg void OnUpdateNeedsDocument(CCmdUI* pCmdUI);
    // The version check, the support page and the quick guide, for the menu
    // without a document.
    afx_msg void OnVersionCheck();
    afx_msg void OnSupportPage();
    afx_msg void OnQuickGuide();
    afx_msg void OnPaste();
    afx_msg void OnUpdatePaste(CCmdUI* pCmdUI);
    afx_msg void OnScreenCapture();
    afx_msg void OnNewCollageBoard();
    afx_msg void OnCompanionImport();
    afx_msg void OnCompanionInfo();
    // The scanner: choosing the source, and scanning with its own dialog;
    // every scanned picture becomes a document (CopyImage).
    afx_msg void OnTwainSelectSource();
    afx_msg void OnTwainAcquire();
    // The GIF animation maker over the open documents (MainFrameGifAnimation.cpp).
    afx_msg void OnGifAnimation();
    // The batch JPEG conversion, when no document takes the command.
    afx_msg void OnBatchJpeg();
    // The right bar's pages and the information page's panels, each with
    // its check mark (MainFrameBars.cpp).
    afx_msg void OnToggleInfoPage();
    afx_msg void OnUpdateInfoPage(CCmdUI* pCmdUI);
    afx_msg void OnToggleLayerPage();
    afx_msg void OnUpdateLayerPage(CCmdUI* pCmdUI);
    afx_msg void OnToggleFileInfo();
    afx_msg void OnUpdateFileInfo(CCmdUI* pCmdUI);
    afx_msg void OnToggleNavigator();
    afx_msg void OnUpdateNavigator(CCmdUI* pCmdUI);
    // The window picker; TRUE with the chosen window on OK.
    virtual BOOL AskCaptureWindow(HWND& window);
    DECLARE_MESSAGE_MAP()

private:
    // Every image window from the active one on, in their order.
    std::vector<CWnd*> ImageWindowsFromActive();

    BOOL CreateBars();
    // The pages that exist, each filed in its bar, and each bar's first
    // page shown.
    void CreatePages();
    // The left bar's material pages, filed hidden.
    void CreateMaterialPages();
    // The right bar's information and layer pages and the bottom bar's page,
    // the information and bottom pages shown (MainFrameBars.cpp).
    void CreateRightAndBottomPages();
    // Kinds 1 (information) and 2 (layers): the page in the right bar.
    void ShowRightPage(int kind, int show);
    // The left bar's command pages of the modes, filed hidden.
    void CreateModePages();
    void ShowBar(Bar bar, BOOL show);

    BOOL m_bShowSplash;
    CLogoMdi m_wndLogo;
    // Declared before the bars: each bar takes its panel host from the
    // factory this installs when the bar is constructed.
    struct CPanelHostsInstalled {
        CPanelHostsInstalled() { InstallPanelHosts(); }
    } m_panelHostsInstalled;
    CZTDlgBar m_bars[kBarCount];
    std::unique_ptr<CMainMenuBar> m_pMenuBar;
    std::unique_ptr<CTopTabBar> m_pTopTabBar;
    std::vector<std::unique_ptr<CSideBarDlg>> m_materialPages;
    std::unique_ptr<CInfoBar> m_pInfoBar;
    std::unique_ptr<CLayerBar> m_pLayerBar;
    std::unique_ptr<COpenListBar> m_pOpenListBar;
    std::vector<std::unique_ptr<CSideBarDlg>> m_modePages;
    int m_nBottomBarHeight = 0;
    BOOL m_bFullScreen = FALSE;
    // What leaving full screen brings back.
    BOOL m_bLeftBarWanted = TRUE;
    BOOL m_bPhotoPoolWanted = TRUE;
    std::vector<CDemoDoc*> m_docs;  // open documents, not owned
    int m_nCollageCount = 0;

    // The picture as a new document titled with the text of the key and
    // the application's new-picture counter, which then grows.
    CDemoDoc* OpenCountedPicture(const CDibImage& picture, LPCTSTR titleKey);
    CDemoDoc* OpenPicture(const CDibImage& picture, const CString& title);
    // The picture of the open document a layer drag block on the clipboard
    // names.
    BOOL PastedDocumentPicture(CDibImage& picture);
};
