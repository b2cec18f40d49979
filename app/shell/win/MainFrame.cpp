/*
 * Builds the main window, docks its bars, files the pages in them and runs the frame's own
 * commands. OnCreate makes the bars before the pages and registers the frame with SetMainFrameLink
 * only after both. Documents enter and leave m_docs through AddDocument and RemoveDocument, which
 * also repaint the logo when the first arrives or the last goes. Commands that change the bars do
 * so first and send kChangeBarLayout afterwards, so pages react to the finished state. The wanted
 * flags for the left bar and photo pool carry the user's choice across full screen.
 */
#include "MainFrame.h"

#include "DemoView.h"
#include "SplashDlg.h"
#include "app/win/LangText.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DemoDocShell.h"
#include "panels/win/EffectPanelView.h"
#include "res/resource.h"
#include "sidebars/LeftBarPages.h"
#include "sidebars/win/MainMenuBar.h"
#include "sidebars/win/TopTabBar.h"
#include "sidebars/win/AdorningBar.h"
#include "sidebars/win/ArtComposeBar.h"
#include "sidebars/win/MaskBoardBar.h"
#include "sidebars/win/PhotoFrameBar.h"
#include "sidebars/win/SceneBar.h"
#include "sidebars/win/InfoBar.h"
#include "sidebars/win/LayerBar.h"
#include "sidebars/win/OpenListBar.h"
// The left bar's command pages.
#include "sidebars/win/DarkRoomBar.h"
#include "sidebars/win/IconColumnBar.h"
#include "sidebars/win/TextArtBar.h"

#include <shellapi.h>

#include <algorithm>

namespace {

// The smallest outer size in pixels that OnGetMinMaxInfo fills in before the base class has its
// turn.
const int kMinWidth = 800;
const int kMinHeight = 570;

// Every bar has the same control id.
const UINT kBarId = 123;
// Without the scroll bar: code that opens the pool adds SM_CYHSCROLL to this.
const int kBottomBarHeight = 93;
// The photo pool collapsed to its buttons.
const int kCollapsedPoolHeight = 35;

// One row serves both CreateBars and GetImageAreaSize, so a size changed here alters the bar and
// the room computed for a picture together.
struct BarSpec {
    CMainFrame::Bar bar;
    const wchar_t* titleKey;  // not shown
    // GetImageAreaSize takes the width of a left or right bar and the height of a top or bottom
    // one; the 400 in the other direction plays no part there.
    int width, height;
    // The only side the bar may dock at, and what tells GetImageAreaSize whether the bar costs
    // width or height.
    DWORD side;
    UINT dockBarId;
};

// In the order the bars are made: the top ones first, so the menu stays
// above the mode tabs.
const BarSpec kBarSpecs[] = {
    {CMainFrame::kMenuBar, L"MainFrame4", 400, 27, CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
    {CMainFrame::kTabBar, L"MainFrame4", 400, 42, CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
    {CMainFrame::kBottomBar, L"MainFrame4", 400, kBottomBarHeight, CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
    {CMainFrame::kLeftBar, L"MainFrame4", 178, 400, CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
    {CMainFrame::kRightBar, L"MainFrame3", 132, 400, CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT},
};

// Panel kinds that name a whole bar.
struct BarKind {
    int kind;
    CMainFrame::Bar bar;
};
// Kinds 1 and 2 are absent because they name pages inside the right bar, which ShowRightPage
// handles.
const BarKind kBarKinds[] = {
    {0, CMainFrame::kTabBar},
    {3, CMainFrame::kBottomBar},
    {4, CMainFrame::kLeftBar},
};

// Makes the page's window from its template with the frame as parent, hidden,
// and files it in the bar; FALSE when the window cannot be made.
BOOL FilePage(CSideBarDlg& page, CMainFrame* frame, CZTDlgBar& bar)
{
    if (!page.Create(page.GetDialogId(), frame)) return FALSE;
    page.ShowWindow(SW_HIDE);
    // The bar gets a plain address and ownership stays with the caller. Moving the unique_ptr
    // later is fine, since the page object itself does not move.
    bar.AddPanel(page.GetName(), &page);
    return TRUE;
}

// A page whose window cannot be made is dropped.
template <class Page>
void CreatePage(std::unique_ptr<Page>& page, CMainFrame* frame, CZTDlgBar& bar)
{
    page = std::make_unique<Page>();
    if (!FilePage(*page, frame, bar)) page.reset();
}

}  // namespace

IMPLEMENT_DYNAMIC(CMainFrame, CZTMainFrame)

BEGIN_MESSAGE_MAP(CMainFrame, CZTMainFrame)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_DROPFILES()
    ON_WM_GETMINMAXINFO()
    ON_WM_INITMENUPOPUP()
    ON_WM_MEASUREITEM()
    ON_COMMAND(ID_VIEW_FULLSCREEN, OnToggleFullScreen)
    ON_UPDATE_COMMAND_UI(ID_VIEW_FULLSCREEN, OnUpdateFullScreen)
    ON_COMMAND(ID_VIEW_LEFT_BAR, OnToggleLeftBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_LEFT_BAR, OnUpdateLeftBar)
    ON_COMMAND(ID_VIEW_PHOTO_POOL, OnTogglePhotoPool)
    ON_UPDATE_COMMAND_UI(ID_VIEW_PHOTO_POOL, OnUpdatePhotoPool)
    ON_COMMAND(ID_WINDOW_MAXIMIZE, OnMaximizeImageWindow)
    ON_COMMAND(ID_WINDOW_MINIMIZE_ALL, OnMinimizeAllImageWindows)
    ON_COMMAND(ID_WINDOW_RESTORE_ALL, OnRestoreAllImageWindows)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_MAXIMIZE, OnUpdateNeedsDocument)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_MINIMIZE_ALL, OnUpdateNeedsDocument)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_RESTORE_ALL, OnUpdateNeedsDocument)
    ON_COMMAND(ID_FRAME_VERSION_CHECK, OnVersionCheck)
    ON_COMMAND(ID_FRAME_SUPPORT_PAGE, OnSupportPage)
    ON_COMMAND(ID_FRAME_QUICK_GUIDE, OnQuickGuide)
    ON_COMMAND(ID_EDIT_PASTE, OnPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdatePaste)
    ON_COMMAND(ID_SCREEN_CAPTURE, OnScreenCapture)
    ON_COMMAND(ID_NEW_COLLAGE_BOARD, OnNewCollageBoard)
    ON_COMMAND(ID_COMPANION_IMPORT, OnCompanionImport)
    ON_COMMAND(ID_COMPANION_INFO, OnCompanionInfo)
    ON_COMMAND(ID_TWAIN_SELECT_SOURCE, OnTwainSelectSource)
    ON_COMMAND(ID_TWAIN_ACQUIRE, OnTwainAcquire)
    ON_COMMAND(ID_GIF_ANIMATION, OnGifAnimation)
    ON_UPDATE_COMMAND_UI(ID_GIF_ANIMATION, OnUpdateNeedsDocument)
    ON_COMMAND(ID_VIEW_INFO_PAGE, OnToggleInfoPage)
    ON_UPDATE_COMMAND_UI(ID_VIEW_INFO_PAGE, OnUpdateInfoPage)
    ON_COMMAND(ID_VIEW_LAYER_PAGE, OnToggleLayerPage)
    ON_UPDATE_COMMAND_UI(ID_VIEW_LAYER_PAGE, OnUpdateLayerPage)
    ON_COMMAND(ID_VIEW_FILE_INFO, OnToggleFileInfo)
    ON_UPDATE_COMMAND_UI(ID_VIEW_FILE_INFO, OnUpdateFileInfo)
    ON_COMMAND(ID_VIEW_NAVIGATOR, OnToggleNavigator)
    ON_UPDATE_COMMAND_UI(ID_VIEW_NAVIGATOR, OnUpdateNavigator)
    ON_COMMAND(ID_BATCH_JPEG, OnBatchJpeg)
END_MESSAGE_MAP()

CMainFrame::CMainFrame(BOOL showSplash) : m_bShowSplash(showSplash) {}

CMainFrame::~CMainFrame()
{
    // Another frame's registration is left alone. OnDestroy does the same; this also covers an
    // object deleted without passing through it.
    if (GetMainFrameLink() == this) SetMainFrameLink(nullptr);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    m_docs.clear();
    m_nCollageCount = 0;
    m_nImageAreaWidth = m_nImageAreaHeight = 0;
    m_bFullScreen = FALSE;
    // The MFC frame creation calls OnCreateClient from here, so the MDI client exists and is
    // subclassed before any bar is made.
    if (CZTMainFrame::OnCreate(lpCreateStruct) == -1) return -1;
    // Returning -1 makes Windows give up the window. A missing bar is fatal, while CreatePages
    // simply leaves out a page that fails.
    if (!CreateBars()) return -1;
    CreatePages();
    SetMainFrameLink(this);
    InitTwain(m_hWnd);
    CenterWindow();
    if (m_bShowSplash) {
        CSplashDlg splash;
        // The modal loop holds creation here until the splash ends; the main window is shown only
        // further down.
        splash.DoModal();
    }
    // The menu bar page is the menu. It goes, and the bars are laid out,
    // before the window is first seen, and they paint as it shows: no plain
    // menu bar and no unpainted area ever shows.
    if (HMENU menu = ::GetMenu(m_hWnd)) {
        ::SetMenu(m_hWnd, nullptr);
        ::DestroyMenu(menu);
    }
    // MFC keeps this handle to put the default menu back when no document window is active; null
    // stops it from using the menu just destroyed.
    m_hMenuDefault = nullptr;
    RecalcLayout();
    ShowWindow(SW_SHOWMAXIMIZED);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return 0;
}

void CMainFrame::RecalcLayout(BOOL bNotify)
{
    // A destroyed menu leaves no handle behind for a document window to show.
    CWinApp* app = AfxGetApp();
    // Runs at every layout, but a template already handled has a null handle and is passed over,
    // so repeated calls cost little.
    for (POSITION pos = app ? app->GetFirstDocTemplatePosition() : nullptr; pos;) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(pos);
        if (!docTemplate->m_hMenuShared) continue;
        ::DestroyMenu(docTemplate->m_hMenuShared);
        // Cleared at once so that no later pass destroys the same handle again.
        docTemplate->m_hMenuShared = nullptr;
    }
    CZTMainFrame::RecalcLayout(bNotify);
}

BOOL CMainFrame::CreateBars()
{
    // Has to come before DockControlBar, which looks up the frame's dock bars by id, and this call
    // creates them.
    EnableDocking(CBRS_ALIGN_ANY);
    for (const BarSpec& spec : kBarSpecs) {
        CZTDlgBar& bar = m_bars[spec.bar];
        // Each bar is created top-aligned whatever its final side; EnableDocking and
        // DockControlBar below put it in place. FALSE here ends OnCreate with -1.
        if (!bar.Create(g_messageText.GetText(spec.titleKey), this, spec.width, spec.height, 1, FALSE, kBarId,
                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP))
            return FALSE;
        bar.SetBarStyle(bar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
        bar.EnableDocking(spec.side);
        DockControlBar(&bar, spec.dockBarId);
    }
    // The photo pool has room for its scroll bar.
    m_nBottomBarHeight = ::GetSystemMetrics(SM_CYHSCROLL) + kBottomBarHeight;
    // The table gave the bar 93 pixels. With a scroll bar 17 high it becomes 110, and the field
    // keeps that value for GetImageAreaSize.
    m_bars[kBottomBar].SetBarSize(m_nBottomBarHeight);
    return TRUE;
}

void CMainFrame::CreatePages()
{
    CreatePage(m_pMenuBar, this, m_bars[kMenuBar]);
    CreatePage(m_pTopTabBar, this, m_bars[kTabBar]);
    CreateMaterialPages();
    CreateRightAndBottomPages();
    CreateModePages();
    // A page not made is not filed, and showing it does nothing.
    m_bars[kMenuBar].ShowPanel(L"MainMenuBar", CPanelHostDlg::kShow);
    // The string must match the name the page returned from GetName when FilePage filed it.
    m_bars[kTabBar].ShowPanel(L"TopTabBar", CPanelHostDlg::kShow);
    // Needs the left bar's pages filed already, because ShowPanel turns the kind into a page name
    // and asks the bar for it.
    ShowPanel(leftbar::kFirstPage, 1);
}

void CMainFrame::CreateMaterialPages()
{
    std::unique_ptr<CSideBarDlg> pages[] = {std::make_unique<CAdorningBar>(), std::make_unique<CPhotoFrameBar>(),
                                            std::make_unique<CSceneBar>(), std::make_unique<CMaskBoardBar>(),
                                            std::make_unique<CArtComposeBar>()};
    // Only pages that were filed move into the member. One whose window failed stays in the local
    // array and is destroyed on return, and the bar never hears of it.
    for (std::unique_ptr<CSideBarDlg>& page : pages)
        if (FilePage(*page, this, m_bars[kLeftBar])) m_materialPages.push_back(std::move(page));
}

void CMainFrame::CreateRightAndBottomPages()
{
    CreatePage(m_pInfoBar, this, m_bars[kRightBar]);
    CreatePage(m_pLayerBar, this, m_bars[kRightBar]);
    CreatePage(m_pOpenListBar, this, m_bars[kBottomBar]);
    m_bars[kBottomBar].ShowPanel(L"OpenListBar", CPanelHostDlg::kShow);
    // Both right pages are filed hidden, so this picks the information page as the one seen at
    // start.
    m_bars[kRightBar].ShowPanel(L"InfoBar", CPanelHostDlg::kShow);
}

void CMainFrame::CreateModePages()
{
    std::unique_ptr<CSideBarDlg> pages[] = {std::make_unique<CBaseAdjustBar>(), std::make_unique<CCameraReviseBar>(),
                                            std::make_unique<CSuperRestoreBar>(), std::make_unique<COriginalComposeBar>(),
                                            std::make_unique<CDarkRoomBar>(), std::make_unique<CTextArtBar>()};
    // Same ownership rule as for the material pages: these share the left bar with them but are
    // kept in a vector of their own.
    for (std::unique_ptr<CSideBarDlg>& page : pages)
        if (FilePage(*page, this, m_bars[kLeftBar])) m_modePages.push_back(std::move(page));
}

void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CZTMainFrame::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    // After the base class, whose handler runs the update handlers that enable and check the
    // items. The page is null if it could not be made, and its window may already be gone.
    if (m_pMenuBar && m_pMenuBar->m_hWnd) m_pMenuBar->OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

void CMainFrame::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    CZTMainFrame::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
    if (m_pMenuBar && m_pMenuBar->m_hWnd) m_pMenuBar->MeasureItem(lpMeasureItemStruct);
}

void CMainFrame::OnDestroy()
{
    // Here, not on the close: a save question may still cancel that.
    ReleaseTwain();
    // Unregistered before the base class tears the window down, so nobody finds a half-destroyed
    // frame through the link.
    if (GetMainFrameLink() == this) SetMainFrameLink(nullptr);
    CZTMainFrame::OnDestroy();
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!CZTMainFrame::OnCreateClient(lpcs, pContext)) return FALSE;
    // The client window exists only once the base class has made it; from here CLogoMdi sees its
    // erase, size and double-click messages first.
    m_wndLogo.SubclassWindow(m_hWndMDIClient);
    // Double clicks on the empty area open the File Open prompt.
    ::SetClassLongPtrW(m_hWndMDIClient, GCL_STYLE, ::GetClassLongPtrW(m_hWndMDIClient, GCL_STYLE) | CS_DBLCLKS);
    return TRUE;
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    lpMMI->ptMinTrackSize.x = kMinWidth;
    lpMMI->ptMinTrackSize.y = kMinHeight;
    CZTMainFrame::OnGetMinMaxInfo(lpMMI);
}

void CMainFrame::OnClose()
{
    // Asked by the task bar under a modal dialog: the dialog ends first;
    // asked again under this close's own question: that question stands.
    const CCloseScope close(m_hWnd, WM_CLOSE);
    // The scope object lives until the function returns, so it spans the question below as well as
    // the framework's closing of the documents.
    if (!close.Runs()) return;
    // A picture with work in no file (a changed photo, a new picture never
    // saved) asks its own question (save, don't save, cancel) as the
    // framework closes the documents, each whatever the others were
    // answered; the program's confirmation is only for when nothing would
    // be lost.
    if (std::any_of(m_docs.begin(), m_docs.end(), [](CDemoDoc* doc) { return doc->IsModified(); })) {
        CZTMainFrame::OnClose();
        return;
    }
    // The second button, Cancel, is preselected, so a stray Enter keeps the program open; Escape
    // also counts as Cancel.
    const int answer = GetAppShell().MessageBox(g_messageText.GetText(L"MainFrame6"),
                                                MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2,
                                                g_messageText.GetText(L"MainFrame7"));
    if (answer == IDCANCEL) return;
    CZTMainFrame::OnClose();
}

void CMainFrame::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
    const UINT count = ::DragQueryFileW(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // A null buffer yields the length without the terminator. For C:\a.jpg that is 8: the
        // string buffer holds 8 characters plus the null, and the next call is told 9.
        const UINT length = ::DragQueryFileW(hDropInfo, i, nullptr, 0);
        CString path;
        ::DragQueryFileW(hDropInfo, i, path.GetBufferSetLength(int(length)), length + 1);
        path.ReleaseBuffer();
        AfxGetApp()->OpenDocumentFile(path);
    }
    ::DragFinish(hDropInfo);
}

CDemoDoc* CMainFrame::FindDocument(UINT64 serial) const
{
    // A serial may outlive its document, so callers must expect null.
    for (CDemoDoc* doc : m_docs)
        if (doc->GetSerial() == serial) return doc;
    return nullptr;
}

void CMainFrame::AddDocument(CDemoDoc* doc)
{
    if (!doc) return;
    // Duplicates are not checked: add each document once, since RemoveDocument takes out a single
    // entry. The pointer is not owned and must be removed before the document dies.
    m_docs.push_back(doc);
    // The logo gives way to the plain grey background.
    if (m_docs.size() == 1 && m_wndLogo.m_hWnd) m_wndLogo.Invalidate(TRUE);
}

void CMainFrame::RemoveDocument(CDemoDoc* doc)
{
    auto it = std::find(m_docs.begin(), m_docs.end(), doc);
    if (!doc || it == m_docs.end()) return;
    // Erased before the broadcast, so a page that counts or lists the documents no longer sees
    // this one. With two open, the first removal sends kChangeDocumentClosing with the document,
    // the second kChangeNoDocumentLeft with null.
    m_docs.erase(it);
    if (!m_docs.empty()) {
        BroadcastToBars(kChangeDocumentClosing, doc);
        return;
    }
    BroadcastToBars(kChangeNoDocumentLeft, nullptr);
    if (m_wndLogo.m_hWnd) m_wndLogo.Invalidate(TRUE);
}

void CMainFrame::BroadcastToBars(int code, CDemoDoc* doc)
{
    // Goes in the order of the Bar enum, not of kBarSpecs: menu, left, right, tabs, bottom.
    for (CZTDlgBar& bar : m_bars)
        if (bar.m_hWnd) bar.NotifyPanels(code, doc);
}

// The register is asked first, so once the last document is removed the answer is null even if its
// window is still active.
CDemoDoc* CMainFrame::GetActiveDemoDoc() { return m_docs.empty() ? nullptr : DYNAMIC_DOWNCAST(CDemoDoc, GetActiveDocument()); }

void CMainFrame::ShowLayerHighlight(BOOL on)
{
    CFrameWnd* child = GetActiveFrame();
    // GetActiveFrame returns the main frame itself when no document window is active, hence the
    // comparison with this.
    CDemoView* view = child && child != this ? DYNAMIC_DOWNCAST(CDemoView, child->GetActiveView()) : nullptr;
    if (view) view->ShowLayerHighlight(on);
}

void CMainFrame::BroadcastActiveDoc(int code)
{
    CDemoDoc* doc = GetActiveDemoDoc();
    BroadcastToBars(code, doc);
}

void CMainFrame::ShowPanel(int kind, int show)
{
    // Any show value other than 1 hides the bar. Kind 1 matches no row here and is left to
    // ShowRightPage, which in turn ignores kinds other than 1 and 2.
    for (const BarKind& barKind : kBarKinds)
        if (barKind.kind == kind) ShowBar(barKind.bar, show == 1);
    ShowRightPage(kind, show);
    // A left-bar page only ever comes forward; the host hides and resets the
    // page shown before. Pages not filed (not built) are passed over there.
    const wchar_t* page = LeftBarPageName(kind);
    if (page && show == 1 && m_bars[kLeftBar].m_hWnd) m_bars[kLeftBar].ShowPanel(page, CPanelHostDlg::kShow);
}

void CMainFrame::ShowBar(Bar bar, BOOL show)
{
    if (!m_bars[bar].m_hWnd) return;
    // FALSE means no delay: the frame lays itself out at once.
    ShowControlBar(&m_bars[bar], show, FALSE);
}

void CMainFrame::SetBarSize(int kind, int size)
{
    // Indexed by kind, so the order is fixed; kinds 1 and 2 both mean the right bar.
    const Bar bars[] = {kTabBar, kRightBar, kRightBar, kBottomBar, kLeftBar};
    if (kind < 0 || kind >= int(std::size(bars))) return;
    // Folding the pool stores 35 here, and GetImageAreaSize then counts the folded height.
    if (kind == 3) m_nBottomBarHeight = size;
    if (m_bars[bars[kind]].m_hWnd) m_bars[bars[kind]].SetBarSize(size);
}

void CMainFrame::OnToggleFullScreen()
{
    const int poolHeight = ::GetSystemMetrics(SM_CYHSCROLL) + kBottomBarHeight;
    if (!m_bFullScreen) {
        ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0);
        ShowWindow(SW_SHOWMAXIMIZED);
        // Hidden directly, without touching m_bLeftBarWanted, so leaving full screen can bring
        // back what the user had chosen.
        for (Bar bar : {kLeftBar, kRightBar, kTabBar}) ShowBar(bar, FALSE);
        SetBarSize(3, kCollapsedPoolHeight);
    } else {
        ModifyStyle(0, WS_CAPTION | WS_THICKFRAME);
        ShowWindow(SW_SHOWNORMAL);
        // The mode tabs and the information side always come back.
        ShowBar(kTabBar, TRUE);
        ShowBar(kLeftBar, m_bLeftBarWanted);
        ShowBar(kRightBar, TRUE);
        SetBarSize(3, m_bPhotoPoolWanted ? poolHeight : kCollapsedPoolHeight);
    }
    // The photo pool is never hidden by full screen.
    ShowBar(kBottomBar, TRUE);
    // Flipped before the layout and the broadcast, so a page asking IsFullScreen gets the new
    // state.
    m_bFullScreen = !m_bFullScreen;
    RecalcLayout();
    BroadcastActiveDoc(kChangeBarLayout);
    if (m_bFullScreen) {
        // Only entering changes the active photo window; leaving keeps it as it is.
        if (CMDIChildWnd* active = MDIGetActive()) active->ShowWindow(SW_SHOWMAXIMIZED);
    }
}

void CMainFrame::OnUpdateFullScreen(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bFullScreen); }

void CMainFrame::OnToggleLeftBar()
{
    // Taken from what is on screen, not from the flag. In full screen the bar is hidden while the
    // flag may still be TRUE; inverting the flag would make the first press do nothing visible.
    m_bLeftBarWanted = !IsFunctionBarVisible();
    ShowBar(kLeftBar, m_bLeftBarWanted);
    BroadcastActiveDoc(kChangeBarLayout);
}

void CMainFrame::OnUpdateLeftBar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(IsFunctionBarVisible()); }

BOOL CMainFrame::IsPhotoPoolOpen()
{
    CZTDlgBar& pool = m_bars[kBottomBar];
    // Being visible is not enough: the pool folded to 35 counts as closed, at 110 as open.
    return pool.m_hWnd && pool.IsVisible() && pool.GetBarSize().cy > kCollapsedPoolHeight;
}

void CMainFrame::OnTogglePhotoPool()
{
    // The pool only folds to its buttons; it is never hidden here.
    m_bPhotoPoolWanted = !IsPhotoPoolOpen();
    ShowBar(kBottomBar, TRUE);
    SetBarSize(3, m_bPhotoPoolWanted ? ::GetSystemMetrics(SM_CYHSCROLL) + kBottomBarHeight : kCollapsedPoolHeight);
    // The new height is laid out before the pages are told, so they can measure the final room.
    RecalcLayout();
    BroadcastActiveDoc(kChangeBarLayout);
}

void CMainFrame::OnUpdatePhotoPool(CCmdUI* pCmdUI) { pCmdUI->SetCheck(IsPhotoPoolOpen()); }

BOOL CMainFrame::IsFunctionBarVisible() { return m_bars[kLeftBar].m_hWnd && m_bars[kLeftBar].IsVisible(); }

CPreviewZoom* CMainFrame::GetActivePanelZoom() { return ActiveViewPanelZoom(); }

CSize CMainFrame::GetImageAreaSize()
{
    CRect client;
    GetClientRect(&client);
    // With a 1200 by 800 client, frames of 4 and a menu height of 20, this starts at 1192 by 772.
    // All bars visible and the pool at 110 take 182 and 136 from the width and 35, 50 and 118 from
    // the height, leaving 874 by 569.
    m_nImageAreaWidth = client.Width() - 2 * ::GetSystemMetrics(SM_CXFRAME);
    m_nImageAreaHeight = client.Height() - 2 * ::GetSystemMetrics(SM_CYFRAME) - ::GetSystemMetrics(SM_CYMENU);
    const int frameWidth = ::GetSystemMetrics(SM_CXFRAME);
    const int frameHeight = ::GetSystemMetrics(SM_CYFRAME);
    for (const BarSpec& spec : kBarSpecs) {
        const CZTDlgBar& bar = m_bars[spec.bar];
        // A hidden bar takes no room, so the result grows in full screen.
        if (!bar.m_hWnd || !bar.IsVisible()) continue;
        if (spec.side == CBRS_ALIGN_LEFT || spec.side == CBRS_ALIGN_RIGHT)
            m_nImageAreaWidth -= frameWidth + spec.width;
        else
            m_nImageAreaHeight -= 2 * frameHeight + (spec.bar == kBottomBar ? m_nBottomBarHeight : spec.height);
    }
    return CSize(m_nImageAreaWidth, m_nImageAreaHeight);
}

std::vector<CWnd*> CMainFrame::ImageWindowsFromActive()
{
    // Gathered before anything is changed, because minimizing or restoring reorders the windows
    // and a walk done meanwhile could skip some. FromHandle may return temporary objects, so use
    // the list at once and do not store it.
    std::vector<CWnd*> windows;
    CMDIChildWnd* active = MDIGetActive();
    for (HWND wnd = active ? active->m_hWnd : nullptr; wnd; wnd = ::GetWindow(wnd, GW_HWNDNEXT))
        windows.push_back(CWnd::FromHandle(wnd));
    return windows;
}

void CMainFrame::OnMaximizeImageWindow()
{
    if (CMDIChildWnd* active = MDIGetActive()) active->ShowWindow(SW_SHOWMAXIMIZED);
}

void CMainFrame::OnMinimizeAllImageWindows()
{
    // Remembered because minimizing hands activation to other windows; it is given back after the
    // loop.
    CMDIChildWnd* active = MDIGetActive();
    for (CWnd* wnd : ImageWindowsFromActive())
        if (!wnd->IsIconic()) wnd->ShowWindow(SW_MINIMIZE);
    if (active) MDIActivate(active);
}

void CMainFrame::OnRestoreAllImageWindows()
{
    CMDIChildWnd* active = MDIGetActive();
    // Maximized windows are brought to normal size too; those already normal are left alone.
    for (CWnd* wnd : ImageWindowsFromActive())
        if (wnd->IsIconic() || wnd->IsZoomed()) wnd->ShowWindow(SW_RESTORE);
    if (active) MDIActivate(active);
}

// Goes by the register, so these commands turn grey as soon as the last document is removed.
void CMainFrame::OnUpdateNeedsDocument(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_docs.empty()); }

void CMainFrame::OnVersionCheck()
{
    RunVersionCheck({L"MainFrame10", {L"MainFrame111", L"MainFrame112"}, L"MainFrame12",
                     {L"MainFrame131", L"MainFrame132"}, L"MainFrame14"});
}

void CMainFrame::OnSupportPage() { GetAppShell().OpenSupportPage(); }

void CMainFrame::OnQuickGuide() { GetAppShell().OpenQuickGuide(); }
