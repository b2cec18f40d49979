// The right and bottom bars of the real program: a photo with a decoration
// layer, the layer page from the menu bar with its opacity typed, the
// information page's history clicked back, and the bottom bar's rotate and
// undo buttons.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "QuarterPhoto.h"
#include "Screenshots.h"
#include "TestFiles.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "res/resource.h"

#include <gtest/gtest.h>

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

// The shape of the photo in the view: wider than high or not.
bool Landscape(HWND view)
{
    const RECT photo = FindPhoto(CaptureVisibleClient(view));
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

    std::wstring m_exe;
    std::unique_ptr<MenuBarDriver> m_menu;
    testsupport::TempDir m_dir;
};

TEST_F(LayerPages, TheLayerPageFadesADecorationAndTheHistoryTakesItBack)
{
    const std::wstring photo = Wide(m_dir.File("layers.jpg"));
    CDibImage picture = MakeQuarterPhoto(400, 200);
    ASSERT_TRUE(picture.Save(photo.c_str(), kJpegType));
    ProgramRun run(m_exe, Quoted(photo));
    ASSERT_TRUE(run.Started());
    HWND mainWindow = WaitForMainWindow(run.Id(), kStartRounds);
    ASSERT_TRUE(mainWindow);
    const std::vector<HWND> documents = WaitForDocuments(mainWindow, 1, kStepRounds);
    ASSERT_EQ(documents.size(), 1u);
    HWND view = FindView(documents[0]);
    ASSERT_TRUE(view);
    // The photo alone, read where it shows whole (the program may lay its
    // windows out again after the first paint).
    testsupport::Capture photoOnly;
    RECT photoRect = {};
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            photoOnly = SettledCapture(view, kStepRounds);
            photoRect = FindPhoto(photoOnly);
            return photoRect.right - photoRect.left > photoRect.bottom - photoRect.top;
        },
        kStepRounds))
        << "the photo did not show in its window";

    // A decoration over the photo: the page's first sample.
    std::wstring why;
    ASSERT_TRUE(m_menu->Choose(mainWindow, run.Id(), ID_COMPOSE_DECORATIONS, &why)) << Narrow(why);
    HWND browser = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (browser = FindShownDescendant(mainWindow, 1644, L"Button")); },
                                       kStepRounds));
    ASSERT_NO_FATAL_FAILURE(ChooseFirstMaterial(mainWindow, browser));
    // Measured on settled pictures: the decoration drawn whole, not caught
    // while it paints, nor while the view is laid out anew for the page.
    Covered covered;
    testsupport::PumpUntil(
        [&] {
            covered = CoveredPixels(photoOnly, SettledCapture(view, kStepRounds), photoRect);
            return covered.points.size() > 200;
        },
        kStepRounds);
    ASSERT_GT(covered.points.size(), 200u) << "no decoration over the photo";

    // The layer page from the menu bar; 50 typed into its opacity.
    ASSERT_TRUE(m_menu->Choose(mainWindow, run.Id(), ID_VIEW_LAYER_PAGE, &why)) << Narrow(why);
    HWND opacity = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return (opacity = FindShownDescendant(mainWindow, IDC_LAYERBAR_OPACITY)); }, kStepRounds))
        << Narrow(DescribeControls(mainWindow));
    ClickControl(opacity);
    ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    ASSERT_TRUE(SetTextOf(opacity, L"50"));
    double share = -1;
    testsupport::PumpUntil(
        [&] {
            share = CoverShare(covered, photoOnly, CaptureVisibleClient(view));
            return share > 0.3 && share < 0.7;
        },
        kStepRounds);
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
    CloseConfirmed(run, mainWindow);
}

}  // namespace
