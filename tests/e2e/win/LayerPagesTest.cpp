// The right and bottom bars of the real program: a photo with a decoration
// layer, the layer page from the menu bar with its opacity typed (set, and
// with real keys undone and redone), the information page's history clicked
// back, and the bottom bar's rotate and undo buttons.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "QuarterPhoto.h"
#include "Screenshots.h"
#include "TestFiles.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"
#include "driver/ScreenCapture.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace e2e;


// Pixels of the photo that the decoration covers at full opacity, and how
// far each of them moved from the photo alone. Only the photo's own pixels
// count, its lower-left quarter left out: the view's zoom text comes and
// goes there and beside it, and would count as decoration that never fades.
struct Covered {
    std::vector<POINT> points;
    std::vector<int> distances;
};

Covered CoveredPixels(const testsupport::Capture& photo, const testsupport::Capture& decorated, const RECT& inside)
{
    Covered covered;
    if (photo.width != decorated.width || photo.height != decorated.height) return covered;
    const int middleX = (inside.left + inside.right) / 2, middleY = (inside.top + inside.bottom) / 2;
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x) {
            if (x < middleX && y >= middleY) continue;
            const int distance = ColourDistance(photo.At(x, y), decorated.At(x, y));
            if (distance <= 150) continue;
            covered.points.push_back({x, y});
            covered.distances.push_back(distance);
        }
    return covered;
}

// How far the shown pixels moved from the photo alone, as a share of the
// full decoration's move (1 fully covered, 0 the photo).
double CoverShare(const Covered& covered, const testsupport::Capture& photo, const testsupport::Capture& now)
{
    if (covered.points.empty() || now.width != photo.width || now.height != photo.height) return -1;
    double share = 0;
    for (size_t i = 0; i < covered.points.size(); ++i) {
        const POINT p = covered.points[i];
        share += double(ColourDistance(photo.At(p.x, p.y), now.At(p.x, p.y))) / covered.distances[i];
    }
    return share / double(covered.points.size());
}

// The shape of the photo in the view: wider than high or not. The selected
// decoration's frame and handles are drawn in a saturated yellow (a channel
// full, another empty) also past the photo's edge, over the dark bands; the
// photo's channels stay far inside both ends, so those pixels are not taken
// for its yellow quarter.
bool Landscape(HWND view)
{
    testsupport::Capture capture = CaptureVisibleClient(view);
    for (uint32_t& pixel : capture.pixels) {
        const int r = int(pixel >> 16 & 0xFF), g = int(pixel >> 8 & 0xFF), b = int(pixel & 0xFF);
        if (std::max({r, g, b}) >= 250 && std::min({r, g, b}) <= 5) pixel = 0;
    }
    const RECT photo = FindPhoto(capture);
    return photo.right - photo.left > photo.bottom - photo.top;
}

void ClickControl(HWND control)
{
    RECT r;
    GetClientRect(control, &r);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right / 2, r.bottom / 2));
    PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(r.right / 2, r.bottom / 2));
}

class LayerPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_exe = ProgramPath();
        m_menu = std::make_unique<MenuBarDriver>(m_exe);
        ASSERT_TRUE(m_menu->Loaded()) << "no document menu in " << Narrow(m_exe);
    }

    // The program on a photo with a decoration layer over it, the pixels
    // the decoration covers measured.
    void OpenDecorated()
    {
        const std::wstring photo = Wide(m_dir.File("layers.jpg"));
        CDibImage picture = MakeQuarterPhoto(400, 200);
        ASSERT_TRUE(picture.Save(photo.c_str(), kJpegType));
        m_run = std::make_unique<ProgramRun>(m_exe, Quoted(photo));
        ASSERT_TRUE(m_run->Started());
        m_mainWindow = WaitForMainWindow(m_run->Id(), kStartRounds);
        ASSERT_TRUE(m_mainWindow);
        const std::vector<HWND> documents = WaitForDocuments(m_mainWindow, 1, kStepRounds);
        ASSERT_EQ(documents.size(), 1u);
        m_view = FindView(documents[0]);
        ASSERT_TRUE(m_view);
        // The photo alone, read where it shows whole (the program may lay its
        // windows out again after the first paint).
        RECT photoRect = {};
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] {
                m_photoOnly = SettledCapture(m_view, kStepRounds);
                photoRect = FindPhoto(m_photoOnly);
                return photoRect.right - photoRect.left > photoRect.bottom - photoRect.top;
            },
            kStepRounds))
            << "the photo did not show in its window";

        // A decoration over the photo: the page's first sample.
        std::wstring why;
        ASSERT_TRUE(m_menu->Choose(m_mainWindow, m_run->Id(), ID_COMPOSE_DECORATIONS, &why)) << Narrow(why);
        HWND browser = nullptr;
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return (browser = FindShownDescendant(m_mainWindow, 1644, L"Button")); }, kStepRounds));
        ASSERT_NO_FATAL_FAILURE(ChooseFirstMaterial(m_mainWindow, browser));
        // Measured on settled pictures: the decoration drawn whole, not caught
        // while it paints, nor while the view is laid out anew for the page.
        testsupport::PumpUntil(
            [&] {
                m_covered = CoveredPixels(m_photoOnly, SettledCapture(m_view, kStepRounds), photoRect);
                return m_covered.points.size() > 200;
            },
            kStepRounds);
        ASSERT_GT(m_covered.points.size(), 200u) << "no decoration over the photo";
    }

    // The layer page from the menu bar; its opacity box.
    HWND OpenLayerPage()
    {
        std::wstring why;
        EXPECT_TRUE(m_menu->Choose(m_mainWindow, m_run->Id(), ID_VIEW_LAYER_PAGE, &why)) << Narrow(why);
        HWND opacity = nullptr;
        EXPECT_TRUE(testsupport::PumpUntil(
            [&] { return (opacity = FindShownDescendant(m_mainWindow, IDC_LAYERBAR_OPACITY)); }, kStepRounds))
            << Narrow(DescribeControls(m_mainWindow));
        return opacity;
    }

    // The information page brought back by the layer page's title button;
    // the history's current row, -1 when it shows none.
    int HistoryRowAfterTitle()
    {
        HWND title = FindShownDescendant(m_mainWindow, IDC_LAYERBAR_TITLE, L"Button");
        if (!title) return -1;
        ClickControl(title);
        int row = -1;
        testsupport::PumpUntil([&] { return (row = HistoryRowOf(m_mainWindow)) > 0; }, kStepRounds);
        return row;
    }

    // How far the decoration shows, once it shows between `low` and `high`
    // or the bound has passed.
    double ShareOnceWithin(double low, double high)
    {
        double share = -1;
        testsupport::PumpUntil(
            [&] {
                share = CoverShare(m_covered, m_photoOnly, CaptureVisibleClient(m_view));
                return share > low && share < high;
            },
            kStepRounds);
        return share;
    }

    std::wstring m_exe;
    std::unique_ptr<MenuBarDriver> m_menu;
    testsupport::TempDir m_dir;
    std::unique_ptr<ProgramRun> m_run;
    HWND m_mainWindow = nullptr;
    HWND m_view = nullptr;
    testsupport::Capture m_photoOnly;
    Covered m_covered;
};

TEST_F(LayerPages, TheLayerPageFadesADecorationAndTheHistoryTakesItBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenDecorated());
    HWND mainWindow = m_mainWindow, view = m_view;
    const testsupport::Capture& photoOnly = m_photoOnly;
    const Covered& covered = m_covered;

    // The layer page from the menu bar; 50 typed into its opacity.
    HWND opacity = OpenLayerPage();
    ASSERT_TRUE(opacity);
    ClickControl(opacity);
    ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    ASSERT_TRUE(SetTextOf(opacity, L"50"));
    const double share = ShareOnceWithin(0.3, 0.7);
    EXPECT_GT(share, 0.3) << "the decoration is not half through";
    EXPECT_LT(share, 0.7) << "the decoration is not half through";
    SaveScreenshot(mainWindow, L"layer-page.png");

    // The title button brings the information page; the history's current
    // row is the opacity step, and a click on the row before takes it back.
    HWND title = FindShownDescendant(mainWindow, IDC_LAYERBAR_TITLE, L"Button");
    ASSERT_TRUE(title);
    ClickControl(title);
    HWND history = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (history = FindHistoryList(mainWindow)) != nullptr; }, kStepRounds));
    int currentRow = -1;
    testsupport::PumpUntil([&] { return (currentRow = CurrentHistoryRow(history)) > 0; }, kStepRounds);
    ASSERT_GT(currentRow, 0) << "no current history row";
    SaveScreenshot(mainWindow, L"info-page.png");
    const int before = currentRow - 1;
    PostMessageW(history, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 16 * before + 8));
    PostMessageW(history, WM_LBUTTONUP, 0, MAKELPARAM(30, 16 * before + 8));
    testsupport::PumpUntil([&] { return CoverShare(covered, photoOnly, CaptureVisibleClient(view)) > 0.9; },
                           kStepRounds);
    EXPECT_GT(CoverShare(covered, photoOnly, CaptureVisibleClient(view)), 0.9) << "the opacity step was not undone";

    // The bottom bar's rotate button turns the photo, its undo button back.
    HWND rotate = FindShownDescendant(mainWindow, IDC_OPENLIST_ROTATE_RIGHT, L"Button");
    HWND undo = FindShownDescendant(mainWindow, IDC_OPENLIST_UNDO, L"Button");
    ASSERT_TRUE(rotate && undo);
    ClickControl(rotate);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !Landscape(view); }, kStepRounds)) << "not turned";
    ClickControl(undo);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return Landscape(view); }, kStepRounds)) << "not turned back";
    CloseConfirmed(*m_run, mainWindow);
}

// The opacity typed with real keys and committed with Return is one step of
// the history: Ctrl+Z, with the focus still in the box, takes it back (not
// the box's own text undo, which previewed the old value as a new change)
// and Ctrl+Y brings it again.
TEST_F(LayerPages, ATypedOpacityIsAStepThatCtrlZInTheBoxTakesBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenDecorated());
    int added = -1;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (added = HistoryRowOf(m_mainWindow)) > 0; }, kStepRounds))
        << "the history shows no current step";
    HWND opacity = OpenLayerPage();
    ASSERT_TRUE(opacity);
    ASSERT_TRUE(ClickOn(MiddleOf(opacity)));
    // The program's own focus, on its thread.
    const auto focused = [&] {
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(GetWindowThreadProcessId(opacity, nullptr), &info) && info.hwndFocus == opacity;
    };
    ASSERT_TRUE(testsupport::PumpUntil(focused, kStepRounds)) << "the click left the focus out of the opacity box";
    TypeChord({VK_HOME});
    TypeChord({VK_SHIFT, VK_END});
    TypeChord({'3'});
    TypeChord({'0'});
    TypeChord({VK_RETURN});
    const double faded = ShareOnceWithin(0.1, 0.5);
    EXPECT_GT(faded, 0.1) << "30 did not fade the decoration";
    EXPECT_LT(faded, 0.5) << "30 did not fade the decoration";

    ASSERT_TRUE(focused()) << "Return took the focus out of the opacity box";
    TypeChord({VK_CONTROL, 'Z'});
    EXPECT_GT(ShareOnceWithin(0.9, 2), 0.9) << "Ctrl+Z did not give the decoration its full opacity back";
    testsupport::PumpUntil([&] { return TextOf(opacity) == L"100"; }, kStepRounds);
    EXPECT_EQ(L"100", TextOf(opacity));
    TypeChord({VK_CONTROL, 'Y'});
    const double again = ShareOnceWithin(0.1, 0.5);
    EXPECT_GT(again, 0.1) << "Ctrl+Y did not bring the opacity step back";
    EXPECT_LT(again, 0.5) << "Ctrl+Y did not bring the opacity step back";
    EXPECT_EQ(added + 1, HistoryRowAfterTitle()) << "the opacity is not the one step after the decoration";
    CloseConfirmed(*m_run, m_mainWindow);
}

}  // namespace
