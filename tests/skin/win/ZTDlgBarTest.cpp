// The docking dialog bar in a frame: its sizes on each side and across a
// frame resize, size changes by side, the panel host it fills with skinned
// scroll bars, and what it leaves behind when it goes.
#include "SkinTestApp.h"

#include "skin/win/SkinScrollWnd.h"
#include "skin/win/ZTDlgBar.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// A panel host as the side bars make it: a child dialog from template 344
// that files pages by name and records what it is told.
class CTestHost : public IDockPanelHost {
public:
    // Static, because a bar makes its own host through the factory and a test has no typed pointer
    // to it. The record outlives the host, so SetUp clears it for each test.
    static inline std::vector<std::pair<int, void*>> s_broadcasts;

    BOOL CreateHost(CWnd* bar) override { return m_dlg.Create(344, bar); }
    // Null before CreateHost has made the dialog window, and null again once that window is
    // destroyed.
    CWnd* GetHostWnd() override { return m_dlg.m_hWnd ? &m_dlg : nullptr; }
    // Files the page by name without owning it, so a page has to outlive its use here. A null page
    // or an empty name is dropped, and a name filed twice keeps the later page.
    void AddPanel(const CString& name, CWnd* page) override
    {
        if (page && !name.IsEmpty()) m_pages[name] = page;
    }
    // Only records which page is current; no window is shown or hidden. SW_SHOW and 64 both make
    // the page current. Another command clears the current page only if it is the one named, so
    // hiding page A while B is current leaves B. An unknown name changes nothing.
    void ShowPanel(const CString& name, int command) override
    {
        auto it = m_pages.find(name);
        if (it == m_pages.end()) return;
        if (command == SW_SHOW || command == 64) m_current = it->second;
        else if (m_current == it->second) m_current = nullptr;
    }
    void Broadcast(int code, void* data) override { s_broadcasts.push_back({code, data}); }
    CWnd* GetActivePanel() override { return m_current; }

private:
    CDialog m_dlg;
    std::map<CString, CWnd*> m_pages;
    CWnd* m_current = nullptr;
};

std::unique_ptr<IDockPanelHost> MakeTestHost() { return std::make_unique<CTestHost>(); }

// A frame with one pane and docking on all four sides, which also lets the tests read and reset
// MFC's protected idle flags.
class CBarFrame : public CFrameWnd {
public:
    CWnd m_pane;
    // MFC sets idleLayout when a layout is put off until idle time, so this tells whether one was
    // requested since ClearIdle.
    bool LayoutDue() const { return (m_nIdleFlags & idleLayout) != 0; }
    void ClearIdle() { m_nIdleFlags = 0; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
        // The frame's layout gives the pane with this id whatever client area the docked bars
        // leave over.
        if (!m_pane.Create(AfxRegisterWndClass(0), L"pane", WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST))
            return -1;
        // Creates the dock bars at the frame's edges, without which DockControlBar has nowhere to
        // put a bar.
        EnableDocking(CBRS_ALIGN_ANY);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

constexpr DWORD kBarStyle = 0x50002800;  // child, visible, top, bottom border

class ZTDlgBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to be in place before a test makes its bar, since the host comes from this factory.
        SetDockPanelHostFactory(MakeTestHost);
        CTestHost::s_broadcasts.clear();
        m_frame = new CBarFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, L"bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // Null when the test has already destroyed the frame itself.
        if (m_frame) m_frame->DestroyWindow();  // deletes itself
        testsupport::PumpPending();
        SetDockPanelHostFactory(nullptr);
    }
    CRect InFrame(CWnd& w)
    {
        CRect r;
        w.GetWindowRect(&r);
        m_frame->ScreenToClient(&r);
        return r;
    }
    // The caller owns the bar object. A failed Create is reported as a test failure, but the bar
    // is still returned.
    std::unique_ptr<CZTDlgBar> MakeBar(int width, int height, BOOL keep = FALSE)
    {
        auto bar = std::make_unique<CZTDlgBar>();
        EXPECT_TRUE(bar->Create(L"bar", m_frame, width, height, 0, keep, 123, kBarStyle));
        return bar;
    }

    CBarFrame* m_frame = nullptr;
};

TEST_F(ZTDlgBarTest, KeepsItsThicknessOnEverySide)
{
    struct Case {
        UINT side;
        int thickness;   // what the side keeps of (180, 40)
        bool alongX;     // the bar spans the frame's width
    };
    const Case cases[] = {
        {AFX_IDW_DOCKBAR_TOP, 40, true},
        {AFX_IDW_DOCKBAR_BOTTOM, 40, true},
        {AFX_IDW_DOCKBAR_LEFT, 180, false},
        {AFX_IDW_DOCKBAR_RIGHT, 180, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.side);
        auto bar = MakeBar(180, 40);
        bar->EnableDocking(CBRS_ALIGN_ANY);
        m_frame->DockControlBar(bar.get(), c.side);
        // The second width shrinks the frame from 640 to 500. A top bar must then get shorter yet
        // stay 40 high, and a left bar must stay 180 wide.
        for (int width : {640, 500}) {
            m_frame->SetWindowPos(nullptr, 0, 0, width, 480, SWP_NOMOVE | SWP_NOZORDER);
            m_frame->RecalcLayout();
            CRect client, r = InFrame(*bar);
            m_frame->GetClientRect(&client);
            EXPECT_EQ(c.thickness, c.alongX ? r.Height() : r.Width()) << "frame width " << width;
            EXPECT_EQ(c.alongX ? client.Width() : client.Height(), c.alongX ? r.Width() : r.Height());
        }
        // Gone before the next case, so that each bar has the frame to itself and can span the
        // whole client side.
        bar->DestroyWindow();
    }
}

TEST_F(ZTDlgBarTest, SetBarSizeBySide)
{
    // A docked bar's length follows the frame; the size set is its thickness.
    struct Case {
        UINT side;
        int size;
        int thickness;
        bool layoutDue;
    };
    // Each bar starts as 180 x 40. On the left, 220 turns that into 220 x 40 and requests a
    // layout. Zero is accepted as a thickness, while -1 leaves 180 and requests nothing.
    const Case cases[] = {
        {AFX_IDW_DOCKBAR_LEFT, 220, 220, true},
        {AFX_IDW_DOCKBAR_RIGHT, 90, 90, true},
        {AFX_IDW_DOCKBAR_TOP, 60, 60, true},
        {AFX_IDW_DOCKBAR_BOTTOM, 0, 0, true},
        {AFX_IDW_DOCKBAR_LEFT, -1, 180, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.side << std::dec << " size " << c.size);
        auto bar = MakeBar(180, 40);
        m_frame->DockControlBar(bar.get(), c.side);
        const bool vertical = c.side == AFX_IDW_DOCKBAR_LEFT || c.side == AFX_IDW_DOCKBAR_RIGHT;
        const CSize before = bar->GetBarSize();
        // Docking can itself request a layout, so the flags are cleared last, just before the call
        // under test.
        m_frame->ClearIdle();
        bar->SetBarSize(c.size);
        const CSize after = bar->GetBarSize();
        EXPECT_EQ(c.thickness, vertical ? after.cx : after.cy);
        EXPECT_EQ(vertical ? before.cy : before.cx, vertical ? after.cy : after.cx);
        EXPECT_EQ(c.thickness, vertical ? bar->m_sizeDefault.cx : bar->m_sizeDefault.cy);
        EXPECT_EQ(c.thickness, vertical ? bar->GetDockedSize().cx : bar->GetDockedSize().cy);
        EXPECT_EQ(c.layoutDue, m_frame->LayoutDue());
        bar->DestroyWindow();
    }
}

TEST_F(ZTDlgBarTest, SetBarSizeWithoutADockSite)
{
    // Made on a plain window, not a frame: no dock site to lay out.
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), L"plain", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                               nullptr));
    CZTDlgBar bar;
    ASSERT_TRUE(bar.Create(L"bar", &plain, 180, 40, 0, FALSE, 123, kBarStyle));
    // MFC sets the dock site only when the bar's parent is a frame window.
    EXPECT_EQ(nullptr, bar.m_pDockSite);
    // Without a dock site there is no side to choose a dimension by, and both stay as created.
    bar.SetBarSize(50);
    EXPECT_EQ(180, bar.GetBarSize().cx);
    EXPECT_EQ(40, bar.GetBarSize().cy);
    bar.DestroyWindow();
    plain.DestroyWindow();
}

TEST_F(ZTDlgBarTest, HostFillsTheBarWithSkinnedScrollBars)
{
    auto bar = MakeBar(180, 300);
    m_frame->DockControlBar(bar.get(), AFX_IDW_DOCKBAR_LEFT);
    CSkinScrollWnd* skin = bar->GetScrollSkin();
    ASSERT_NE(nullptr, skin);
    EXPECT_EQ(17, skin->GetThickness());  // bitmap 352: 153 pixels, nine cells

    // The new size must reach the skin window, the host inside it and the bar's own stored size.
    bar->SetWindowPos(nullptr, 0, 0, 150, 260, SWP_NOMOVE | SWP_NOZORDER);
    testsupport::PumpPending();
    CRect frameRect;
    skin->GetWindowRect(&frameRect);
    EXPECT_EQ(150, frameRect.Width());
    EXPECT_EQ(260, frameRect.Height());
    CRect hostRect;
    bar->GetHost()->GetHostWnd()->GetWindowRect(&hostRect);
    EXPECT_EQ(150, hostRect.Width());
    EXPECT_EQ(260, hostRect.Height());
    EXPECT_EQ(150, bar->GetBarSize().cx);
    EXPECT_EQ(260, bar->GetBarSize().cy);
}

TEST_F(ZTDlgBarTest, PanelsGoThroughToTheHost)
{
    auto bar = MakeBar(180, 300);
    CWnd page;
    ASSERT_TRUE(page.Create(AfxRegisterWndClass(0), L"page", WS_CHILD, CRect(0, 0, 10, 10), m_frame, 500));
    // Of these three only the first is filed, and filing alone makes no page current.
    bar->AddPanel(L"InfoBar", &page);
    bar->AddPanel(L"", &page);
    bar->AddPanel(L"Nothing", nullptr);
    EXPECT_EQ(nullptr, bar->GetActivePanel());
    bar->ShowPanel(L"InfoBar", 64);
    EXPECT_EQ(&page, bar->GetActivePanel());
    bar->ShowPanel(L"InfoBar", SW_HIDE);
    EXPECT_EQ(nullptr, bar->GetActivePanel());
    int data = 7;
    bar->NotifyPanels(3, &data);
    ASSERT_EQ(1u, CTestHost::s_broadcasts.size());
    EXPECT_EQ(3, CTestHost::s_broadcasts[0].first);
    EXPECT_EQ(&data, CTestHost::s_broadcasts[0].second);
    // The bar and its host go first, while the page the host points to still exists.
    bar.reset();
    page.DestroyWindow();
}

TEST_F(ZTDlgBarTest, GoingAwayFreesTheSkinBitmapAndWindows)
{
    // EnumChildWindows also visits nested windows, so the host and skin windows inside the bar are
    // counted too.
    auto count = [&] {
        int n = 0;
        ::EnumChildWindows(m_frame->m_hWnd, [](HWND, LPARAM p) { ++*(int*)p; return TRUE; }, (LPARAM)&n);
        return n;
    };
    const int before = count();
    auto bar = MakeBar(180, 300);
    CSkinScrollWnd* skin = bar->GetScrollSkin();
    ASSERT_NE(nullptr, skin);
    // The handle is copied because the skin is gone after the reset. GetObjectType then gives 0
    // for a handle that no longer names an object.
    HBITMAP bitmap = skin->VertBar().GetBitmap();
    EXPECT_EQ(OBJ_BITMAP, (int)::GetObjectType(bitmap));
    bar.reset();
    testsupport::PumpPending();
    EXPECT_EQ(0, (int)::GetObjectType(bitmap));
    EXPECT_EQ(before, count());
}

TEST_F(ZTDlgBarTest, GoingAwayWithTheFrame)
{
    // The frame's window goes first (and with it the bar's, the host's and
    // the skin's); the bar object goes after.
    auto bar = MakeBar(180, 300);
    HBITMAP bitmap = bar->GetScrollSkin()->VertBar().GetBitmap();
    m_frame->DestroyWindow();
    // Destroying the window also deleted the frame object, so TearDown must not touch it.
    m_frame = nullptr;
    testsupport::PumpPending();
    bar.reset();
    EXPECT_EQ(0, (int)::GetObjectType(bitmap));
}

TEST_F(ZTDlgBarTest, WithoutAHostTheBarStillWorks)
{
    // Cleared before the bar is made, so it gets no host and hence no scroll skin. The panel calls
    // below must then simply do nothing, and docking must still give the 180 thickness.
    SetDockPanelHostFactory(nullptr);
    auto bar = MakeBar(180, 40);
    EXPECT_EQ(nullptr, bar->GetHost());
    EXPECT_EQ(nullptr, bar->GetScrollSkin());
    EXPECT_EQ(nullptr, bar->GetActivePanel());
    bar->ShowPanel(L"InfoBar", 64);
    bar->NotifyPanels(1, nullptr);
    m_frame->DockControlBar(bar.get(), AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(180, InFrame(*bar).Width());
}

}  // namespace
