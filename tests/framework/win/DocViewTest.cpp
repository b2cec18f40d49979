// The document/view architecture in a real MDI frame under Wine: the
// template creates document, child frame and view by runtime class; a menu
// command is routed to the active document; enable, check and text rules
// update the menu on WM_INITMENUPOPUP and a bar's button at idle time;
// UpdateAllViews carries hints; MDI activation moves the routing; the scroll
// view scrolls. The demos leave screenshots in the test's working folder:
// the frame (mdi_frame.bmp), the frame with a docked dialog bar
// (mdi_demo.bmp) and a modal dialog over it (mdi_demo_dialog.bmp).
#include "FrameworkTestApp.h"
#include "FrameworkTestRes.h"

#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Returns the application's own log by reference, so the handlers below append to the same vector
// that SetUp clears and the routing test compares.
std::vector<std::wstring>& Log() { return TestApp().m_log; }

// Raised by the document's constructor and lowered by its destructor. TearDown expects 0 after
// closing everything, so a leaked document fails the test that made it; the activation test also
// waits on it to learn that a close has finished.
int g_docsAlive = 0;

// ---------------------------------------------------------------- document --

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    // The template creates the document through its runtime class, with no arguments, so the
    // colour has to come in through a static that is set beforehand.
    CTestDoc() { ++g_docsAlive; m_color = s_nextColor; }
    ~CTestDoc() override { --g_docsAlive; }

    // Keeps its value from one document to the next: a document opened without NewDoc takes
    // whatever colour was set last.
    static COLORREF s_nextColor;
    COLORREF m_color;
    // Read only by the update handler. OnFlip does not test it, so a flip that does not happen
    // while this is FALSE shows that the routing asked the update handler before running the
    // command.
    BOOL m_bCanFlip = TRUE;
    int m_flips = 0;
    int m_newCalls = 0;
    CString m_openedPath;

    BOOL OnNewDocument() override {
        ++m_newCalls;
        return CDocument::OnNewDocument();
    }
    BOOL OnOpenDocument(LPCTSTR path) override {
        if (!CDocument::OnOpenDocument(path)) return FALSE;
        // Recorded only after the base class has accepted the path, so a failed open leaves the
        // string empty.
        m_openedPath = path;
        return TRUE;
    }

protected:
    afx_msg void OnFlip() {
        ++m_flips;
        // A null sender means that no view is skipped: every view of this document gets hint 1025,
        // with the document itself as the hint object.
        UpdateAllViews(nullptr, 1025, this);
    }
    afx_msg void OnUpdateFlip(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCanFlip); }
    // Logs its stop and lets the search go on. Without ContinueRouting the first target with a
    // handler would end the search, and the log would hold one name instead of the whole route.
    afx_msg void OnUpdateRoute(CCmdUI* pCmdUI) { Log().push_back(L"doc"); pCmdUI->ContinueRouting(); }
    DECLARE_MESSAGE_MAP()
};

COLORREF CTestDoc::s_nextColor = RGB(220, 60, 60);
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_TEST_FLIP, OnFlip)
    ON_UPDATE_COMMAND_UI(ID_TEST_FLIP, OnUpdateFlip)
    ON_UPDATE_COMMAND_UI(ID_TEST_ROUTE, OnUpdateRoute)
END_MESSAGE_MAP()

// -------------------------------------------------------------------- view --

struct UpdateRecord {
    // Null when the update comes from no particular view, as in CTestDoc::OnFlip.
    CView* sender;
    LPARAM hint;
    // Borrowed pointer, kept only for comparison. In the hint test it points to a local object, so
    // it must not be used after that test.
    CObject* hintObject;
};

// A scrolling view that notes what the framework calls on it. The tests read its counters, its
// list of updates and its last viewport origin, and compare them before and after an action,
// because creating a view already causes some of these calls.
class CTestView : public CScrollView {
    DECLARE_DYNCREATE(CTestView)
public:
    std::vector<UpdateRecord> m_updates;
    int m_initialUpdates = 0;
    int m_draws = 0;
    // The origin that was already set on the DC when OnDraw began. It is the scroll position
    // negated: scrolled to (0, 200), the view draws with origin (0, -200).
    CPoint m_lastViewportOrg;

    CTestDoc* GetDoc() const { return static_cast<CTestDoc*>(GetDocument()); }

    void OnDraw(CDC* pDC) override {
        ++m_draws;
        m_lastViewportOrg = pDC->GetViewportOrg();
        CBrush brush(GetDoc() ? GetDoc()->m_color : RGB(0, 0, 0));
        // Covers the whole scroll area in logical coordinates, not just the visible part; the
        // viewport origin and clipping select what shows. The large areas of plain colour are what
        // the screenshot test counts.
        CRect all(0, 0, m_totalLog.cx, m_totalLog.cy);
        pDC->FillRect(&all, &brush);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(255, 255, 255));
        CString title = GetDoc() ? GetDoc()->GetTitle() : CString(L"?");
        pDC->TextOut(10, 10, L"文档 " + title);
    }
    void OnInitialUpdate() override {
        ++m_initialUpdates;
        // Sizes are set before the base class runs its initial update. The last two sizes are the
        // page and line steps, so in the scroll test a line down moves y from 50 to 60 and a page
        // down from 60 to 160.
        SetScrollSizes(MM_TEXT, CSize(1000, 800), CSize(100, 100), CSize(10, 10));
        CScrollView::OnInitialUpdate();
    }
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override {
        // Noted before the base class acts. A test that counts updates clears this list first,
        // since creating windows can already have filled it.
        m_updates.push_back({pSender, lHint, pHint});
        CScrollView::OnUpdate(pSender, lHint, pHint);
    }

protected:
    afx_msg void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    afx_msg void OnUpdateRoute(CCmdUI* pCmdUI) { Log().push_back(L"view"); pCmdUI->ContinueRouting(); }
    // TRUE tells Windows that the background is done. OnDraw fills the scroll area itself, so
    // erasing first would only add flicker.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CTestView, CScrollView)

BEGIN_MESSAGE_MAP(CTestView, CScrollView)
    ON_UPDATE_COMMAND_UI(ID_TEST_CHECKED, OnUpdateChecked)
    ON_UPDATE_COMMAND_UI(ID_TEST_ROUTE, OnUpdateRoute)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// ------------------------------------------------------------ child frame --

class CTestChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CTestChildFrame)
protected:
    afx_msg void OnUpdateRoute(CCmdUI* pCmdUI) { Log().push_back(L"child"); pCmdUI->ContinueRouting(); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CTestChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CTestChildFrame, CMDIChildWnd)
    ON_UPDATE_COMMAND_UI(ID_TEST_ROUTE, OnUpdateRoute)
END_MESSAGE_MAP()

// ------------------------------------------------- a bar updated at idle --

// A bar in the main frame with a button for ID_TEST_FLIP: it takes 30 pixels
// at the top in the frame's layout and updates its button at idle time.
class CTestBar : public CWnd {
public:
    // A member, so the button object lives as long as the bar, which in turn lives inside the main
    // frame. Its control ID is ID_TEST_FLIP, which ties it to the same handlers as the menu item.
    CWnd m_button;
    int m_idleUpdates = 0;

protected:
    // The frame passes the space still free through lParam, and each bar cuts its own strip off
    // it. With a free area starting at y = 0, the bar gets 0 to 30 and leaves the top at 30 for
    // whatever is laid out next. The strip must be computed before the top is moved, or the bar
    // would be placed 30 pixels too low.
    afx_msg LRESULT OnSizeParent(WPARAM, LPARAM lParam) {
        AFX_SIZEPARENTPARAMS* p = (AFX_SIZEPARENTPARAMS*)lParam;
        CRect r(p->rect.left, p->rect.top, p->rect.right, p->rect.top + 30);
        p->rect.top += 30;
        // Without a position handle the frame is only measuring, so the rectangle shrinks but no
        // window moves. DeferWindowPos may return a different handle, which has to be stored back
        // for the next bar.
        if (p->hDWP) p->hDWP = ::DeferWindowPos(p->hDWP, m_hWnd, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM) {
        ++m_idleUpdates;
        // The frame is the target, so the button's state is asked along the same route as a menu
        // item's and reaches the active document. TRUE disables controls for which no handler is
        // found.
        UpdateDialogControls(GetParentFrame(), TRUE);
        return 0;
    }
    // Like a control bar: the commands of its controls go to its frame.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The bar's own map has no command entries, so a click would end here if it were not
        // passed on. The frame's result is returned to report whether the command was handled;
        // without a parent frame the answer is FALSE.
        CFrameWnd* pFrame = GetParentFrame();
        return pFrame && pFrame->SendMessage(WM_COMMAND, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

// -------------------------------------------------------------- main frame --

class CTestMainFrame : public CMDIFrameWnd {
public:
    CTestBar m_bar;
    CDialogBar m_dlgBar;  // docked by the demo
    // Never reset, and the frame is shared by the suite. The expected value of 1 holds because
    // just one test sends this command, once.
    int m_frameOnly = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
        // The base class goes first, as the bar needs a properly created parent. Returning -1 from
        // here makes the creation of the whole frame fail.
        if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
        // Windows expects a system colour used as a class brush to be given as its index plus one.
        LPCTSTR barClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
        // The width of 10 is only a start value; OnSizeParent stretches the bar over the frame's
        // width at the next layout.
        if (!m_bar.Create(barClass, L"bar", WS_VISIBLE, CRect(0, 0, 10, 30), this, AFX_IDW_CONTROLBAR_FIRST)) return -1;
        if (!m_bar.m_button.Create(L"BUTTON", L"翻转", WS_VISIBLE | BS_PUSHBUTTON, CRect(2, 2, 80, 28), &m_bar, ID_TEST_FLIP))
            return -1;
        return 0;
    }
    afx_msg void OnFrameOnly() { ++m_frameOnly; }
    afx_msg void OnDemoMenu(UINT) {}  // enables the demo menu's items
    afx_msg void OnUpdateText(CCmdUI* pCmdUI) { pCmdUI->SetText(L"改过的文字"); }
    afx_msg void OnUpdateRoute(CCmdUI* pCmdUI) { Log().push_back(L"main"); pCmdUI->ContinueRouting(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_TEST_FRAMEONLY, OnFrameOnly)
    ON_COMMAND_RANGE(ID_TEST_MENU_A, ID_TEST_MENU_B, OnDemoMenu)
    ON_UPDATE_COMMAND_UI(ID_TEST_TEXT, OnUpdateText)
    ON_UPDATE_COMMAND_UI(ID_TEST_ROUTE, OnUpdateRoute)
END_MESSAGE_MAP()

// ------------------------------------------------- demo dialog and menu --

// The values dialog over the frame: once up and painted, it saves a picture
// of itself and ends.
class CDemoDialog : public CDialog {
public:
    explicit CDemoDialog(CWnd* pParent) : CDialog(IDD_TEST_VALUES, pParent) {}
    bool m_saved = false;
    // Starts as TRUE, so the test's check for a disabled owner can pass only if OnShot really ran
    // and looked.
    BOOL m_ownerEnabled = TRUE;
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetDlgItemText(IDC_TEST_TEXT, L"演示");
        // Posted rather than called, so the picture is taken from the modal loop after
        // OnInitDialog has returned, not in the middle of the dialog's setup.
        PostMessage(WM_APP);
        return TRUE;
    }

protected:
    afx_msg LRESULT OnShot(WPARAM, LPARAM) {
        // RDW_UPDATENOW paints the dialog and its controls before this call returns; otherwise the
        // capture could hold unpainted areas.
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // Has to be read before EndDialog, while the dialog still keeps its owner disabled.
        m_ownerEnabled = m_pParentWnd->IsWindowEnabled();
        m_saved = testsupport::CaptureClient(m_hWnd).SaveBmp("mdi_demo_dialog.bmp");
        EndDialog(IDOK);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDemoDialog, CDialog)
    ON_MESSAGE(WM_APP, OnShot)
END_MESSAGE_MAP()

class CDemoMenu : public CMenu {
public:
    int m_draws = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT p) override {
        p->itemWidth = 120;
        p->itemHeight = 24;
    }
    void DrawItem(LPDRAWITEMSTRUCT p) override {
        ++m_draws;
        CDC dc;
        // The DC belongs to the system and is only borrowed. The Detach at the end keeps the
        // destructor of the local CDC from deleting it.
        dc.Attach(p->hDC);
        dc.FillSolidRect(&p->rcItem, (p->itemState & ODS_SELECTED) ? RGB(244, 58, 143) : RGB(250, 240, 245));
        dc.SetBkMode(TRANSPARENT);
        CRect r(p->rcItem);
        r.left += 8;
        dc.DrawText(p->itemID == ID_TEST_MENU_A ? L"甲" : L"乙", &r, DT_SINGLELINE | DT_VCENTER);
        dc.Detach();
    }
};

// ------------------------------------------------------------------ fixture --

HMENU MakeMenu() {
    // Each call builds a separate menu, one for the bare frame and one for the template, so a test
    // can tell from the handle which one is showing. The edit menu must stay first, because the
    // menu test fetches it as submenu 0. Popups appended to the bar are destroyed together with
    // it.
    HMENU bar = ::CreateMenu();
    HMENU edit = ::CreatePopupMenu();
    ::AppendMenuW(edit, MF_STRING, ID_TEST_FLIP, L"翻转");
    ::AppendMenuW(edit, MF_STRING, ID_TEST_NOHANDLER, L"无处理");
    ::AppendMenuW(edit, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(edit, MF_STRING, ID_TEST_CHECKED, L"勾选");
    ::AppendMenuW(edit, MF_STRING, ID_TEST_TEXT, L"文字");
    ::AppendMenuW(bar, MF_POPUP, (UINT_PTR)edit, L"编辑");
    HMENU window = ::CreatePopupMenu();
    ::AppendMenuW(window, MF_STRING, ID_WINDOW_TILE_VERT, L"平铺");
    ::AppendMenuW(bar, MF_POPUP, (UINT_PTR)window, L"窗口");
    return bar;
}

// One template for the whole run; the application deletes it at exit.
CMultiDocTemplate* Template() {
    // The static runs the lambda on the first call only, so the template is added to the
    // application once, however many tests ask for it.
    static CMultiDocTemplate* t = [] {
        auto* p = new CMultiDocTemplate(0, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChildFrame), RUNTIME_CLASS(CTestView));
        p->m_hMenuShared = MakeMenu();  // the documents' menu
        TestApp().AddDocTemplate(p);
        return p;
    }();
    return t;
}

// One main frame for the suite (making and destroying a captioned window
// is slow under Wine); each test starts without documents.
class DocViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must be on the heap, since the frame object deletes itself when its window is destroyed.
        s_frame = new CTestMainFrame;
        s_frame->SetTitle(L"Tulvane");
        if (!s_frame->Create(nullptr, L"Tulvane", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CRect(0, 0, 900, 640))) {
            s_frame = nullptr;  // deleted with its window
            return;
        }
        ::SetMenu(s_frame->m_hWnd, MakeMenu());
        // The frame was created without a menu, so the handle to return to when no document is
        // active is set by hand.
        s_frame->m_hMenuDefault = ::GetMenu(s_frame->m_hWnd);
        s_frame->ShowWindow(SW_SHOW);
        s_frame->UpdateWindow();
    }

    static void TearDownTestSuite() {
        if (s_frame) s_frame->DestroyWindow();  // the frame deletes itself
        s_frame = nullptr;
        // The frame object is gone by now, so the application must not keep pointing to it.
        TestApp().m_pMainWnd = nullptr;
        PumpApp([] { return true; }, 2);
    }

    void SetUp() override {
        ASSERT_NE(nullptr, s_frame);
        TestApp().m_log.clear();
        TestApp().m_pMainWnd = s_frame;
        m_template = Template();
        m_frame = s_frame;
    }

    void TearDown() override {
        // Documents are closed first, then messages are pumped so that pending work can finish,
        // and only then is the count checked.
        TestApp().CloseAllDocuments(FALSE);
        PumpApp([] { return true; }, 2);
        EXPECT_EQ(0, g_docsAlive);
        // The template outlives each test. Without the reset its numbering would run on, and a
        // later test would not get "Untitled1" for its first document.
        m_template->m_nUntitledCount = 0;
    }

    static CTestMainFrame* s_frame;

    CTestDoc* NewDoc(COLORREF color) {
        // Must come before the template call, as the document's constructor reads the colour. The
        // null path below asks for a new, untitled document; a failed creation comes back as null,
        // which the tests check.
        CTestDoc::s_nextColor = color;
        return static_cast<CTestDoc*>(m_template->OpenDocumentFile(nullptr));
    }

    static CTestView* FirstView(CDocument* pDoc) {
        POSITION pos = pDoc->GetFirstViewPosition();
        // GetNextView moves the position on, but only the first view is wanted here. A document
        // without views gives null.
        return pos ? static_cast<CTestView*>(pDoc->GetNextView(pos)) : nullptr;
    }

    CMultiDocTemplate* m_template = nullptr;
    CTestMainFrame* m_frame = nullptr;
};

CTestMainFrame* DocViewTest::s_frame = nullptr;

}  // namespace

TEST_F(DocViewTest, TemplateCreatesDocumentFrameAndViewByRuntimeClass) {
    CTestDoc* doc = NewDoc(RGB(220, 60, 60));
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ(1, doc->m_newCalls);
    EXPECT_EQ(m_template, doc->GetDocTemplate());
    CTestView* view = FirstView(doc);
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(view->IsKindOf(RUNTIME_CLASS(CScrollView)));
    EXPECT_EQ(1, view->m_initialUpdates);
    CFrameWnd* child = view->GetParentFrame();
    ASSERT_NE(nullptr, child);
    EXPECT_TRUE(child->IsKindOf(RUNTIME_CLASS(CTestChildFrame)));
    EXPECT_EQ(view, child->GetActiveView());
    EXPECT_EQ(child, m_frame->MDIGetActive());
    EXPECT_EQ(doc, m_frame->GetActiveDocument());
    EXPECT_EQ(doc->GetTitle(), L"Untitled1");
    CString childTitle;
    child->GetWindowText(childTitle);
    EXPECT_EQ(childTitle, L"Untitled1");
    // The frame's caption may be refreshed only at idle time, so the test pumps until it matches
    // instead of comparing once.
    EXPECT_TRUE(PumpApp([&] {
        CString t;
        m_frame->GetWindowText(t);
        return t == L"Tulvane - Untitled1";
    }));
    // The bar took its 30 pixels; the MDI client has the rest.
    CRect client;
    ::GetWindowRect(m_frame->m_hWndMDIClient, &client);
    m_frame->ScreenToClient(&client);
    EXPECT_EQ(30, client.top);
}

TEST_F(DocViewTest, MenuCommandIsRoutedToTheActiveDocumentAndObeysItsEnableRule) {
    CTestDoc* doc = NewDoc(RGB(220, 60, 60));
    ASSERT_NE(nullptr, doc);
    m_frame->SendMessage(WM_COMMAND, ID_TEST_FLIP, 0);
    EXPECT_EQ(1, doc->m_flips);
    doc->m_bCanFlip = FALSE;
    m_frame->SendMessage(WM_COMMAND, ID_TEST_FLIP, 0);  // disabled: not run
    EXPECT_EQ(1, doc->m_flips);
    doc->m_bCanFlip = TRUE;
    // Unlike the sent commands above, a posted one goes through the message queue and runs only
    // while the application pumps.
    m_frame->PostMessage(WM_COMMAND, ID_TEST_FLIP, 0);
    EXPECT_TRUE(PumpApp([&] { return doc->m_flips == 2; }));
    // Commands the document does not know go on to the frame and the application.
    m_frame->SendMessage(WM_COMMAND, ID_TEST_FRAMEONLY, 0);
    EXPECT_EQ(1, m_frame->m_frameOnly);
    // The application object outlives the tests, so its counter is compared with its earlier value
    // rather than with a fixed number.
    int appBefore = TestApp().m_appCommands;
    m_frame->SendMessage(WM_COMMAND, ID_TEST_APPONLY, 0);
    EXPECT_EQ(appBefore + 1, TestApp().m_appCommands);
}

TEST_F(DocViewTest, RoutingOrderIsViewDocumentChildFrameMainFrameApplication) {
    ASSERT_NE(nullptr, NewDoc(RGB(220, 60, 60)));
    CCmdUI state;
    // Only the ID is set, with no menu or control, so DoUpdate does nothing but search for
    // handlers. It starts at the main frame, which lets the active child try first; the child in
    // turn asks its view, and the view its document, before each handles the ID itself.
    state.m_nID = ID_TEST_ROUTE;
    TestApp().m_log.clear();
    state.DoUpdate(m_frame, FALSE);
    std::vector<std::wstring> want = {L"view", L"doc", L"child", L"main", L"app"};
    EXPECT_EQ(want, TestApp().m_log);
}

TEST_F(DocViewTest, CmdUIUpdatesMenuOnInitMenuPopup) {
    CTestDoc* doc = NewDoc(RGB(220, 60, 60));
    ASSERT_NE(nullptr, doc);
    HMENU bar = ::GetMenu(m_frame->m_hWnd);
    EXPECT_EQ(m_template->m_hMenuShared, bar);  // the active document's menu
    HMENU popup = ::GetSubMenu(bar, 0);
    doc->m_bCanFlip = FALSE;
    // Sent directly, so the items are updated without opening a menu. The low word is the popup's
    // position, and FALSE in the high word says it is not the system menu.
    m_frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup, MAKELPARAM(0, FALSE));
    EXPECT_TRUE(::GetMenuState(popup, ID_TEST_FLIP, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(popup, ID_TEST_NOHANDLER, MF_BYCOMMAND) & MF_GRAYED);  // no handler anywhere
    EXPECT_TRUE(::GetMenuState(popup, ID_TEST_CHECKED, MF_BYCOMMAND) & MF_CHECKED);
    wchar_t text[64] = {};
    ::GetMenuStringW(popup, ID_TEST_TEXT, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(L"改过的文字", text);
    doc->m_bCanFlip = TRUE;
    // The second pass shows that an update also enables an item greyed earlier, not just the other
    // way round.
    m_frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup, MAKELPARAM(0, FALSE));
    EXPECT_FALSE(::GetMenuState(popup, ID_TEST_FLIP, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(DocViewTest, CmdUIUpdatesBarButtonAtIdleTime) {
    CTestDoc* doc = NewDoc(RGB(220, 60, 60));
    ASSERT_NE(nullptr, doc);
    doc->m_bCanFlip = FALSE;
    // Nothing tells the bar that the flag changed; the button follows when the idle update next
    // asks the document.
    EXPECT_TRUE(PumpApp([&] { return !m_frame->m_bar.m_button.IsWindowEnabled(); }));
    doc->m_bCanFlip = TRUE;
    EXPECT_TRUE(PumpApp([&] { return m_frame->m_bar.m_button.IsWindowEnabled() != FALSE; }));
    // The button's click is a command like the menu's, routed to the document.
    m_frame->m_bar.m_button.SendMessage(BM_CLICK);
    EXPECT_EQ(1, doc->m_flips);
}

TEST_F(DocViewTest, UpdateAllViewsCarriesHintsToEveryOtherView) {
    CTestDoc* doc1 = NewDoc(RGB(220, 60, 60));
    ASSERT_NE(nullptr, doc1);
    CTestView* v1 = FirstView(doc1);
    m_frame->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);  // a second window on the same document
    POSITION pos = doc1->GetFirstViewPosition();
    // Steps over the first view, which is v1. A position that is still set afterwards proves that
    // the new window added a second view.
    doc1->GetNextView(pos);
    ASSERT_NE(nullptr, pos);
    CTestView* v2 = static_cast<CTestView*>(doc1->GetNextView(pos));
    CTestDoc* doc2 = NewDoc(RGB(60, 60, 220));
    ASSERT_NE(nullptr, doc2);
    CTestView* v3 = FirstView(doc2);
    v1->m_updates.clear();
    v2->m_updates.clear();
    v3->m_updates.clear();

    CTestDoc::s_nextColor = 0;
    CMultiDocTemplate hintObject(0, nullptr, nullptr, nullptr);  // any CObject
    doc1->UpdateAllViews(v1, 42, &hintObject);
    EXPECT_TRUE(v1->m_updates.empty());  // the sender is skipped
    ASSERT_EQ(1u, v2->m_updates.size());
    EXPECT_EQ(v1, v2->m_updates[0].sender);
    EXPECT_EQ(42, v2->m_updates[0].hint);
    EXPECT_EQ(&hintObject, v2->m_updates[0].hintObject);
    EXPECT_TRUE(v3->m_updates.empty());  // another document's view

    // Two frames on one document are numbered in their titles.
    CString t1, t2;
    v1->GetParentFrame()->GetWindowText(t1);
    v2->GetParentFrame()->GetWindowText(t2);
    EXPECT_EQ(t1, L"Untitled1:1");
    EXPECT_EQ(t2, L"Untitled1:2");
}

TEST_F(DocViewTest, MdiActivationMovesTheRouting) {
    CTestDoc* doc1 = NewDoc(RGB(220, 60, 60));
    CTestDoc* doc2 = NewDoc(RGB(60, 60, 220));
    ASSERT_TRUE(doc1 && doc2);
    EXPECT_EQ(doc2, m_frame->GetActiveDocument());
    m_frame->SendMessage(WM_COMMAND, ID_TEST_FLIP, 0);
    EXPECT_EQ(0, doc1->m_flips);
    EXPECT_EQ(1, doc2->m_flips);
    CFrameWnd* f1 = FirstView(doc1)->GetParentFrame();
    m_frame->MDIActivate(f1);
    EXPECT_TRUE(PumpApp([&] { return m_frame->MDIGetActive() == f1; }));
    EXPECT_EQ(doc1, m_frame->GetActiveDocument());
    m_frame->SendMessage(WM_COMMAND, ID_TEST_FLIP, 0);
    EXPECT_EQ(1, doc1->m_flips);
    EXPECT_EQ(1, doc2->m_flips);
    // Closing the active child hands the routing to the other one.
    f1->SendMessage(WM_CLOSE);
    // Closing the only frame of a document also destroys the document, so the count falling from 2
    // to 1 marks the end of the close.
    EXPECT_TRUE(PumpApp([&] { return g_docsAlive == 1; }));
    EXPECT_EQ(doc2, m_frame->GetActiveDocument());
    m_frame->SendMessage(WM_COMMAND, ID_TEST_FLIP, 0);
    // One flip from before the switch and one now; the command sent while doc1 was active did not
    // count here.
    EXPECT_EQ(2, doc2->m_flips);
}

TEST_F(DocViewTest, OpenDocumentFileStripsQuotesAndReusesAnOpenDocument) {
    wchar_t dir[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, dir);
    // GetTempPath ends its result with a backslash, so the name can be appended directly. The test
    // only builds the path and writes no file there.
    CString path = CString(dir) + L"tulvane_fw_照片.png";
    CDocument* doc = TestApp().OpenDocumentFile(L"\"" + path + L"\"");
    ASSERT_NE(nullptr, doc);
    CTestDoc* tdoc = static_cast<CTestDoc*>(doc);
    EXPECT_EQ(tdoc->m_openedPath, path);
    EXPECT_EQ(0, doc->GetPathName().CompareNoCase(path));
    EXPECT_EQ(doc->GetTitle(), L"tulvane_fw_照片.png");
    // The same pointer must come back, and the count must stay at 1: the second call, without
    // quotes, has to match the path stored by the first.
    EXPECT_EQ(doc, TestApp().OpenDocumentFile(path));  // already open
    EXPECT_EQ(1, TestApp().GetOpenDocumentCount());
    // Deletes the document, so doc and tdoc are dangling from here on. The count is already 0 on
    // return, without pumping.
    doc->OnCloseDocument();
    EXPECT_EQ(0, g_docsAlive);
    EXPECT_EQ(0, TestApp().GetOpenDocumentCount());
}

TEST_F(DocViewTest, ScrollViewScrollsAndPreparesTheDC) {
    CTestDoc* doc = NewDoc(RGB(60, 160, 60));
    ASSERT_NE(nullptr, doc);
    CTestView* view = FirstView(doc);
    // Makes the child much smaller than the 1000 by 800 scroll area, so that both directions have
    // something to scroll.
    view->GetParentFrame()->SetWindowPos(nullptr, 0, 0, 300, 250, SWP_NOZORDER | SWP_NOMOVE);
    PumpApp([] { return true; }, 3);
    EXPECT_GT(view->GetScrollLimit(SB_VERT), 0);
    EXPECT_GT(view->GetScrollLimit(SB_HORZ), 0);
    view->ScrollToPosition(CPoint(100, 50));
    EXPECT_EQ(CPoint(100, 50), view->GetScrollPosition());
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(CPoint(100, 60), view->GetScrollPosition());
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(CPoint(100, 160), view->GetScrollPosition());
    // SB_TOP has the same value as SB_LEFT, so in a horizontal message it means the left edge: x
    // goes to 0 and y stays at 160.
    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    EXPECT_EQ(CPoint(0, 160), view->GetScrollPosition());
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    EXPECT_EQ(view->GetScrollLimit(SB_VERT), view->GetScrollPosition().y);
    view->ScrollToPosition(CPoint(0, 200));
    view->Invalidate();
    // Invalidate only marks the view; painting happens while pumping, so the count taken here is
    // still the one before the redraw.
    int draws = view->m_draws;
    EXPECT_TRUE(PumpApp([&] { return view->m_draws > draws; }));
    EXPECT_EQ(CPoint(0, -200), view->m_lastViewportOrg);
}

TEST_F(DocViewTest, DemoFrameWithTwoDocumentsSavesAScreenshot) {
    CTestDoc* doc1 = NewDoc(RGB(220, 60, 60));
    CTestDoc* doc2 = NewDoc(RGB(60, 60, 220));
    ASSERT_TRUE(doc1 && doc2);
    m_frame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_VERT, 0);
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
    CTestView* v1 = FirstView(doc1);
    CTestView* v2 = FirstView(doc2);
    int d1 = v1->m_draws, d2 = v2->m_draws;
    v1->Invalidate();
    v2->Invalidate();
    ASSERT_TRUE(PumpApp([&] { return v1->m_draws > d1 && v2->m_draws > d2; }));
    // Two side-by-side views fill with their documents' colours.
    CRect r1, r2;
    v1->GetWindowRect(&r1);
    v2->GetWindowRect(&r2);
    EXPECT_FALSE(CRect().IntersectRect(&r1, &r2));
    testsupport::Capture cap = testsupport::CaptureClient(m_frame->m_hWnd);
    ASSERT_GT(cap.width, 0);
    EXPECT_TRUE(cap.SaveBmp("mdi_frame.bmp"));
    auto count = [&](uint32_t rgb) {
        // The mask drops the top byte, leaving 0xRRGGBB. That is the reverse of a COLORREF, which
        // has red in the low byte: RGB(220, 60, 60) is looked for as 0xDC3C3C, as 220 is 0xDC and
        // 60 is 0x3C.
        return std::count_if(cap.pixels.begin(), cap.pixels.end(), [&](uint32_t p) { return (p & 0xFFFFFF) == rgb; });
    };
    EXPECT_GT(count(0xDC3C3Cu), 5000);  // RGB(220, 60, 60)
    EXPECT_GT(count(0x3C3CDCu), 5000);  // RGB(60, 60, 220)
}

TEST_F(DocViewTest, DemoWithADockedDialogBarAModalDialogAndAnOwnerDrawnMenu) {
    CTestDoc* doc1 = NewDoc(RGB(220, 60, 60));
    CTestDoc* doc2 = NewDoc(RGB(60, 60, 220));
    ASSERT_TRUE(doc1 && doc2);
    CDialogBar& bar = m_frame->m_dlgBar;
    // The frame is shared by the suite, so the bar is created and docked only if it has no window
    // yet.
    if (!bar.m_hWnd) {
        m_frame->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(bar.Create(m_frame, IDD_TEST_BAR, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 124));
        m_frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    }
    // The bar is on the left below the top bar; the MDI client has the rest.
    CRect barRect, mdi;
    bar.GetWindowRect(&barRect);
    m_frame->ScreenToClient(&barRect);
    ::GetWindowRect(m_frame->m_hWndMDIClient, &mdi);
    m_frame->ScreenToClient(&mdi);
    EXPECT_EQ(0, barRect.left);
    EXPECT_EQ(30, barRect.top);
    EXPECT_EQ(barRect.right, mdi.left);
    EXPECT_EQ(30, mdi.top);

    m_frame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_VERT, 0);
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
    CTestView* v1 = FirstView(doc1);
    int d1 = v1->m_draws;
    v1->Invalidate();
    ASSERT_TRUE(PumpApp([&] { return v1->m_draws > d1; }));
    EXPECT_TRUE(testsupport::CaptureClient(m_frame->m_hWnd).SaveBmp("mdi_demo.bmp"));

    // A modal dialog over the frame: the frame is disabled meanwhile.
    CDemoDialog dlg(m_frame);
    // Returns only after OnShot has taken the picture and ended the dialog, so the results below
    // are already filled in.
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(dlg.m_saved);
    EXPECT_FALSE(dlg.m_ownerEnabled);
    EXPECT_TRUE(m_frame->IsWindowEnabled());

    // An owner-drawn context menu drawn by its object (its items are enabled
    // by the frame's handlers, as the menu's update shows); the user takes "乙".
    CDemoMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // The last argument is just item data for an owner-drawn item; DrawItem tells the two items
    // apart by their ID.
    menu.AppendMenu(MF_OWNERDRAW, ID_TEST_MENU_A, (LPCTSTR)1);
    menu.AppendMenu(MF_OWNERDRAW, ID_TEST_MENU_B, (LPCTSTR)2);
    m_frame->SetForegroundWindow();
    PumpApp([&] { return ::GetForegroundWindow() == m_frame->m_hWnd; });  // activation settles first
    // Posted ahead because TrackPopupMenu blocks in its own message loop, which then reads the
    // keys: the first Down selects item A, the second item B, and Return takes it. TPM_RETURNCMD
    // makes the call return that ID.
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RETURN}) m_frame->PostMessage(WM_KEYDOWN, key, 1);
    CPoint at(mdi.left + 40, mdi.top + 40);
    m_frame->ClientToScreen(&at);
    EXPECT_EQ((BOOL)ID_TEST_MENU_B, menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, at.x, at.y, m_frame));
    EXPECT_GE(menu.m_draws, 2);
}

TEST(CommandLineTest, ParseParamFollowsTheShellCommands) {
    struct Case {
        std::vector<std::pair<std::wstring, bool>> args;
        int command;
        const wchar_t* file;
    } cases[] = {
        {{}, CCommandLineInfo::FileNew, L""},
        {{{L"a.jpg", false}}, CCommandLineInfo::FileOpen, L"a.jpg"},
        {{{L"p", true}, {L"b.png", false}}, CCommandLineInfo::FilePrint, L"b.png"},
        {{{L"Embedding", true}}, CCommandLineInfo::FileNew, L""},
    };
    for (const Case& c : cases) {
        CCommandLineInfo info;
        // The flag in each pair says whether the text was a switch, and the last argument of
        // ParseParam marks the final one. For the empty case the loop does not run, so the
        // constructor's defaults are what is checked.
        for (size_t i = 0; i < c.args.size(); ++i)
            info.ParseParam(c.args[i].first.c_str(), c.args[i].second, i + 1 == c.args.size());
        EXPECT_EQ(c.command, info.m_nShellCommand);
        EXPECT_EQ(info.m_strFileName, c.file);
    }
}
