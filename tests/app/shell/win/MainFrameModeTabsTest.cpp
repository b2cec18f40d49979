// The left bar's pages shown by kind, with test pages filed under the pages'
// names: the shown page comes forward, the one before is hidden and reset.
// The mode tab page in the main window choosing them as documents change.
#include "ShellTestApp.h"

#include "app/AppFolder.h"
#include "document/win/DemoDocCommandIds.h"
#include "sidebars/LeftBarPages.h"
#include "sidebars/win/SideBarDlg.h"
#include "sidebars/win/TopTabBar.h"
#include "win/TestWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A left-bar page that logs the host's calls as "<kind>:<call>".
class CKindPage : public CSideBarDlg {
public:
    CKindPage(int kind, std::vector<std::string>& log) : CSideBarDlg(IDD_DLGBAR, nullptr), m_kind(kind), m_log(log)
    {
        m_strName = LeftBarPageName(kind);
    }
    CRect Place(int left, int top, int right, int bottom) override
    {
        if (!m_hWnd) return CRect();
        SetWindowPos(nullptr, left, top, right - left, bottom - top, SWP_NOZORDER | SWP_SHOWWINDOW);
        return CRect(left, top, right, bottom);
    }
    void OnDocUpdate(unsigned, CDemoDoc*) override {}
    void OnShow() override { Log("Show"); }
    void Reset() override { Log("Reset"); }
    void OnOK() override {}
    void OnCancel() override {}

private:
    void Log(const char* call) { m_log.push_back(std::to_string(m_kind) + ":" + call); }

    int m_kind;
    std::vector<std::string>& m_log;
};

// The pages live as long as the main window that files them (each test
// suite has its own): a bar keeps its pages until the window goes.
std::vector<std::string> g_pageLog;
std::vector<std::unique_ptr<CKindPage>> g_pages;

// Files a test page for every kind in the main window's left bar, once a
// window, the left bar showing the first one.
void FileLeftBarPages(CMainFrame* frame)
{
    if (g_pages.empty() || !::IsWindow(g_pages.front()->m_hWnd)) {
        g_pages.clear();  // their windows went with the window before
        for (int kind = leftbar::kFirstPage; kind <= leftbar::kLastPage; ++kind) {
            g_pages.push_back(std::make_unique<CKindPage>(kind, g_pageLog));
            ASSERT_TRUE(g_pages.back()->Create(IDD_DLGBAR, frame));
            g_pages.back()->ShowWindow(SW_HIDE);
            frame->GetBar(CMainFrame::kLeftBar).AddPanel(g_pages.back()->GetName(), g_pages.back().get());
        }
    }
    frame->ShowPanel(leftbar::kFirstPage, 1);
    g_pageLog.clear();
}

CWnd* ShownLeftPage(CMainFrame* frame) { return frame->GetBar(CMainFrame::kLeftBar).GetActivePanel(); }

CKindPage* PageOfKind(int kind) { return g_pages[size_t(kind - leftbar::kFirstPage)].get(); }

class LeftBarPagesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        FileLeftBarPages(Frame());
    }
};

TEST_F(LeftBarPagesTest, EachKindBringsItsPageForwardAndPutsTheOneBeforeAway)
{
    int before = leftbar::kFirstPage;
    for (int kind : {15, 10, 8, 6, 14, 9, 11, 12, 13, 7, 5}) {
        g_pageLog.clear();
        Frame()->ShowPanel(kind, 1);
        EXPECT_EQ(ShownLeftPage(Frame()), PageOfKind(kind)) << kind;
        EXPECT_TRUE(PageOfKind(kind)->IsWindowVisible()) << kind;
        EXPECT_FALSE(PageOfKind(before)->IsWindowVisible()) << kind;
        EXPECT_EQ(g_pageLog, (std::vector<std::string>{std::to_string(kind) + ":Show", std::to_string(before) + ":Reset"}))
            << kind;
        before = kind;
    }
}

TEST_F(LeftBarPagesTest, HidingUnknownKindsAndTheShownPageAgainChangeNothing)
{
    Frame()->ShowPanel(10, 1);
    g_pageLog.clear();
    const struct {
        int kind, show;
    } cases[] = {{10, 0}, {12, 0}, {15, 2}, {10, 1}, {16, 1}, {-1, 1}, {1, 1}, {2, 1}};
    for (const auto& c : cases) {
        Frame()->ShowPanel(c.kind, c.show);
        EXPECT_EQ(ShownLeftPage(Frame()), PageOfKind(10)) << c.kind << "," << c.show;
        EXPECT_TRUE(PageOfKind(10)->IsWindowVisible()) << c.kind << "," << c.show;
        EXPECT_TRUE(Frame()->GetBar(CMainFrame::kLeftBar).IsVisible()) << c.kind << "," << c.show;
    }
    EXPECT_TRUE(g_pageLog.empty()) << g_pageLog.front();
}

// The bars hear of the documents' changes as in the program.
class ModeTabsInFrameTest : public LeftBarPagesTest {
protected:
    void SetUp() override
    {
        LeftBarPagesTest::SetUp();
        Frame()->m_bTellBars = true;
    }
    void Activate(CDemoDoc* doc)
    {
        Frame()->MDIActivate(ViewOf(doc)->GetParentFrame());
        testsupport::PumpPending();
    }
    static int SelectedTab()
    {
        for (int mode = 0; mode < CTopTabBar::kModeCount; ++mode)
            if (Frame()->GetTopTabBar()->GetTab(mode).GetCheck()) return mode;
        return -1;
    }
};

TEST_F(ModeTabsInFrameTest, TheSecondTopBarShowsTheTabs)
{
    CTopTabBar* tabs = Frame()->GetTopTabBar();
    ASSERT_NE(nullptr, tabs);
    EXPECT_EQ(Frame()->GetBar(CMainFrame::kTabBar).GetActivePanel(), tabs);
    EXPECT_TRUE(tabs->IsWindowVisible());
    CRect bar, page;
    Frame()->GetBar(CMainFrame::kTabBar).GetClientRect(&bar);
    tabs->GetClientRect(&page);
    EXPECT_EQ(page.Height(), 42);
    EXPECT_EQ(page.Width(), bar.Width());
    // Its help button opens the program's local help page.
    tabs->SendMessage(WM_COMMAND, MAKEWPARAM(1568, BN_CLICKED), 0);
    EXPECT_EQ(g_shellApp.m_pages, std::vector<CString>{g_strAppFolder + L"\\quickhelp\\quickhelp.htm"});
}

TEST_F(ModeTabsInFrameTest, EachDocumentBringsBackItsTabAndPageAndTheLastClosingTheFirst)
{
    CDemoDoc* textArt = OpenPicture(SolidPicture(30, 20, RGB(1, 2, 3)));
    CDemoDoc* plain = OpenPicture(SolidPicture(30, 20, RGB(4, 5, 6)));
    CDemoDoc* framed = OpenPicture(SolidPicture(30, 20, RGB(7, 8, 9)));
    ASSERT_TRUE(textArt && plain && framed);
    textArt->m_nMode = 5;
    textArt->m_nPanelKind = 15;
    // A composition command chooses the frame page of the creative mode.
    Activate(framed);
    Frame()->SendMessage(WM_COMMAND, ID_COMPOSE_FRAMES);
    EXPECT_EQ(SelectedTab(), 3);
    EXPECT_EQ(ShownLeftPage(Frame()), PageOfKind(10));

    const struct {
        CDemoDoc* doc;
        int tab, page;
    } steps[] = {{textArt, 5, 15}, {plain, 0, 5}, {textArt, 5, 15}, {framed, 3, 10}, {plain, 0, 5}};
    for (const auto& s : steps) {
        Activate(s.doc);
        EXPECT_EQ(SelectedTab(), s.tab) << s.page;
        EXPECT_EQ(ShownLeftPage(Frame()), PageOfKind(s.page)) << s.page;
    }

    // A tab click on the active document changes its page.
    Frame()->GetTopTabBar()->SendMessage(WM_COMMAND, MAKEWPARAM(1349, BN_CLICKED), 0);
    EXPECT_EQ(ShownLeftPage(Frame()), PageOfKind(14));
    EXPECT_EQ(plain->m_nMode, 4);

    g_shellApp.CloseAllDocuments(FALSE);
    testsupport::PumpPending();
    EXPECT_EQ(SelectedTab(), 0);
    EXPECT_EQ(ShownLeftPage(Frame()), PageOfKind(5));
    EXPECT_EQ(Frame()->GetTopTabBar()->GetDocument(), nullptr);
}

}  // namespace
