// The main window's five docking bars: painted, with no menu bar, by the
// time the window first shows; their sizes per side, showing and hiding
// them by kind, the photo-pool command, and document changes reaching the
// bars' pages in bar order and, within a bar, in name order.
#include "ShellTestApp.h"

#include "document/win/DemoDocCommandIds.h"
#include "sidebars/win/DockedPanelHost.h"
#include "sidebars/win/MainMenuBar.h"
#include "sidebars/win/AdorningBar.h"
#include "sidebars/win/PhotoFrameBar.h"
#include "sidebars/win/SceneBar.h"
#include "sidebars/win/SideBarDlg.h"
#include "win/TestWindow.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bar = CMainFrame::Bar;

class MainFrameBarsTest : public ShellTest {
protected:
    void TearDown() override
    {
        // Every bar back as at start-up.
        for (int kind : {0, 3, 4}) Frame()->ShowPanel(kind, 1);
        Frame()->SetBarSize(3, ::GetSystemMetrics(SM_CYHSCROLL) + 93);
        Frame()->RecalcLayout();
        ShellTest::TearDown();
    }

    CRect BarRect(Bar bar)
    {
        CRect r;
        Frame()->GetBar(bar).GetWindowRect(&r);
        Frame()->ScreenToClient(&r);
        return r;
    }
};

TEST_F(MainFrameBarsTest, TheWindowFirstShowsWithoutAMenuAndWithItsBarsPainted)
{
    CSpareMainFrame spare(Frame());
    ASSERT_NE(nullptr, spare.Get());
    EXPECT_EQ(0, spare.Get()->m_nMenuWhenShown);
    // Nothing of a visible bar is left for a later paint.
    for (Bar bar : {CMainFrame::kMenuBar, CMainFrame::kTabBar, CMainFrame::kLeftBar, CMainFrame::kBottomBar}) {
        CZTDlgBar& shown = spare.Get()->GetBar(bar);
        ASSERT_TRUE(shown.IsWindowVisible()) << bar;
        CRect pending;
        EXPECT_FALSE(::GetUpdateRect(shown.m_hWnd, &pending, FALSE)) << bar;
    }
}

TEST_F(MainFrameBarsTest, EachBarKeepsItsSizeOnItsSide)
{
    Frame()->RecalcLayout();
    CRect client;
    Frame()->GetClientRect(&client);
    const struct {
        Bar bar;
        int width, height;  // 0: the frame's
    } cases[] = {
        {CMainFrame::kMenuBar, 0, 27},
        {CMainFrame::kTabBar, 0, 42},
        {CMainFrame::kBottomBar, 0, ::GetSystemMetrics(SM_CYHSCROLL) + 93},
        {CMainFrame::kLeftBar, 178, 0},
        {CMainFrame::kRightBar, 132, 0},
    };
    for (const auto& c : cases) {
        const CRect r = BarRect(c.bar);
        EXPECT_TRUE(Frame()->GetBar(c.bar).IsVisible()) << c.bar;
        if (c.width) {
            EXPECT_EQ(r.Width(), c.width) << c.bar;
        }
        if (c.height) {
            EXPECT_EQ(r.Height(), c.height) << c.bar;
        }
    }
    // The menu bar is the topmost, the mode tabs right below it.
    EXPECT_EQ(BarRect(CMainFrame::kMenuBar).top, client.top);
    EXPECT_EQ(BarRect(CMainFrame::kTabBar).top, BarRect(CMainFrame::kMenuBar).bottom);
    EXPECT_EQ(BarRect(CMainFrame::kBottomBar).bottom, client.bottom);
}

TEST_F(MainFrameBarsTest, KindsShowAndHideTheirBars)
{
    const struct {
        int kind;
        Bar bar;
    } cases[] = {{0, CMainFrame::kTabBar}, {3, CMainFrame::kBottomBar}, {4, CMainFrame::kLeftBar}};
    for (const auto& c : cases) {
        Frame()->ShowPanel(c.kind, 0);
        EXPECT_FALSE(Frame()->GetBar(c.bar).IsVisible()) << c.kind;
        Frame()->ShowPanel(c.kind, 1);
        EXPECT_TRUE(Frame()->GetBar(c.bar).IsVisible()) << c.kind;
    }
    Frame()->ShowPanel(4, 0);
    EXPECT_FALSE(Frame()->IsFunctionBarVisible());
    // Kinds without a bar or page change nothing.
    for (int kind : {-1, 9, 16}) Frame()->ShowPanel(kind, 0);
    EXPECT_TRUE(Frame()->GetBar(CMainFrame::kRightBar).IsVisible());
}

TEST_F(MainFrameBarsTest, HiddenBarsGiveTheirRoomToThePicture)
{
    const CSize all = Frame()->GetImageAreaSize();
    Frame()->ShowPanel(4, 0);
    Frame()->ShowPanel(0, 0);
    const CSize fewer = Frame()->GetImageAreaSize();
    EXPECT_EQ(fewer.cx - all.cx, ::GetSystemMetrics(SM_CXFRAME) + 178);
    EXPECT_EQ(fewer.cy - all.cy, 2 * ::GetSystemMetrics(SM_CYFRAME) + 42);
}

TEST_F(MainFrameBarsTest, ThePhotoPoolFoldsAndOpensWithoutEverHiding)
{
    const int open = ::GetSystemMetrics(SM_CYHSCROLL) + 93;
    for (int expected : {35, open, 35}) {
        Frame()->SendMessage(WM_COMMAND, ID_VIEW_PHOTO_POOL, 0);
        EXPECT_TRUE(Frame()->GetBar(CMainFrame::kBottomBar).IsVisible());
        EXPECT_EQ(BarRect(CMainFrame::kBottomBar).Height(), expected);
    }
    // From hidden it opens.
    Frame()->ShowPanel(3, 0);
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_PHOTO_POOL, 0);
    EXPECT_EQ(BarRect(CMainFrame::kBottomBar).Height(), open);
    EXPECT_TRUE(Frame()->GetBar(CMainFrame::kBottomBar).IsVisible());
}

TEST_F(MainFrameBarsTest, NoWindowBringsANativeMenu)
{
    Frame()->RecalcLayout();
    EXPECT_EQ(::GetMenu(Frame()->m_hWnd), nullptr);
    for (POSITION pos = g_shellApp.GetFirstDocTemplatePosition(); pos;) {
        // Destroyed and forgotten: no stale handle is left to show.
        EXPECT_EQ(g_shellApp.GetNextDocTemplate(pos)->m_hMenuShared, nullptr);
    }
    CDemoDoc* doc = OpenPicture(SolidPicture(20, 20, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, doc);
    ViewOf(doc)->GetParentFrame()->ShowWindow(SW_MAXIMIZE);
    testsupport::PumpPending();
    EXPECT_EQ(::GetMenu(Frame()->m_hWnd), nullptr);
}

// A page that records the document changes it hears.
class CNamedPage : public CSideBarDlg {
public:
    CNamedPage(const wchar_t* name, std::vector<std::string>& heard) : CSideBarDlg(IDD_DLGBAR, nullptr), m_heard(heard)
    {
        m_strName = name;
    }
    CRect Place(int, int, int, int) override { return CRect(); }
    void OnDocUpdate(unsigned nCode, CDemoDoc*) override
    {
        m_heard.push_back(m_strName.ToUtf8() + ":" + std::to_string(nCode));
    }
    void OnShow() override {}
    void Reset() override {}

private:
    std::vector<std::string>& m_heard;
};

TEST_F(MainFrameBarsTest, ChangesReachThePagesBarByBarInNameOrder)
{
    std::vector<std::string> heard;
    const struct {
        const wchar_t* name;
        Bar bar;
    } pages[] = {
        {L"Zed", CMainFrame::kMenuBar}, {L"Bottom", CMainFrame::kBottomBar},
        {L"b", CMainFrame::kLeftBar},   {L"A", CMainFrame::kLeftBar},
        {L"Tab", CMainFrame::kTabBar},
    };
    std::vector<std::unique_ptr<CNamedPage>> made;
    for (const auto& p : pages) {
        made.push_back(std::make_unique<CNamedPage>(p.name, heard));
        ASSERT_TRUE(made.back()->Create(IDD_DLGBAR, Frame()));
        made.back()->ShowWindow(SW_HIDE);
        Frame()->GetBar(p.bar).AddPanel(p.name, made.back().get());
    }
    Frame()->CMainFrame::BroadcastToBars(0x400, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"Zed:1024", "A:1024", "b:1024", "Tab:1024", "Bottom:1024"}));
    for (auto& page : made) page->DestroyWindow();
}

}  // namespace

namespace {

class MenuBarPageTest : public ShellTest {};

// The material pages are filed in the left bar and hear its broadcasts: the
// page of a document's page kind takes it on the activation, the
// decorations page any active document.
class MaterialPagesTest : public ShellTest {};

TEST_F(MaterialPagesTest, TheLeftBarHoldsTheDecorationsFrameAndScenePages)
{
    auto* host = dynamic_cast<CDockedPanelHost*>(Frame()->GetBar(CMainFrame::kLeftBar).GetHost());
    ASSERT_NE(nullptr, host);
    auto* adorn = dynamic_cast<CAdorningBar*>(host->Host().FindPanel(L"AdorningBar"));
    auto* frame = dynamic_cast<CPhotoFrameBar*>(host->Host().FindPanel(L"PhotoFrameBar"));
    auto* scene = dynamic_cast<CSceneBar*>(host->Host().FindPanel(L"SceneBar"));
    ASSERT_NE(nullptr, adorn);
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, scene);
    EXPECT_FALSE(frame->IsWindowVisible());
    EXPECT_FALSE(adorn->IsWindowVisible());
    CDemoDoc* doc = OpenPicture(SolidPicture(40, 30, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, doc);
    doc->m_nPanelKind = 11;
    Frame()->CMainFrame::BroadcastToBars(0x2, doc);
    EXPECT_EQ(nullptr, frame->GetDocument());
    EXPECT_EQ(doc, scene->GetDocument());
    EXPECT_EQ(doc, adorn->GetDocument());

    // The decorations page loads its browser when it is shown.
    EXPECT_EQ(0, adorn->GetBrowser().GetModel().GroupCount());
    Frame()->ShowPanel(9, 1);
    EXPECT_TRUE(adorn->IsWindowVisible());
    EXPECT_NE(nullptr, adorn->GetBrowser().FindGroup(L"自定义"));
}

TEST_F(MenuBarPageTest, TheTopBarShowsTheDocumentMenu)
{
    CMainMenuBar* page = Frame()->GetMenuBar();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(Frame()->GetBar(CMainFrame::kMenuBar).GetActivePanel(), page);
    EXPECT_TRUE(page->IsWindowVisible());
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_DEMOTYPE));
    EXPECT_EQ(int(page->GetItems().size()), menu.GetMenuItemCount());
}

TEST_F(MenuBarPageTest, CaptionButtonsFollowTheMaximisedDocumentWindow)
{
    CMainMenuBar* page = Frame()->GetMenuBar();
    ASSERT_NE(nullptr, page);
    CDemoDoc* doc = OpenPicture(SolidPicture(40, 30, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, doc);
    CFrameWnd* child = ViewOf(doc)->GetParentFrame();

    child->ShowWindow(SW_MAXIMIZE);
    Frame()->CMainFrame::BroadcastToBars(0x20, doc);
    EXPECT_TRUE(page->AreCaptionButtonsShown());
    EXPECT_TRUE(page->GetDlgItem(1135)->IsWindowVisible());

    // The restore button restores the window and hides the buttons.
    page->SendMessage(WM_COMMAND, MAKEWPARAM(1135, BN_CLICKED), LPARAM(page->GetDlgItem(1135)->m_hWnd));
    EXPECT_FALSE(child->IsZoomed());
    EXPECT_FALSE(page->AreCaptionButtonsShown());
    Frame()->CMainFrame::BroadcastToBars(0x20, doc);
    EXPECT_FALSE(page->AreCaptionButtonsShown());
}

TEST_F(MenuBarPageTest, TheCloseButtonClosesAnOpenPanelBeforeTheDocument)
{
    CMainMenuBar* page = Frame()->GetMenuBar();
    ASSERT_NE(nullptr, page);
    CDemoDoc* doc = OpenPicture(SolidPicture(40, 30, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, doc);
    doc->m_nPanelId = 263;  // as an effect command leaves it
    const int before = Frame()->GetDocCount();
    page->SendMessage(WM_COMMAND, MAKEWPARAM(1685, BN_CLICKED), 0);
    EXPECT_EQ(doc->m_nPanelId, 0);
    EXPECT_EQ(Frame()->GetDocCount(), before);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(1685, BN_CLICKED), 0);
    testsupport::PumpPending();
    EXPECT_EQ(Frame()->GetDocCount(), before - 1);
}

// What the menu loop of the page's pop-ups showed and did: the main window
// hears WM_INITMENUPOPUP for every pop-up that opens (its items' states are
// read after the handler ran) and WM_ENTERIDLE once a loop, when the keys of
// the test are posted.
struct MenuWatch {
    std::vector<WPARAM> keys;
    std::map<UINT, UINT> states;  // command -> MF_GRAYED | MF_CHECKED of its item
    HHOOK hook = nullptr;
};
MenuWatch* g_watch = nullptr;

LRESULT CALLBACK WatchMenus(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT& sent = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && g_watch && sent.hwnd == AfxGetMainWnd()->m_hWnd) {
        if (sent.message == WM_INITMENUPOPUP) {
            HMENU popup = HMENU(sent.wParam);
            for (int i = 0; i < ::GetMenuItemCount(popup); ++i)
                g_watch->states[::GetMenuItemID(popup, i)] =
                    ::GetMenuState(popup, UINT(i), MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED);
        } else if (sent.message == WM_ENTERIDLE && sent.wParam == MSGF_MENU) {
            for (WPARAM key : g_watch->keys) AfxGetMainWnd()->PostMessage(WM_KEYDOWN, key, 0);
            g_watch->keys.clear();
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Opens the page's pop-up of an item, presses the keys in it and returns
// what its pop-ups showed once the menu closed.
std::map<UINT, UINT> RunMenu(CMainMenuBar* page, int item, std::vector<WPARAM> keys)
{
    MenuWatch watch;
    watch.keys = std::move(keys);
    g_watch = &watch;
    watch.hook = ::SetWindowsHookExW(WH_CALLWNDPROCRET, WatchMenus, nullptr, ::GetCurrentThreadId());
    page->OpenMenu(item);
    ::UnhookWindowsHookEx(watch.hook);
    g_watch = nullptr;
    testsupport::PumpPending();  // the chosen command
    return watch.states;
}

TEST_F(MenuBarPageTest, ItemsReachTheDocumentWithTheirEnableAndCheckStates)
{
    CMainMenuBar* page = Frame()->GetMenuBar();
    ASSERT_NE(nullptr, page);
    CDemoDoc* doc = OpenPicture(SolidPicture(40, 30, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, doc);
    Frame()->SendMessage(WM_COMMAND, ID_IMAGE_FLIP);
    ASSERT_EQ(doc->m_layers.GetHistoryIndex(), 1);
    const int editItem = 1;  // undo, redo, then the view sub-menu

    // Undo is the first entry: Down and Enter choose it, and it reaches the
    // document through the main window.
    std::map<UINT, UINT> shown = RunMenu(page, editItem, {VK_DOWN, VK_RETURN});
    EXPECT_EQ(shown[ID_EDIT_UNDO_STEP], 0u) << "undo greyed with a step to undo";
    EXPECT_EQ(shown[ID_EDIT_REDO_STEP], UINT(MF_GRAYED)) << "redo enabled with nothing to redo";
    EXPECT_EQ(doc->m_layers.GetHistoryIndex(), 0) << "the chosen undo did not reach the document";

    // The view sub-menu shows the main window's check marks.
    shown = RunMenu(page, editItem, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_ESCAPE});
    EXPECT_EQ(shown[ID_EDIT_REDO_STEP], 0u);
    ASSERT_TRUE(shown.count(ID_VIEW_LEFT_BAR)) << "the view sub-menu did not open";
    EXPECT_EQ(shown[ID_VIEW_LEFT_BAR], UINT(MF_CHECKED));
    EXPECT_EQ(shown[ID_VIEW_FULLSCREEN], 0u);
    EXPECT_EQ(doc->m_layers.GetHistoryIndex(), 0) << "Esc chose something";
    EXPECT_FALSE(page->IsMenuOpen());
}

}  // namespace

namespace {

class FullScreenTest : public ShellTest {};

TEST_F(FullScreenTest, LeavesOnlyTheMenuAndTheFoldedPoolAndBringsTheBarsBack)
{
    using Bars = std::vector<bool>;
    auto visible = [] {
        Bars shown;
        for (Bar bar : {CMainFrame::kMenuBar, CMainFrame::kTabBar, CMainFrame::kLeftBar, CMainFrame::kRightBar,
                        CMainFrame::kBottomBar})
            shown.push_back(Frame()->GetBar(bar).IsVisible());
        return shown;
    };
    auto poolHeight = [] {
        CRect r;
        Frame()->GetBar(CMainFrame::kBottomBar).GetWindowRect(&r);
        return r.Height();
    };

    Frame()->SendMessage(WM_COMMAND, ID_VIEW_FULLSCREEN, 0);
    EXPECT_EQ(visible(), (Bars{true, false, false, false, true}));
    EXPECT_EQ(poolHeight(), 35);
    EXPECT_FALSE(Frame()->GetStyle() & WS_CAPTION);

    Frame()->SendMessage(WM_COMMAND, ID_VIEW_FULLSCREEN, 0);
    EXPECT_EQ(visible(), (Bars{true, true, true, true, true}));
    EXPECT_EQ(poolHeight(), ::GetSystemMetrics(SM_CYHSCROLL) + 93);
    EXPECT_TRUE(Frame()->GetStyle() & WS_CAPTION);
    Frame()->ShowWindow(SW_SHOWMAXIMIZED);
}

}  // namespace
