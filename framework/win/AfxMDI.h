// CMDIFrameWnd and CMDIChildWnd: the main window of a multiple-document
// program with its MDI client, and the frame of each document window.
#pragma once

#include "win/AfxFrameWnd.h"

class CMDIChildWnd;

// Holds no list of its children: every question about the active one goes to the MDI client
// window, so what the client reports is the truth.
class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    // Null until CreateClient succeeds. Until then MDIGetActive answers null and
    // CMDIChildWnd::Create refuses to make a child.
    HWND m_hWndMDIClient = nullptr;

    CMDIFrameWnd();

    // The active MDI child as its framework object (null when none).
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDINext();
    void MDIPrev();
    void MDICascade();
    void MDITile(int nType = MDITILE_VERTICAL);
    void MDIIconArrange();
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
    // Recognizes the Window popup by the command ids in it, not by its caption, so translated
    // menus work too. Null when no popup holds such a command.
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);

    CFrameWnd* GetActiveFrame() override;
    CView* GetActiveView() const override;
    CDocument* GetActiveDocument() override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowNew();
    afx_msg void OnMDIWindowCmd(UINT nID);

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    DECLARE_MESSAGE_MAP()
};

// The window's parent is the MDI client, not the frame, so GetMDIFrame has to climb two levels.
// The same holds for messages such as WM_MDIACTIVATE, which go to the direct parent.
class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    // Filled by LoadFrame from the document template. It stays null for a child made through
    // Create alone, and activating such a child leaves the menu bar as it is.
    HMENU m_hMenuShared = nullptr;  // the template's menu, shown while active

    CMDIChildWnd();

    // With no pParentWnd the application's main window is used if it is an MDI frame. The failure
    // paths can run PostNcDestroy, which in MFC frames deletes the object, so don't use it after
    // FALSE.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    CMDIFrameWnd* GetMDIFrame() const;
    void MDIDestroy();
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();

    BOOL DestroyWindow() override;
    void ActivateFrame(int nCmdShow = -1) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    BOOL IsMDIChild() const override { return TRUE; }

    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);

protected:
    // Needed because an MDI child receives its creation parameter wrapped in an MDICREATESTRUCT.
    CCreateContext* ContextFrom(LPCREATESTRUCT lpcs) override;
    DECLARE_MESSAGE_MAP()
};

