// The panel host in a real window: which page is shown, what the host calls
// on its pages, the scroll bars of a page larger than the host, scrolling,
// and the pages' own messages.
#include "SidebarTestApp.h"

#include "sidebars/win/PanelHostDlg.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

using sidebartest::CLogPage;
using sidebartest::CRecordingFrame;
using Log = std::vector<std::string>;

namespace {

const int kHostWidth = 200;
const int kHostHeight = 150;

class PanelHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Create(CPanelHostDlg::IDD, &m_frame));
        m_host.SetWindowPos(nullptr, 0, 0, kHostWidth, kHostHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
    }

    // A page created as the main window creates it (hidden, the frame its
    // parent) and filed in the host.
    CLogPage& AddPage(const wchar_t* name, CSize minSize = CSize(0, 0))
    {
        m_pages.push_back(std::make_unique<CLogPage>(name, m_log, minSize));
        CLogPage& page = *m_pages.back();
        EXPECT_TRUE(page.Create(page.GetDialogId(), &m_frame));
        page.ShowWindow(SW_HIDE);
        m_host.AddPanel(name, &page);
        return page;
    }

    SCROLLINFO Bar(int nBar)
    {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        ::GetScrollInfo(m_host.m_hWnd, nBar, &info);
        return info;
    }
    bool BarShown(int nBar)
    {
        return (m_host.GetStyle() & (nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
    }
    CRect PageRectInHost(CWnd& page)
    {
        CRect r;
        page.GetWindowRect(&r);
        m_host.ScreenToClient(&r);
        return r;
    }

    CRecordingFrame m_frame;
    CPanelHostDlg m_host;
    Log m_log;
    // Declared last: destroyed before the host, as the frame's pages are.
    std::vector<std::unique_ptr<CLogPage>> m_pages;
};

TEST_F(PanelHostTest, ShowingCallsPlaceAndShowOnceAndPutsThePreviousPageAway)
{
    CLogPage& first = AddPage(L"First");
    CLogPage& second = AddPage(L"Second");

    m_host.ShowPanel(L"First", CPanelHostDlg::kShow);
    m_host.ShowPanel(L"First", SW_SHOW);  // already shown: nothing runs again
    // No document is open: no update before showing.
    EXPECT_EQ(m_log, (Log{"First:Place", "First:Show"}));
    EXPECT_EQ(m_host.GetCurrentPage(), &first);
    EXPECT_TRUE(first.IsWindowVisible());
    EXPECT_EQ(PageRectInHost(first), CRect(0, 0, kHostWidth, kHostHeight));

    m_log.clear();
    m_host.ShowPanel(L"Second", CPanelHostDlg::kShow);
    EXPECT_EQ(m_log, (Log{"Second:Place", "Second:Show", "First:Reset"}));
    EXPECT_EQ(m_host.GetCurrentPage(), &second);
    EXPECT_FALSE(first.IsWindowVisible());
    EXPECT_EQ(PageRectInHost(first).Size(), CSize(0, 0));
}

TEST_F(PanelHostTest, HidingResetsOnlyAShownPage)
{
    CLogPage& page = AddPage(L"Page");
    m_host.ShowPanel(L"Page", CPanelHostDlg::kShow);
    m_log.clear();

    m_host.ShowPanel(L"Page", CPanelHostDlg::kHide);
    EXPECT_EQ(m_log, (Log{"Page:Reset"}));
    EXPECT_EQ(m_host.GetCurrentPage(), nullptr);
    EXPECT_FALSE(page.IsWindowVisible());

    m_host.ShowPanel(L"Page", CPanelHostDlg::kHide);
    EXPECT_EQ(m_log.size(), 1u);
}

TEST_F(PanelHostTest, AHiddenBarKeepsItsShownPageCurrentAndHidesIt)
{
    // The bar (here the host) can be hidden while its page stays shown in it.
    CLogPage& page = AddPage(L"Page");
    m_host.ShowPanel(L"Page", CPanelHostDlg::kShow);
    m_host.ShowWindow(SW_HIDE);
    m_log.clear();

    m_host.ShowPanel(L"Page", CPanelHostDlg::kShow);
    EXPECT_TRUE(m_log.empty());
    m_host.ShowPanel(L"Page", CPanelHostDlg::kHide);
    EXPECT_EQ(m_log, (Log{"Page:Reset"}));
    EXPECT_EQ(m_host.GetCurrentPage(), nullptr);
    EXPECT_FALSE(page.GetStyle() & WS_VISIBLE);
}

TEST_F(PanelHostTest, NamesAreFiledOnceAndUnknownOnesIgnored)
{
    CLogPage& old = AddPage(L"Same");
    CLogPage& replacement = AddPage(L"Same");
    AddPage(L"Other");

    EXPECT_EQ(m_host.GetPageCount(), 2);
    EXPECT_EQ(m_host.FindPanel(L"Same"), &replacement);
    EXPECT_EQ(old.GetParent(), &m_host);  // stays a hidden child of the host
    EXPECT_EQ(m_host.FindPanel(L""), nullptr);
    EXPECT_EQ(m_host.FindPanel(L"Missing"), nullptr);

    m_host.AddPanel(L"", &old);
    m_host.AddPanel(L"Null", nullptr);
    m_host.ShowPanel(L"Missing", CPanelHostDlg::kShow);
    EXPECT_EQ(m_host.GetPageCount(), 2);
    EXPECT_EQ(m_host.GetCurrentPage(), nullptr);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(PanelHostTest, BroadcastReachesEveryPageInByteOrderOfNames)
{
    AddPage(L"b");
    AddPage(L"a");
    AddPage(L"C");
    m_host.ShowPanel(L"b", CPanelHostDlg::kShow);
    m_log.clear();

    m_host.Broadcast(0x400, nullptr);
    EXPECT_EQ(m_log, (Log{"C:Update1024", "a:Update1024", "b:Update1024"}));
}

TEST_F(PanelHostTest, ATallPageGetsTheVerticalBarAndAFittingOneClearsIt)
{
    AddPage(L"Tall", CSize(0, 1000));
    AddPage(L"Small");

    m_host.ShowPanel(L"Tall", CPanelHostDlg::kShow);
    testsupport::PumpPending();
    CRect client;
    m_host.GetClientRect(&client);
    SCROLLINFO v = Bar(SB_VERT);
    EXPECT_TRUE(BarShown(SB_VERT));
    EXPECT_EQ(v.nMax, 1000);
    EXPECT_EQ(int(v.nPage), client.Height());
    EXPECT_EQ(v.nPos, 0);
    EXPECT_FALSE(BarShown(SB_HORZ));

    m_host.ShowPanel(L"Small", CPanelHostDlg::kShow);
    testsupport::PumpPending();
    v = Bar(SB_VERT);
    EXPECT_FALSE(BarShown(SB_VERT));
    EXPECT_EQ(v.nMax, 0);
}

TEST_F(PanelHostTest, ThePutAwayPageDoesNotTakeTheNextPagesScrollBar)
{
    // The page put away shrinks and posts its resize after the next page
    // has been shown; that message must not clear the new page's bar.
    AddPage(L"One", CSize(0, 800));
    AddPage(L"Two", CSize(0, 900));
    m_host.ShowPanel(L"One", CPanelHostDlg::kShow);
    testsupport::PumpPending();
    m_host.ShowPanel(L"Two", CPanelHostDlg::kShow);
    testsupport::PumpPending();

    EXPECT_TRUE(BarShown(SB_VERT));
    EXPECT_EQ(Bar(SB_VERT).nMax, 900);
}

TEST_F(PanelHostTest, ScrollingMovesTheShownPage)
{
    CLogPage& page = AddPage(L"Tall", CSize(0, 1000));
    m_host.ShowPanel(L"Tall", CPanelHostDlg::kShow);
    testsupport::PumpPending();

    struct Step {
        UINT message;
        WPARAM wParam;
        int top;  // the page's top in the host afterwards
    };
    const WPARAM wheelDown = MAKEWPARAM(0, WORD(short(-WHEEL_DELTA)));
    const WPARAM wheelUp = MAKEWPARAM(0, WORD(short(WHEEL_DELTA)));
    const Step steps[] = {
        {WM_VSCROLL, SB_LINEDOWN, -1},
        {WM_MOUSEWHEEL, wheelDown, -101},  // a tenth of the 0-1000 range
        {WM_VSCROLL, SB_LINEUP, -96},
        {WM_MOUSEWHEEL, wheelUp, 0},       // clamped at the top
        {WM_VSCROLL, SB_LINEUP, 0},
        {WM_VSCROLL, SB_PAGEDOWN, 0},      // pages do not move
    };
    for (const Step& step : steps) {
        m_host.SendMessage(step.message, step.wParam, 0);
        EXPECT_EQ(PageRectInHost(page).top, step.top) << "message " << step.message << " " << step.wParam;
    }

    // The bar keeps its last page inside the range (0 to 1000 with the host
    // height as page): the page moves no further than that.
    for (int i = 0; i < 20; ++i) m_host.SendMessage(WM_MOUSEWHEEL, wheelDown, 0);
    CRect client;
    m_host.GetClientRect(&client);
    EXPECT_EQ(PageRectInHost(page).top, -(1000 - client.Height() + 1));
}

TEST_F(PanelHostTest, DestroyingTheShownPageLeavesNoCurrentPageAndNoBars)
{
    CLogPage& page = AddPage(L"Tall", CSize(0, 1000));
    m_host.ShowPanel(L"Tall", CPanelHostDlg::kShow);
    testsupport::PumpPending();
    ASSERT_TRUE(BarShown(SB_VERT));

    page.DestroyWindow();
    EXPECT_EQ(m_host.GetCurrentPage(), nullptr);
    EXPECT_FALSE(BarShown(SB_VERT));
    testsupport::PumpPending();
}

TEST_F(PanelHostTest, TheHostGivesItsPagesBackToTheMainWindow)
{
    CLogPage page(L"Page", m_log);
    ASSERT_TRUE(page.Create(page.GetDialogId(), &m_frame));
    {
        CPanelHostDlg host;
        ASSERT_TRUE(host.Create(CPanelHostDlg::IDD, &m_frame));
        host.AddPanel(L"Page", &page);
        EXPECT_EQ(page.GetParent(), &host);
    }
    EXPECT_EQ(page.GetParent(), &m_frame);
}

}  // namespace
