// The material browser in a real window: filled by the folder scan from a
// temporary tree (with a read-only and a linked folder), driven by mouse,
// wheel and scroll messages with its timers ticked by sent WM_TIMER, and
// the notifications it posts.
#include "ControlHost.h"

#include "imagectrls/win/MaterialPanel.h"
#include "app/AppFolder.h"

#include "TestFiles.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using namespace ctrltest;
namespace fs = std::filesystem;

void WritePicture(const fs::path& path)
{
    CDibImage img(60, 40, 24);
    img.Clear(0x80);
    img.Save(path.wstring().c_str(), 4);
}

void WriteInfo(const fs::path& folder, const std::u16string& text)
{
    std::vector<uint8_t> bytes = {0xFF, 0xFE};
    for (char16_t c : text) bytes.push_back(uint8_t(c & 0xFF)), bytes.push_back(uint8_t(c >> 8));
    testsupport::WriteFileBytes((folder / "info.ini").string(), bytes);
}

// root: r.png; "b" (info: 02-Scenes, button 7) with 9 pictures; "a" (info:
// 01-Frames) with 2; "ro" read-only with 1; "link" a link to "a".
class MaterialPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path root = m_dir.Path();
        fs::create_directories(root / "a");
        fs::create_directories(root / "b");
        fs::create_directories(root / "ro");
        WritePicture(root / "r.png");
        for (int i = 0; i < 2; i++) WritePicture(root / "a" / ("a" + std::to_string(i) + ".png"));
        for (int i = 0; i < 9; i++) WritePicture(root / "b" / ("b" + std::to_string(i) + ".png"));
        WritePicture(root / "ro" / "inside.png");
        WriteInfo(root / "a", u"[Info]\r\nname=01-Frames\r\n");
        WriteInfo(root / "b", u"[Info]\r\nname=02-Scenes\r\nbtnID=7\r\n");
        ::SetFileAttributesW((root / "ro").wstring().c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY);
        m_linked = ::CreateSymbolicLinkW((root / "link").wstring().c_str(), (root / "a").wstring().c_str(),
                                         SYMBOLIC_LINK_FLAG_DIRECTORY) != FALSE;
        ASSERT_TRUE(m_host.Place(m_panel, nullptr, WS_VSCROLL, CRect(0, 0, 170 + ::GetSystemMetrics(SM_CXVSCROLL), 400), 66));
        m_panel.SetDefaultButtonId(3);
        m_panel.LoadFolder(L"00-Root", CString(root.wstring().c_str()), L"png");
        m_panel.SetButtonText(7, L"more");
        m_panel.UpdateLayout();
        m_panel.UpdateWindow();
        m_host.TakePosted();
    }
    void TearDown() override
    {
        m_panel.DestroyWindow();
        ::SetFileAttributesW((fs::path(m_dir.Path()) / "ro").wstring().c_str(), FILE_ATTRIBUTE_DIRECTORY);
        ::RemoveDirectoryW((fs::path(m_dir.Path()) / "link").wstring().c_str());
    }

    std::string Groups()
    {
        std::string s;
        int pos = 0;
        while (MaterialGroup* g = m_panel.GetNextGroup(pos)) {
            s += g->name.ToUtf8() + ":" + std::to_string(g->ItemCount()) + " ";
            if (pos < 0) break;
        }
        return s;
    }
    void Click(CPoint down, CPoint up)
    {
        Mouse(m_panel, WM_LBUTTONDOWN, down.x, down.y);
        Mouse(m_panel, WM_LBUTTONUP, up.x, up.y);
    }
    void Click(CPoint at) { Click(at, at); }
    int Pos() const { return ::GetScrollPos(m_panel.m_hWnd, SB_VERT); }
    // The header of display group i on the screen.
    CPoint Header(int i)
    {
        int pos = i;
        return m_panel.GetNextGroup(pos)->headerRect.CenterPoint() - CPoint(0, Pos());
    }

    testsupport::TempDir m_dir;
    bool m_linked = false;
    CControlHost m_host;
    CMaterialPanel m_panel;
};

TEST_F(MaterialPanelTest, TheScanMakesGroupsOfPlainFoldersOnly)
{
    // Wine keeps no read-only attribute on a folder: there "ro" is a plain
    // folder and so a group.
    const DWORD ro = ::GetFileAttributesW((fs::path(m_dir.Path()) / "ro").wstring().c_str());
    const std::string readOnlyGroup = (ro & FILE_ATTRIBUTE_READONLY) ? "" : "ro:1 ";
    EXPECT_EQ("00-Root:1 01-Frames:2 02-Scenes:9 " + readOnlyGroup, Groups()) << (m_linked ? "with a link" : "no link made");
    EXPECT_EQ(0, m_panel.GetSelectedId());
    CString path;
    m_panel.GetSelectedPath(path);
    EXPECT_NE(-1, path.Find(L"r.png"));
    EXPECT_EQ(7, m_panel.FindGroup(L"02-Scenes")->buttonId);
    EXPECT_EQ(3, m_panel.FindGroup(L"01-Frames")->buttonId);
}

TEST_F(MaterialPanelTest, HeaderClicksPostTheGroupAndToggleIt)
{
    MaterialGroup* scenes = m_panel.FindGroup(L"02-Scenes");
    Click(Header(2));
    const std::vector<Received> posted = m_host.TakePosted();
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(UINT(CMaterialPanel::WM_MATERIAL_GROUP_CLICKED), posted[0].message);
    ASSERT_TRUE(m_panel.HasGroup(reinterpret_cast<MaterialGroup*>(posted[0].wParam)));
    EXPECT_EQ(scenes, reinterpret_cast<MaterialGroup*>(posted[0].wParam));
    EXPECT_TRUE(scenes->open);
    // The reveal brings the group's top to the top of the view, tick by tick.
    for (int i = 0; i < 25; i++) Tick(m_panel, CMaterialPanel::kTimerReveal);
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_panel.m_hWnd, SB_VERT, &info);
    EXPECT_EQ(std::min(int(scenes->groupRect.top), info.nMax - int(info.nPage) + 1), Pos());
    Click(Header(2));
    EXPECT_FALSE(scenes->open);
    m_host.TakePosted();
}

TEST_F(MaterialPanelTest, ItemAndButtonClicks)
{
    MaterialGroup* scenes = m_panel.FindGroup(L"02-Scenes");
    Click(Header(2));
    for (int i = 0; i < 25; i++) Tick(m_panel, CMaterialPanel::kTimerReveal);
    m_host.TakePosted();
    const int p = Pos();
    const CRect second = m_panel.GetLayout().Cell(*scenes, 1) - CPoint(0, p);
    const CRect third = m_panel.GetLayout().Cell(*scenes, 2) - CPoint(0, p);

    // Pressed on one thumbnail, released on another: nothing.
    Click(second.CenterPoint(), third.CenterPoint());
    EXPECT_TRUE(m_host.TakePosted().empty());

    Click(second.CenterPoint());
    std::vector<Received> posted = m_host.TakePosted();
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(UINT(CMaterialPanel::WM_MATERIAL_CHOSEN), posted[0].message);
    EXPECT_EQ(WPARAM(66), posted[0].wParam);
    // The selection is the item's display index, the number SelectItem
    // takes back.
    EXPECT_EQ(scenes->items[1].get(), m_panel.GetItemByIndex(m_panel.GetSelectedId()));
    CString path;
    m_panel.GetSelectedPath(path);
    EXPECT_EQ(scenes->items[1]->path, path);

    const CRect button = m_panel.GetLayout().ButtonStrip(*scenes) - CPoint(0, p);
    Click(button.CenterPoint());
    posted = m_host.TakePosted();
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(UINT(CMaterialPanel::WM_MATERIAL_BUTTON_CLICKED), posted[0].message);
    EXPECT_EQ(WPARAM(7), posted[0].wParam);
}

// Hovering a thumbnail shows it enlarged beside the panel; a header, leaving
// the panel (also once the capture is gone), a click, losing the focus or
// the panel hidden hides it, and the next hover shows it again.
TEST_F(MaterialPanelTest, HoveringAThumbnailShowsItsPreviewBesideThePanel)
{
    MaterialGroup* scenes = m_panel.FindGroup(L"02-Scenes");
    Click(Header(2));
    for (int i = 0; i < 25; i++) Tick(m_panel, CMaterialPanel::kTimerReveal);
    const CRect second = m_panel.GetLayout().Cell(*scenes, 1) - CPoint(0, Pos());
    const CPreviewPopup& popup = m_panel.GetPopup();
    EXPECT_FALSE(popup.Exists());

    Mouse(m_panel, WM_MOUSEMOVE, second.CenterPoint().x, second.CenterPoint().y);
    ASSERT_TRUE(popup.Exists());
    EXPECT_TRUE(::IsWindowVisible(popup.m_hWnd));
    EXPECT_EQ(scenes->items[1]->path, popup.GetPath());
    CRect panel, shown;
    m_panel.GetWindowRect(&panel);
    ::GetWindowRect(popup.m_hWnd, &shown);
    EXPECT_EQ(CRect(panel.right, panel.top + panel.Width() / 2, panel.right + 200, panel.top + panel.Width() / 2 + 200),
              shown);

    const CPoint header = Header(2);
    Mouse(m_panel, WM_MOUSEMOVE, header.x, header.y);
    EXPECT_FALSE(::IsWindowVisible(popup.m_hWnd));
    EXPECT_TRUE(popup.GetPath().IsEmpty());

    Mouse(m_panel, WM_MOUSEMOVE, second.CenterPoint().x, second.CenterPoint().y);
    EXPECT_TRUE(::IsWindowVisible(popup.m_hWnd));
    Mouse(m_panel, WM_MOUSEMOVE, 500, 500);
    EXPECT_FALSE(::IsWindowVisible(popup.m_hWnd));

    Mouse(m_panel, WM_MOUSEMOVE, second.CenterPoint().x, second.CenterPoint().y);
    EXPECT_TRUE(::IsWindowVisible(popup.m_hWnd));
    m_panel.SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(popup.m_hWnd));

    const std::function<void()> hiders[] = {
        [&] { Mouse(m_panel, WM_LBUTTONDOWN, second.CenterPoint().x, second.CenterPoint().y, MK_LBUTTON); },
        [&] { m_panel.SendMessage(WM_MOUSELEAVE, 0, 0); },
        [&] { m_panel.ShowWindow(SW_HIDE); },
    };
    int hider = 0;
    for (const auto& hide : hiders) {
        m_panel.ShowWindow(SW_SHOW);
        Mouse(m_panel, WM_MOUSEMOVE, second.CenterPoint().x, second.CenterPoint().y);
        ASSERT_TRUE(::IsWindowVisible(popup.m_hWnd)) << hider;
        hide();
        EXPECT_FALSE(::IsWindowVisible(popup.m_hWnd)) << hider;
        Mouse(m_panel, WM_LBUTTONUP, second.CenterPoint().x, second.CenterPoint().y);
        ++hider;
    }
}

TEST_F(MaterialPanelTest, EdgeZonesScrollOnTicksAndWheelMovesTen)
{
    m_panel.SelectItem(-1);
    m_panel.SelectItem(1000);
    EXPECT_EQ(0, m_panel.GetSelectedId());
    m_panel.SelectItem(5);  // the third picture of 02-Scenes: its group opens
    EXPECT_TRUE(m_panel.FindGroup(L"02-Scenes")->open);
    EXPECT_EQ(5, m_panel.GetSelectedId());
    ::SetScrollPos(m_panel.m_hWnd, SB_VERT, 0, TRUE);

    Mouse(m_panel, WM_MOUSEMOVE, 5, 390);  // the bottom zone, not a header
    EXPECT_EQ(CMaterialPanel::kEdgeDown, m_panel.GetEdgeScroll());
    Tick(m_panel, CMaterialPanel::kTimerScrollDown);
    Tick(m_panel, CMaterialPanel::kTimerScrollDown);
    EXPECT_EQ(4, Pos());
    Mouse(m_panel, WM_MOUSEMOVE, 5, 200);  // out of the zone: scrolling stops
    EXPECT_EQ(CMaterialPanel::kEdgeNone, m_panel.GetEdgeScroll());
    Wheel(m_panel, -120);
    EXPECT_EQ(14, Pos());
    Wheel(m_panel, 360);
    EXPECT_EQ(4, Pos());
    m_panel.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(14, Pos());
    Mouse(m_panel, WM_MOUSEMOVE, 500, 500);  // outside: capture released
    EXPECT_NE(m_panel.m_hWnd, ::GetCapture());
}

TEST_F(MaterialPanelTest, NarrowerThanACellStillLaysOutOneColumn)
{
    m_panel.MoveWindow(0, 0, 40 + ::GetSystemMetrics(SM_CXVSCROLL), 400);
    m_panel.UpdateLayout();
    m_panel.UpdateWindow();
    EXPECT_EQ(1, m_panel.GetLayout().columns);
}

TEST_F(MaterialPanelTest, ShowsItsGroupsAndPictures)
{
    Click(Header(1));
    for (int i = 0; i < 25; i++) Tick(m_panel, CMaterialPanel::kTimerReveal);
    m_panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const testsupport::Capture s = testsupport::CaptureClient(m_panel.m_hWnd);
    MaterialGroup* frames = m_panel.FindGroup(L"01-Frames");
    const int k = frames->items[0]->id == m_panel.GetSelectedId() ? 1 : 0;  // a cell not outlined
    const CRect cell = m_panel.GetLayout().Cell(*frames, k) - CPoint(0, Pos());
    EXPECT_EQ(0x808080u, s.At(cell.CenterPoint().x, cell.CenterPoint().y));
    EXPECT_EQ(0xDDDDDDu, s.At(cell.left, cell.top + 20));
}

}  // namespace

namespace {

// The program folder's sample materials, as the material bars read them:
// thumbnails (".prs") and packed containers (".pfw") alike show pictures.
// The capture is left as material-browser.bmp in the working folder.
TEST(MaterialPanelSamples, ShowsTheProgramsSampleMaterials)
{
    wchar_t full[MAX_PATH] = {};
    ASSERT_GT(::GetFullPathNameW(CString::FromUtf8(ProgramFolder().c_str()), MAX_PATH, full, nullptr), 0u);
    const CString program = full;  // with its drive letter, as the program has it
    const CString savedFolder = g_strAppFolder;
    g_strAppFolder = program;  // the headers' and buttons' skin pictures
    CControlHost host;
    CMaterialPanel panel;
    ASSERT_TRUE(host.Place(panel, nullptr, WS_VSCROLL, CRect(0, 0, 250 + ::GetSystemMetrics(SM_CXVSCROLL), 520), 5));
    panel.LoadFolder(L"00", program + L"\\frames", L"prs");
    panel.ScanFolder(L"00", program + L"\\scene", L"prs");
    panel.ScanFolder(L"00", program + L"\\shapes", L"pfw");
    panel.ScanFolder(L"00", program + L"\\tools", L"pfw");
    panel.SortGroups();
    int pos = 0, groups = 0;
    while (MaterialGroup* g = panel.GetNextGroup(pos)) {
        g->open = TRUE;
        groups++;
        if (pos < 0) break;
    }
    ASSERT_EQ(5, groups);
    panel.UpdateLayout();
    panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const testsupport::Capture shot = testsupport::CaptureClient(panel.m_hWnd);
    shot.SaveBmp("material-browser.bmp");
    // Every visible cell holds a picture: only then is it framed (or
    // outlined, when selected).
    pos = 0;
    while (MaterialGroup* g = panel.GetNextGroup(pos)) {
        for (int k = 0; k < g->ItemCount(); k++) {
            const CRect cell = panel.GetLayout().Cell(*g, k);
            if (cell.bottom > shot.height) continue;
            const uint32_t edge = shot.At(cell.left, cell.CenterPoint().y);
            EXPECT_TRUE(edge == 0xDDDDDD || edge == 0x99CC33) << g->name.ToUtf8() << " " << k << " " << std::hex << edge;
        }
        if (pos < 0) break;
    }
    // The headers come from the skin pictures, not the background.
    EXPECT_NE(0xFFFFFFu, shot.At(3, 3));
    panel.DestroyWindow();
    g_strAppFolder = savedFolder;
}

}  // namespace
