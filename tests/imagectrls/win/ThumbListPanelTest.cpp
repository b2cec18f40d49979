// The icon grid in a real window: clicks post the command of the icon
// pressed, hovering shows the icon's second frame, the edge zones scroll on
// sent timer ticks until the pointer's moves no longer come, and the scroll
// bar and wheel move by 5 pixels.
#include "ControlHost.h"

#include "imagectrls/win/ThumbListPanel.h"

#include "TestFiles.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace ctrltest;

constexpr uint32_t kNormal = 0x2040A0, kHover = 0xC06020;

// An icon: the left half kNormal, the right half kHover.
std::string WriteIcon(const testsupport::TempDir& dir, int i)
{
    CDibImage img(40, 20, 24);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 40; x++) img.SetPixelColor(x, y, x < 20 ? RGB(0x20, 0x40, 0xA0) : RGB(0xC0, 0x60, 0x20));
    const std::string path = dir.File("icon" + std::to_string(i) + ".png");
    img.Save(path.c_str(), 4);
    return path;
}

// 2 columns of 12 icons in a 170 x 300 grid: cells (2 + c * 81, 2 + r * 76).
class IconGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 12; i++) m_grid.AddItem(5000 + i, CString::FromUtf8(WriteIcon(m_dir, i)));
        m_grid.AddItem(9999, CString::FromUtf8(m_dir.File("icon0.png")));  // already there: ignored
        ASSERT_TRUE(m_host.Place(m_grid, nullptr, WS_VSCROLL, CRect(0, 0, 170 + ::GetSystemMetrics(SM_CXVSCROLL), 300), 77));
    }
    void TearDown() override { m_grid.DestroyWindow(); }
    int Pos() const { return ::GetScrollPos(m_grid.m_hWnd, SB_VERT); }

    testsupport::TempDir m_dir;
    CControlHost m_host;
    CThumbListPanel m_grid;
};

TEST_F(IconGridTest, AClickPostsThePressedIconsCommand)
{
    EXPECT_EQ(12, m_grid.GetItemCount());
    const struct {
        const char* name;
        CPoint down, up;
        LPARAM command;  // 0: nothing posted
        int edgeTicks;   // the bottom zone scrolls the grid under the pointer
    } cases[] = {
        {"first column, second row", CPoint(40, 100), CPoint(40, 100), 5000 + 2, 0},
        {"second column", CPoint(120, 30), CPoint(121, 31), 5000 + 1, 0},
        {"the gap between two icons", CPoint(81, 30), CPoint(81, 30), 0, 0},
        {"released on another icon", CPoint(40, 30), CPoint(120, 30), 0, 0},
        {"pressed in the bottom zone, scrolled a little", CPoint(40, 250), CPoint(40, 250), 5000 + 6, 5},
        // 76 pixels: the next row's icon is under the still pointer.
        {"the grid scrolled another icon under the pointer", CPoint(40, 250), CPoint(40, 250), 0, 38},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer resting in an edge zone goes on scrolling after the
        // release; its moves going elsewhere stop that, so that only the
        // ticks sent here move the grid.
        ::ReleaseCapture();
        m_grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0));
        m_host.TakePosted();
        Mouse(m_grid, WM_LBUTTONDOWN, c.down.x, c.down.y);
        Mouse(m_grid, WM_MOUSEMOVE, c.up.x, c.up.y, MK_LBUTTON);
        for (int i = 0; i < c.edgeTicks; i++) Tick(m_grid, CThumbListPanel::kTimerDown);
        Mouse(m_grid, WM_LBUTTONUP, c.up.x, c.up.y);
        const std::vector<Received> posted = m_host.TakePosted();
        if (!c.command) {
            EXPECT_TRUE(posted.empty());
            continue;
        }
        ASSERT_EQ(1u, posted.size());
        EXPECT_EQ(UINT(CThumbListPanel::WM_ICON_CHOSEN), posted[0].message);
        EXPECT_EQ(WPARAM(77), posted[0].wParam);
        EXPECT_EQ(c.command, posted[0].lParam);
    }
    ::ReleaseCapture();
}

TEST_F(IconGridTest, HoverShowsTheSecondFrame)
{
    Mouse(m_grid, WM_MOUSEMOVE, 120, 110);  // icon 3, outside both edge zones
    m_grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const testsupport::Capture s = testsupport::CaptureClient(m_grid.m_hWnd);
    EXPECT_EQ(kHover, s.At(120, 115));
    EXPECT_EQ(kNormal, s.At(40, 115));
    EXPECT_EQ(0xF3F3F3u, s.At(81, 115));
    ::ReleaseCapture();
}

TEST_F(IconGridTest, EdgeZonesScrollOnEachTick)
{
    Mouse(m_grid, WM_MOUSEMOVE, 40, 280);  // bottom zone
    Tick(m_grid, CThumbListPanel::kTimerDown);
    Tick(m_grid, CThumbListPanel::kTimerDown);
    EXPECT_EQ(4, Pos());
    Mouse(m_grid, WM_MOUSEMOVE, 40, 20);  // top zone
    Tick(m_grid, CThumbListPanel::kTimerUp);
    EXPECT_EQ(2, Pos());
    for (int i = 0; i < 5; i++) Tick(m_grid, CThumbListPanel::kTimerUp);
    EXPECT_EQ(0, Pos());
    ::ReleaseCapture();
}

// Hovering takes the pointer's moves; when another window takes them (a
// menu opens, the page is left) the leaving of the zone is never seen, so
// the scrolling stops then. A move out of the grid stops it too.
TEST_F(IconGridTest, EdgeScrollingStopsWhenThePointersMovesGoElsewhere)
{
    const struct {
        const char* name;
        std::function<void()> leave;
    } kLeavings[] = {
        {"another window takes the pointer", [&] { m_host.SetCapture(); }},
        {"the pointer moves out of the grid", [&] { Mouse(m_grid, WM_MOUSEMOVE, 40, 320); }},
    };
    for (const auto& leaving : kLeavings) {
        Mouse(m_grid, WM_MOUSEMOVE, 40, 280);  // bottom zone
        ASSERT_EQ(CWnd::GetCapture(), &m_grid) << leaving.name;
        leaving.leave();
        // No timer left to kill: nothing scrolls any more.
        EXPECT_FALSE(::KillTimer(m_grid.m_hWnd, CThumbListPanel::kTimerDown)) << leaving.name;
        ::ReleaseCapture();
    }
}

// Hovering scrolls, not the press: a click in an edge zone leaves the
// pointer there, and the grid goes on scrolling under it.
TEST_F(IconGridTest, APointerRestingInAnEdgeZoneScrollsOnAfterAClick)
{
    Mouse(m_grid, WM_MOUSEMOVE, 40, 280);  // bottom zone
    Mouse(m_grid, WM_LBUTTONDOWN, 40, 280);
    Mouse(m_grid, WM_LBUTTONUP, 40, 280);
    EXPECT_TRUE(::KillTimer(m_grid.m_hWnd, CThumbListPanel::kTimerDown));
    ::ReleaseCapture();
}

TEST_F(IconGridTest, ScrollBarAndWheelMoveFivePixels)
{
    const struct {
        const char* name;
        UINT code;
        int wheel;  // 0: a scroll-bar code instead
        int expected;
    } steps[] = {
        {"line down", SB_LINEDOWN, 0, 5}, {"page down", SB_PAGEDOWN, 0, 10}, {"wheel toward the user", 0, -120, 15},
        {"a big wheel turn", 0, -960, 20}, {"wheel away", 0, 120, 15}, {"line up", SB_LINEUP, 0, 10},
    };
    for (const auto& s : steps) {
        if (s.wheel)
            Wheel(m_grid, s.wheel);
        else
            m_grid.SendMessage(WM_VSCROLL, s.code, 0);
        EXPECT_EQ(s.expected, Pos()) << s.name;
    }
}

// Laid out for two columns, then made one column wide and clicked before
// any paint: the click finds the icons where the new width puts them.
TEST_F(IconGridTest, AClickRightAfterAResizeFindsTheIconsOfTheNewSize)
{
    m_grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(2, m_grid.GetLayout().columns);
    m_grid.MoveWindow(0, 0, 100 + ::GetSystemMetrics(SM_CXVSCROLL), 300, FALSE);
    m_host.TakePosted();
    Mouse(m_grid, WM_LBUTTONDOWN, 40, 100);
    Mouse(m_grid, WM_LBUTTONUP, 40, 100);
    const std::vector<Received> posted = m_host.TakePosted();
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(LPARAM(5001), posted[0].lParam);  // the second row's icon is the second icon now
}

TEST_F(IconGridTest, NarrowerThanOneIconStillShowsAColumn)
{
    m_grid.MoveWindow(0, 0, 40 + ::GetSystemMetrics(SM_CXVSCROLL), 300);
    m_grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(1, m_grid.GetLayout().columns);
    m_host.TakePosted();
    Mouse(m_grid, WM_LBUTTONDOWN, 20, 30);
    Mouse(m_grid, WM_LBUTTONUP, 20, 30);
    const std::vector<Received> posted = m_host.TakePosted();
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(LPARAM(5000), posted[0].lParam);
}

}  // namespace
