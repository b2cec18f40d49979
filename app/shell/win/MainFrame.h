// CMainFrame: the program's main window, a skinned MDI frame with the grey
// logo background behind the photo windows. It keeps the register of open
// documents and tells the bars of document changes, computes the room left
// for a picture, opens dropped files, confirms closing and runs the splash
// at creation. It keeps
// the native menu (106, and the document menu while a photo is open) and
// the accelerators.
#pragma once

#include "LogoMdi.h"
#include "document/win/DemoDocFrameLink.h"
#include "skin/win/ZTMainFrame.h"

#include <vector>

class CDemoDoc;

class CMainFrame : public CZTMainFrame, public CMainFrameLink {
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

    // BroadcastToBars with the active view's document, or null without one.
    void BroadcastActiveDoc(int code);
    // The progress of a long routine in percent; 0 hides it.
    virtual void SetProgress(int percent);
    int GetDocCount() const { return int(m_docs.size()); }
    // Recomputes the room left for a picture (the client area less the
    // frame borders and a menu's height) into the two fields and returns it.
    CSize GetImageAreaSize();
    CLogoMdi& LogoWindow() { return m_wndLogo; }

    int m_nImageAreaWidth = 0;
    int m_nImageAreaHeight = 0;

    virtual void OnGetMinMaxInfo(MINMAXINFO* lpMMI);

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg void OnMaximizeImageWindow();
    afx_msg void OnMinimizeAllImageWindows();
    afx_msg void OnRestoreAllImageWindows();
    afx_msg void OnUpdateNeedsDocument(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // Every image window from the active one on, in their order.
    std::vector<CWnd*> ImageWindowsFromActive();

    BOOL m_bShowSplash;
    CLogoMdi m_wndLogo;
    std::vector<CDemoDoc*> m_docs;  // open documents, not owned
};
