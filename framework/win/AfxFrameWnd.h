// CFrameWnd: a window that frames a view, with its layout, title, menu
// updates and command routing.
//
// Command routing (OnCmdMsg):
//   MDI main frame: active child frame -> (its active view -> the view's
//   document -> the document's template) -> the child frame itself -> the
//   main frame -> the application.
//   A frame of its own (not an MDI child): active view (-> document) -> frame
//   -> application.
// Command user-interface updates go the same way: on WM_INITMENUPOPUP for
// every item of the pop-up, and at idle time (WM_IDLEUPDATECMDUI, which
// also refreshes the frame titles) for windows that ask for it.
#pragma once

#include "win/AfxWnd.h"

class CView;
class CDocument;
class CDocTemplate;
class CControlBar;
class CDockBar;

// What a frame needs to create its view (the document template fills it).
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// Frame styles (bits of the style's low word, which frames do not use).
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    static const CRect rectDefault;

    CFrameWnd();
    ~CFrameWnd() override;

    BOOL m_bAutoMenuEnable = TRUE;  // items without handlers are disabled
    CString m_strTitle;             // the application part of the caption
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    int m_nWindow = 0;              // number among the frames of one document (0: the only one)

    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Title from string resource nIDResource (up to its first '\n'), menu,
    // icon and accelerators of the same id when they exist.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);

    virtual CFrameWnd* GetActiveFrame() { return this; }
    virtual CView* GetActiveView() const { return m_pViewActive; }
    virtual void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // RecalcLayout at the next idle time.
    void DelayRecalcLayout(BOOL bNotify = TRUE) { m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0); }

    // Docking: EnableDocking makes the dock bars of the sides in dwDockStyle
    // (CBRS_ALIGN_ bits); DockControlBar puts a bar on the side nDockBarID
    // (AFX_IDW_DOCKBAR_), or on the first side both allow when 0.
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    CString GetTitle() const { return m_strTitle; }
    // Marks the title for a refresh at the next idle time.
    void DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }
    virtual BOOL IsMDIChild() const { return FALSE; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);

protected:
    enum { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
    UINT m_nIdleFlags = 0;
    CView* m_pViewActive = nullptr;
    BOOL m_bInRecalcLayout = FALSE;

    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // The create context a frame got through CREATESTRUCT.
    virtual CCreateContext* ContextFrom(LPCREATESTRUCT lpcs) { return (CCreateContext*)lpcs->lpCreateParams; }
    void SetTextIfChanged(const CString& text);
    static CString ResourceTitle(UINT nID);
    static bool HasResource(UINT nID, LPCWSTR type);
    // A frame class with the resource's icon, or null for the default class.
    static LPCTSTR IconClass(UINT nIDResource, bool mdiFrame);
    // Creates a top-level frame with the resource's title, icon, menu and
    // accelerators.
    BOOL LoadTopFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext,
                      bool mdiFrame);

    friend class CView;
    DECLARE_MESSAGE_MAP()
};

// Standard command ids that the framework handles.
#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141
#endif
#ifndef ID_FILE_NEW
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#endif
#ifndef ID_FILE_PRINT
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109
#endif
#ifndef ID_WINDOW_NEW
#define ID_WINDOW_NEW 0xE130
#define ID_WINDOW_ARRANGE 0xE131
#define ID_WINDOW_CASCADE 0xE132
#define ID_WINDOW_TILE_HORZ 0xE133
#define ID_WINDOW_TILE_VERT 0xE134
#endif
#ifndef ID_APP_ABOUT
#define ID_APP_ABOUT 0xE140
#endif

