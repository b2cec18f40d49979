// The left bar's command pages in real windows under the recording frame:
// every button of the four columns and every icon of the two darkroom grids
// clicked by its window runs its command; the selection-tool pop-up unfolds
// and folds with its fade driven by sent timer ticks, its buttons hidden
// until the picture is opaque; its three balloon tips; the column placed
// again where it is when the pop-up toggles; the darkroom's switches and
// sub-pages, and its tiles' pictures and names.
#include "SidebarTestApp.h"

#include "TestFiles.h"
#include "app/AppFolder.h"
#include "sidebars/ModeBarLayout.h"
#include "sidebars/win/DarkRoomBar.h"
#include "sidebars/win/IconColumnBar.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

// The mode bars' names, for this source's tests alone.
namespace modepagestest {

using namespace modebars;
using sidebartest::CProgramFolderInUse;
using sidebartest::CRecordingFrame;

namespace {

// Pressed and released in its middle, as a user clicks it.
void Click(HWND button)
{
    ::UpdateWindow(button);
    RECT r;
    ::GetClientRect(button, &r);
    testsupport::Mouse(button, WM_LBUTTONDOWN, r.right / 2, r.bottom / 2, MK_LBUTTON);
    testsupport::Mouse(button, WM_LBUTTONUP, r.right / 2, r.bottom / 2);
}

// Clicked, and only the click's posted notice delivered: the fade's own
// timer ticks stay in the queue, so the test alone drives the fade.
void ClickOnly(HWND button)
{
    Click(button);
    // The click posts one notice; a handler that posted commands on and on
    // would not hold the test.
    MSG msg;
    for (int notices = 0; notices < 8 && ::PeekMessageW(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE); ++notices)
        ::DispatchMessageW(&msg);
}

// Where a window lies in its parent's client area.
CRect PlaceIn(HWND wnd)
{
    CRect r;
    ::GetWindowRect(wnd, &r);
    ::MapWindowPoints(nullptr, ::GetParent(wnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::unique_ptr<CIconColumnBar> MakeColumn(const ColumnBarSpec& spec, CWnd* parent)
{
    std::unique_ptr<CIconColumnBar> page;
    switch (spec.pageKind) {
    case 5: page = std::make_unique<CBaseAdjustBar>(); break;
    case 6: page = std::make_unique<CCameraReviseBar>(); break;
    case 7: page = std::make_unique<CSuperRestoreBar>(); break;
    default: page = std::make_unique<COriginalComposeBar>(); break;
    }
    if (!page->Create(UINT(spec.dialogId), parent)) return nullptr;
    return page;
}

TEST(IconColumnBarTest, EveryButtonOfEveryColumnRunsItsCommandAndTheToggleNone)
{
    for (const ColumnBarSpec* spec : kColumnSpecs) {
        SCOPED_TRACE(spec->dialogId);
        CRecordingFrame frame;
        std::unique_ptr<CIconColumnBar> page = MakeColumn(*spec, &frame);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->GetName(), CString(spec->name));
        page->Place(0, 0, 176, 400);
        for (const ColumnButton& row : spec->buttons) {
            HWND button = ::GetDlgItem(page->m_hWnd, row.controlId);
            ASSERT_TRUE(button) << row.controlId;
            // Scrolled into the frame's view, as the host does.
            page->SetWindowPos(nullptr, 0, 100 - PlaceIn(button).top, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            frame.m_commands.clear();
            Click(button);
            if (row.commandId == 0) {
                testsupport::PumpPending();
                EXPECT_TRUE(frame.m_commands.empty()) << row.controlId;
                Click(button);  // folded again
                testsupport::PumpPending();
                continue;
            }
            testsupport::PumpUntil([&] { return !frame.m_commands.empty(); });
            EXPECT_EQ(frame.m_commands, std::vector<UINT>{UINT(row.commandId)}) << row.controlId;
        }
        EXPECT_FALSE(page->IsPopupUnfolded());
    }
}

TEST(IconColumnBarTest, TheColumnTakesItsMinimumOrTheOfferedHeightPlusOne)
{
    CRecordingFrame frame;
    std::unique_ptr<CIconColumnBar> page = MakeColumn(kBaseAdjustSpec, &frame);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Place(0, 0, 176, 600), CRect(0, 0, 176, 998));
    EXPECT_EQ(page->Place(0, 0, 176, 1200), CRect(0, 0, 176, 1201));
    CRect client;
    page->GetClientRect(&client);
    EXPECT_EQ(client.Height(), 1201);
}

class LariatPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The column in a host scrolled 100 pixels down.
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 190, 400),
                                    &m_frame, 1));
        m_page = MakeColumn(kBaseAdjustSpec, &m_host);
        ASSERT_TRUE(m_page);
        m_page->Place(0, -100, 190, 300);
        m_popup = m_page->GetPopup();
        ASSERT_TRUE(m_popup);
    }

    HWND Toggle() const { return ::GetDlgItem(m_page->m_hWnd, kLariatButton); }
    HWND Tool(int i) const { return ::GetDlgItem(m_popup->m_hWnd, kLariatTools[size_t(i)].controlId); }
    int VisibleTools() const
    {
        int shown = 0;
        for (size_t i = 0; i < kLariatTools.size(); ++i) shown += ::IsWindowVisible(Tool(int(i))) != FALSE;
        return shown;
    }
    void Tick(int times, UINT_PTR id = CSelectLariatBar::kFadeTimer)
    {
        for (int i = 0; i < times; ++i) m_popup->SendMessage(WM_TIMER, id, 0);
    }
    int InverseTop() const { return PlaceIn(::GetDlgItem(m_page->m_hWnd, 1763)).top; }

    CProgramFolderInUse m_folder;
    CRecordingFrame m_frame;
    CWnd m_host;
    std::unique_ptr<CIconColumnBar> m_page;
    CSelectLariatBar* m_popup = nullptr;
};

TEST_F(LariatPopupTest, UnfoldingFadesThePictureInAndShowsTheToolsOnlyWhenOpaque)
{
    EXPECT_FALSE(m_popup->IsWindowVisible());
    EXPECT_EQ(InverseTop(), 206);
    ClickOnly(Toggle());
    ASSERT_TRUE(m_page->IsPopupUnfolded());
    EXPECT_TRUE(m_popup->IsWindowVisible());
    EXPECT_EQ(InverseTop(), 363);
    EXPECT_EQ(PlaceIn(m_popup->m_hWnd), CRect(5, 198, 156, 355));
    // Placed again where it was, at the host's width, and tall enough.
    EXPECT_EQ(PlaceIn(m_page->m_hWnd), CRect(0, -100, 190, 1155 - 100));

    Tick(1);
    EXPECT_EQ(m_popup->GetFadeLevel(), 10);
    EXPECT_EQ(m_popup->GetToolPicture().AlphaGetMax(), 10);
    Tick(24);
    EXPECT_EQ(m_popup->GetFadeLevel(), 250);
    EXPECT_EQ(VisibleTools(), 0);
    // Another timer changes nothing.
    Tick(3, 1);
    EXPECT_EQ(m_popup->GetFadeLevel(), 250);
    Tick(1);
    EXPECT_EQ(m_popup->GetFadeLevel(), 255);
    EXPECT_TRUE(m_popup->IsFadeFinished());
    EXPECT_EQ(VisibleTools(), 12);

    // A tool runs its command; the pop-up stays.
    ClickOnly(Tool(0));
    EXPECT_EQ(m_frame.m_commands, std::vector<UINT>{32886});
    EXPECT_TRUE(m_popup->IsWindowVisible());

    ClickOnly(Toggle());
    EXPECT_FALSE(m_page->IsPopupUnfolded());
    EXPECT_FALSE(m_popup->IsWindowVisible());
    EXPECT_EQ(m_popup->GetFadeLevel(), 0);
    EXPECT_EQ(VisibleTools(), 0);
    EXPECT_EQ(InverseTop(), 206);
    EXPECT_EQ(PlaceIn(m_page->m_hWnd).top, -100);
}

TEST_F(LariatPopupTest, FoldingMidFadeStartsTheNextUnfoldingFromNothing)
{
    ClickOnly(Toggle());
    Tick(12);
    EXPECT_EQ(m_popup->GetFadeLevel(), 120);
    ClickOnly(Toggle());
    EXPECT_EQ(m_popup->GetFadeLevel(), 0);
    EXPECT_EQ(m_popup->GetToolPicture().AlphaGetMax(), 0);
    ClickOnly(Toggle());
    EXPECT_EQ(m_popup->GetFadeLevel(), 0);
    EXPECT_FALSE(m_popup->IsFadeFinished());
    EXPECT_EQ(VisibleTools(), 0);
    Tick(1);
    EXPECT_EQ(m_popup->GetFadeLevel(), 10);
}

TEST_F(LariatPopupTest, TheToolPictureIsOpaqueAtFullFadeAndCentred)
{
    const CDibImage& picture = m_popup->GetToolPicture();
    ASSERT_TRUE(picture.IsValid());
    ASSERT_TRUE(picture.AlphaIsValid());
    // The generated picture: 131 x 147 on the 151 x 157 background.
    EXPECT_EQ(m_popup->GetToolPictureRect(), CRect(10, 5, 141, 152));
}

TEST_F(LariatPopupTest, ThreeToolsShowTheirBalloonTipRightOfTheirCorner)
{
    const testsupport::PointerKept pointer;
    ClickOnly(Toggle());
    Tick(26);
    const struct {
        int tool;
        const wchar_t* tip;
    } cases[] = {{9, L"套索"}, {10, L"智能套索选取"}, {11, L"智能套索排除"}};
    for (const auto& c : cases) {
        CRect r;
        ::GetWindowRect(Tool(c.tool), &r);
        ASSERT_TRUE(::SetCursorPos(r.CenterPoint().x, r.CenterPoint().y));
        MSG move = {Tool(c.tool), WM_MOUSEMOVE, 0, 0};
        m_popup->PreTranslateMessage(&move);
        EXPECT_EQ(m_popup->GetTip().GetText(), CString(c.tip));
        EXPECT_EQ(m_popup->GetTip().GetAnchor(), CPoint(r.left + 24, r.top));
    }
    // The rectangle tool has none.
    CRect r;
    ::GetWindowRect(Tool(0), &r);
    ASSERT_TRUE(::SetCursorPos(r.CenterPoint().x, r.CenterPoint().y));
    MSG move = {Tool(0), WM_MOUSEMOVE, 0, 0};
    m_popup->PreTranslateMessage(&move);
    EXPECT_NE(m_popup->GetTip().GetAnchor(), CPoint(r.left + 24, r.top));
}

// A tool picture without transparency and wider and taller than the
// background: it gets an opaque plane (so it shows at full fade) and reaches
// evenly past the background's edges.
TEST(LariatPictureTest, AnOpaqueLargerPictureIsShownWholeAndCentred)
{
    testsupport::TempDir dir;
    const std::filesystem::path images = std::filesystem::path(dir.Path()) / "data" / "images";
    std::filesystem::create_directories(images);
    CDibImage picture(20, 16, 24), background(10, 10, 24);
    picture.Clear(0x60);
    background.Clear(0xF0);
    const DWORD kBmp = 1;
    ASSERT_TRUE(picture.Save((images / "selectlariatItem.png").wstring().c_str(), kBmp));
    ASSERT_TRUE(background.Save((images / "selectlariatBG.png").wstring().c_str(), kBmp));
    const CString saved = g_strAppFolder;
    g_strAppFolder = CString(std::filesystem::path(dir.Path()).wstring().c_str());
    CSelectLariatBar popup;
    g_strAppFolder = saved;

    const CDibImage& tools = popup.GetToolPicture();
    ASSERT_TRUE(tools.IsValid());
    ASSERT_TRUE(tools.AlphaIsValid());
    EXPECT_EQ(tools.AlphaGet(0, 0), 255);
    EXPECT_EQ(tools.AlphaGet(19, 15), 255);
    EXPECT_EQ(tools.AlphaGetMax(), 0);  // hidden until the fade
    EXPECT_EQ(popup.GetToolPictureRect(), CRect(-5, -3, 15, 13));
}

// A grid of the darkroom page, the switch that shows it and its table.
struct GridCase {
    UINT switchId;
    CDarkRoomGridBar* grid;
    const std::vector<GridItem>& items;
};

std::vector<GridCase> BothGrids(const CDarkRoomBar& page)
{
    return {{CDarkRoomBar::kCoolSwitch, page.GetCoolPage(), kDarkRoomCoolItems},
            {CDarkRoomBar::kLateSwitch, page.GetLatePage(), kDarkRoomLateItems}};
}

TEST(DarkRoomBarTest, EveryIconOfBothGridsRunsItsCommand)
{
    CRecordingFrame frame;
    CDarkRoomBar page;
    ASSERT_TRUE(page.Create(CDarkRoomBar::IDD, &frame));
    // Tall enough that every icon is in view.
    page.Place(0, 0, 178, 3000);
    for (const GridCase& c : BothGrids(page)) {
        ASSERT_TRUE(c.grid);
        Click(::GetDlgItem(page.m_hWnd, int(c.switchId)));
        testsupport::PumpPending();
        ASSERT_TRUE(c.grid->IsWindowVisible());
        CThumbListPanel& grid = c.grid->GetGrid();
        ASSERT_EQ(grid.GetItemCount(), int(c.items.size()));
        ::UpdateWindow(grid.m_hWnd);  // lays the grid out
        for (size_t i = 0; i < c.items.size(); ++i) {
            const CPoint at = grid.GetLayout().Cell(int(i)).CenterPoint();
            frame.m_commands.clear();
            testsupport::Mouse(grid.m_hWnd, WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
            testsupport::Mouse(grid.m_hWnd, WM_LBUTTONUP, at.x, at.y);
            testsupport::PumpUntil([&] { return !frame.m_commands.empty(); });
            EXPECT_EQ(frame.m_commands, std::vector<UINT>{UINT(c.items[i].commandId)}) << i;
        }
    }
}

// The pixels of a tile in a capture of its grid: its picture's rows, and the
// band under them where its name is written.
struct TilePixels {
    std::vector<uint32_t> picture;
    size_t inkInBand = 0;  // dark pixels of the name
};

TilePixels TileAt(const testsupport::Capture& shot, const CRect& tile)
{
    TilePixels pixels;
    for (int y = tile.top; y < tile.bottom; ++y)
        for (int x = tile.left; x < tile.right; ++x) {
            const uint32_t c = shot.At(x, y);
            if (y < tile.top + IconGridLayout::kPreviewHeight)
                pixels.picture.push_back(c);
            else
                pixels.inkInBand += ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) < 3 * 192;
        }
    return pixels;
}

// Every tile of both grids, in the program's own skin: its name is the
// command's, written under its picture in at most the band's lines and
// shown as its tip when the pointer is on it; its picture is no mark on a
// plain ground, and no two tiles of a grid look alike.
TEST(DarkRoomBarTest, EveryTileShowsItsEffectAndItsName)
{
    CProgramFolderInUse folder;
    CRecordingFrame frame;
    CDarkRoomBar page;
    ASSERT_TRUE(page.Create(CDarkRoomBar::IDD, &frame));
    page.Place(0, 0, 178, 400);
    for (const GridCase& c : BothGrids(page)) {
        ASSERT_TRUE(c.grid);
        Click(::GetDlgItem(page.m_hWnd, int(c.switchId)));
        testsupport::PumpPending();
        CThumbListPanel& grid = c.grid->GetGrid();
        ASSERT_EQ(grid.GetItemCount(), int(c.items.size()));
        ::UpdateWindow(grid.m_hWnd);
        CDC* dc = grid.GetDC();
        CDCSelect select(*dc, ::GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICW metrics = {};
        ::GetTextMetricsW(dc->m_hDC, &metrics);
        grid.ReleaseDC(dc);
        const int bandLines = (IconGridLayout::kDown.cell - 2 - IconGridLayout::kPreviewHeight) / metrics.tmHeight;
        std::vector<std::vector<uint32_t>> pictures;
        for (size_t i = 0; i < c.items.size(); ++i) {
            const CString name = c.items[i].name;
            EXPECT_EQ(grid.GetItemName(int(i)), name) << i;
            const std::vector<CString> lines = grid.GetCaptionLines(int(i));
            CString joined;
            for (const CString& line : lines) joined += line;
            EXPECT_EQ(joined, name) << i;
            EXPECT_LE(int(lines.size()), bandLines) << i << ": the name does not fit under the picture";

            // Scrolled to the tile's row, the pointer on it.
            CRect cell = grid.GetLayout().Cell(int(i));
            grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, cell.top - 1));
            cell.OffsetRect(0, -::GetScrollPos(grid.m_hWnd, SB_VERT));
            testsupport::Mouse(grid.m_hWnd, WM_MOUSEMOVE, cell.CenterPoint().x, cell.CenterPoint().y);
            EXPECT_EQ(grid.GetTipText(), name) << i;
            testsupport::Mouse(grid.m_hWnd, WM_MOUSEMOVE, 1000, 1000);  // off the grid: the tile at rest
            grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            cell.DeflateRect(1, 1);
            const TilePixels tile = TileAt(testsupport::CaptureClient(grid.m_hWnd), cell);
            EXPECT_GT(tile.inkInBand, 15u) << i << ": no name written under the picture";
            std::map<uint32_t, size_t> colours;
            for (uint32_t p : tile.picture) ++colours[p];
            size_t commonest = 0;
            for (const auto& [colour, count] : colours) commonest = std::max(commonest, count);
            EXPECT_LT(commonest * 5, tile.picture.size() * 4) << i << ": a plain ground";
            pictures.push_back(tile.picture);
        }
        for (size_t i = 0; i < pictures.size(); ++i)
            for (size_t j = i + 1; j < pictures.size(); ++j) EXPECT_NE(pictures[i], pictures[j]) << i << " and " << j;
        ::ReleaseCapture();
    }
}

TEST(DarkRoomBarTest, TheSwitchesShowOneSubPageBelowThemNeverOfNegativeHeight)
{
    CRecordingFrame frame;
    CDarkRoomBar page;
    ASSERT_TRUE(page.Create(CDarkRoomBar::IDD, &frame));
    page.Place(0, 0, 178, 500);
    ASSERT_TRUE(page.GetCoolPage() && page.GetLatePage());
    EXPECT_TRUE(page.IsCoolShown());
    EXPECT_TRUE(page.GetCoolPage()->IsWindowVisible());
    EXPECT_FALSE(page.GetLatePage()->IsWindowVisible());
    EXPECT_EQ(PlaceIn(page.GetCoolPage()->m_hWnd), CRect(0, 78, 178, 500));
    EXPECT_EQ(PlaceIn(page.GetLatePage()->m_hWnd), CRect(0, 78, 178, 500));

    Click(::GetDlgItem(page.m_hWnd, CDarkRoomBar::kLateSwitch));
    testsupport::PumpPending();
    EXPECT_FALSE(page.IsCoolShown());
    EXPECT_FALSE(page.GetCoolPage()->IsWindowVisible());
    EXPECT_TRUE(page.GetLatePage()->IsWindowVisible());
    // Placed again, the choice stays.
    page.Place(0, 0, 178, 50);
    EXPECT_TRUE(page.GetLatePage()->IsWindowVisible());
    EXPECT_EQ(PlaceIn(page.GetLatePage()->m_hWnd), CRect(0, 78, 178, 78));
}

}  // namespace

}  // namespace modepagestest
