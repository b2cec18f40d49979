// The thumbnail grid in a real window: selection by mouse messages with the
// Ctrl and Shift flags they carry, the message posted when a selection
// starts, keys and scroll codes, and its picture cache.
#include "ControlHost.h"

#include "imagectrls/win/ThumbnailGrid.h"
#include "imagectrls/ThumbnailCache.h"

#include "TestFiles.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ctrltest;

// 3 columns (387 wide), 244 high; 12 files, the last two not pictures.
class ThumbnailGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Place(m_grid, nullptr, WS_VSCROLL, CRect(0, 0, 387 + ::GetSystemMetrics(SM_CXVSCROLL), 244), 88));
        m_grid.SetRedraw(FALSE);
        for (int i = 0; i < 10; i++) {
            CDibImage img(60 + 10 * i, 40, 24);
            img.Clear(BYTE(20 * i));
            const std::string path = m_dir.File("p" + std::to_string(i) + ".bmp");
            img.Save(path.c_str(), 1);
            m_grid.AddFile(CString::FromUtf8(path));
        }
        for (int i = 0; i < 2; i++) {
            const std::string path = m_dir.File("broken" + std::to_string(i) + ".jpg");
            testsupport::WriteFileBytes(path, {0xFF, 0xD8, 0xFF, 0x00, 0x01});
            m_grid.AddFile(CString::FromUtf8(path));
        }
        m_grid.SetRedraw(TRUE);
        m_grid.UpdateWindow();
    }
    void TearDown() override { m_grid.DestroyWindow(); }

    // Centre of item i on the screen at scroll position 0.
    CPoint At(int i) const { return m_grid.GetLayout().Cell(i).CenterPoint(); }
    void Click(int i, UINT flags = 0)
    {
        Mouse(m_grid, WM_LBUTTONDOWN, At(i).x, At(i).y, flags);
        Mouse(m_grid, WM_LBUTTONUP, At(i).x, At(i).y, flags);
    }
    std::string Selected()
    {
        std::string s;
        for (int i = 0; i < m_grid.GetCount(); i++) s += m_grid.IsSelected(i) ? '1' : '0';
        return s;
    }
    int Pos() const { return ::GetScrollPos(m_grid.m_hWnd, SB_VERT); }

    testsupport::TempDir m_dir;
    CControlHost m_host;
    CThumbnailGrid m_grid;
};

TEST_F(ThumbnailGridTest, SelectionFollowsTheMessagesFlags)
{
    m_host.TakePosted();
    Click(1);
    std::vector<Received> posted = m_host.TakePosted();
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(UINT(CThumbnailGrid::WM_SELECTION_STARTED), posted[0].message);
    EXPECT_EQ(WPARAM(88), posted[0].wParam);
    EXPECT_EQ("010000000000", Selected());

    Click(4, MK_SHIFT);
    EXPECT_EQ("011110000000", Selected());
    // Ctrl held on the press but released elsewhere: the release's flags count.
    Mouse(m_grid, WM_LBUTTONDOWN, At(2).x, At(2).y, MK_CONTROL);
    Mouse(m_grid, WM_LBUTTONUP, At(2).x, At(2).y, MK_CONTROL);
    EXPECT_EQ("010110000000", Selected());
    // A key-up that never reached the grid leaves nothing stuck: a plain
    // click is a plain click.
    Key(m_grid, VK_CONTROL);
    Click(7);
    EXPECT_EQ("000000010000", Selected());
    EXPECT_TRUE(m_host.TakePosted().size() == 1u);
}

TEST_F(ThumbnailGridTest, BandAndCtrlA)
{
    // From the empty margin over the centres of items 0, 1, 3, 4.
    Mouse(m_grid, WM_LBUTTONDOWN, 5, 5);
    Mouse(m_grid, WM_MOUSEMOVE, 200, 200, MK_LBUTTON);
    Mouse(m_grid, WM_LBUTTONUP, 200, 200);
    EXPECT_EQ("110110000000", Selected());
    // A short drag on empty space clears.
    Mouse(m_grid, WM_LBUTTONDOWN, 5, 5);
    Mouse(m_grid, WM_MOUSEMOVE, 30, 30, MK_LBUTTON);
    Mouse(m_grid, WM_LBUTTONUP, 30, 30);
    EXPECT_EQ("000000000000", Selected());

    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    Key(m_grid, 'A');
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_EQ("111111111111", Selected());
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_grid.m_hWnd, SB_VERT, &info);
    EXPECT_EQ(info.nMax - int(info.nPage) + 1, Pos());
}

TEST_F(ThumbnailGridTest, ScrollCodesKeysAndWheel)
{
    const struct {
        const char* name;
        UINT message, code;
        int expected;
    } steps[] = {
        {"down arrow of the bar: one pixel", WM_VSCROLL, SB_LINEDOWN, 1},
        {"page down", WM_VSCROLL, SB_PAGEDOWN, 6},
        {"up arrow of the bar: five", WM_VSCROLL, SB_LINEUP, 1},
        {"Down key", WM_KEYDOWN, VK_DOWN, 6},
        {"Up key", WM_KEYDOWN, VK_UP, 1},
        {"wheel toward the user", WM_MOUSEWHEEL, 0, 6},
        {"Home", WM_KEYDOWN, VK_HOME, 0},
    };
    for (const auto& s : steps) {
        if (s.message == WM_MOUSEWHEEL)
            Wheel(m_grid, -120);
        else
            m_grid.SendMessage(s.message, s.code, 0);
        EXPECT_EQ(s.expected, Pos()) << s.name;
    }
}

TEST_F(ThumbnailGridTest, APaintLeavesTheDecodingToPostedMessages)
{
    // The paint of SetUp drew empty cells and asked for the decoding.
    const CString first = CString::FromUtf8(m_dir.File("p0.bmp"));
    EXPECT_EQ(-1, g_thumbnailCache.Holders(first));
    testsupport::Capture s = testsupport::CaptureClient(m_grid.m_hWnd);
    EXPECT_EQ(0x808080u, s.At(At(0).x, At(0).y));
    // Each posted message decodes a batch of thumbnails on the pool and repaints.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return g_thumbnailCache.Holders(first) >= 0; }));
    ASSERT_TRUE(testsupport::PumpUntil([&] {
        return g_thumbnailCache.Holders(CString::FromUtf8(m_dir.File("p5.bmp"))) >= 0;
    }));
    testsupport::PumpPending();
    s = testsupport::CaptureClient(m_grid.m_hWnd);
    EXPECT_EQ(0u, s.At(At(0).x, At(0).y));          // p0 is black
    EXPECT_EQ(0x646464u, s.At(At(5).x, At(5).y));   // p5 is 20 * 5 in every channel
    EXPECT_EQ(0xDDDDDDu, s.At(At(5).x, m_grid.GetLayout().Cell(5).top));  // framed, not selected
}

TEST_F(ThumbnailGridTest, CacheKeepsPicturesAndDropsWhatDoesNotDecode)
{
    const CString first = CString::FromUtf8(m_dir.File("p0.bmp"));
    const CString broken = CString::FromUtf8(m_dir.File("broken0.jpg"));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return g_thumbnailCache.Holders(first) >= 0; }));
    testsupport::PumpPending();
    EXPECT_EQ(0, g_thumbnailCache.Holders(first));  // drawn and given back, still cached
    EXPECT_EQ(-1, g_thumbnailCache.Holders(broken));
    EXPECT_EQ(nullptr, g_thumbnailCache.GetThumbnail(broken));
    EXPECT_EQ(nullptr, g_thumbnailCache.GetThumbnail(CString()));
    // A broken file is still selectable.
    Click(11);
    EXPECT_TRUE(m_grid.IsSelected(11));
}

TEST(ThumbnailCache, TypeByExtension)
{
    const struct {
        const wchar_t* path;
        int type;
    } cases[] = {{L"", 0}, {L"a.JPEG", 3}, {L"c:\\x.y\\b.tif", 6}, {L"noext", 0}, {L"a.ppm", 14}, {L"a.txt", 0}};
    for (const auto& c : cases) EXPECT_EQ(c.type, GetImageTypeFromExt(c.path)) << CString(c.path).ToUtf8();
}

}  // namespace
