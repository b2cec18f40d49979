// The brightness/contrast panel in the real program: opened from the menu
// bar page, 60 typed into its brightness edit lightening the preview and the
// information page's navigator with it, OK committing what the saved file
// shows pixel for pixel, one undo restoring the photo and redo lightening it
// again. Its screenshot goes beside the others.
#include "PanelSteps.h"
#include "QuarterPhoto.h"
#include "Screenshots.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace e2e;

const UINT kLightAndContrastCommand = 32961;
const int kBrightnessEdit = 1471;
const int kNavigator = 1536;

// The mean of the channels over the inner half of the photo in a capture;
// -1 while no photo shows.
int MeanLevel(const testsupport::Capture& shot)
{
    const RECT photo = FindPhoto(shot);
    const int width = photo.right - photo.left, height = photo.bottom - photo.top;
    if (width < 8 || height < 8) return -1;
    long long sum = 0, count = 0;
    for (int y = photo.top + height / 4; y < photo.bottom - height / 4; ++y)
        for (int x = photo.left + width / 4; x < photo.right - width / 4; ++x) {
            const uint32_t rgb = shot.At(x, y);
            sum += (rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF);
            count += 3;
        }
    return int(sum / count);
}

// The same of the photo in the view, read from a settled picture (two
// captures alike).
int MeanLevel(HWND view) { return MeanLevel(SettledCapture(view, kStepRounds)); }

// The same of the navigator's thumbnail: the panel between its 20-pixel
// title and information strips.
int NavigatorLevel(HWND navigator)
{
    const testsupport::Capture shot = SettledCapture(navigator, kStepRounds);
    const int strip = 20;
    if (shot.height <= 2 * strip) return -1;
    testsupport::Capture thumbnail;
    thumbnail.width = shot.width;
    thumbnail.height = shot.height - 2 * strip;
    thumbnail.pixels.assign(shot.pixels.begin() + ptrdiff_t(strip) * shot.width,
                            shot.pixels.end() - ptrdiff_t(strip) * shot.width);
    return MeanLevel(thumbnail);
}

TEST(TonePanel, BrightnessTypedLightensThePhotoWithUndoAndRedo)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    const CDibImage& opened = program.Opened();
    MenuBarDriver& menu = program.Menu();
    HWND mainWindow = program.MainWindow(), view = program.View();
    HWND navigator = FindDescendant(mainWindow, kNavigator);
    ASSERT_TRUE(navigator) << "no navigator on the information page";
    int original = -1;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (original = MeanLevel(view)) >= 0; }, kStepRounds));
    std::wstring why;

    // 亮度/对比度 from the menu bar page: the panel covers the view and
    // shows the photo as it is.
    ASSERT_TRUE(menu.Choose(mainWindow, program.Id(), kLightAndContrastCommand, &why)) << Narrow(why);
    HWND panel = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (panel = ShownPanel(view)) != nullptr; }, kStepRounds))
        << "no panel in the photo window";
    HWND edit = FindDescendant(panel, kBrightnessEdit);
    ASSERT_TRUE(edit) << Narrow(DescribeControls(panel));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return TextOf(edit) == L"0"; }, kStepRounds)) << Narrow(TextOf(edit));
    int level = -1;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return std::abs((level = MeanLevel(view)) - original) <= 1; },
                                       kStepRounds))
        << "photo " << original << ", preview at 0: " << level;

    // 60 typed into the brightness edit lightens the preview, and the
    // navigator shows the preview.
    ASSERT_TRUE(SetTextOf(edit, L"60"));
    int lighter = -1;
    EXPECT_TRUE(testsupport::PumpUntil([&] { return (lighter = MeanLevel(view)) > original + 20; }, kStepRounds))
        << "photo " << original << ", preview at 60: " << lighter;
    int navigated = -1;
    EXPECT_TRUE(testsupport::PumpUntil([&] { return std::abs((navigated = NavigatorLevel(navigator)) - lighter) <= 2; },
                                       kStepRounds))
        << "preview " << lighter << ", navigator " << navigated;
    SaveScreenshot(mainWindow, L"tone-panel.png");

    // OK: the panel goes; the saved photo is Light (60, 0) of the opened one.
    PressButton(panel, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel); }, kStepRounds)) << "OK did not end the panel";
    CDibImage saved;
    ASSERT_TRUE(program.SaveAs("lighter.png", &saved, &why)) << Narrow(why);
    CDibImage expected(opened);
    ASSERT_TRUE(expected.Light(60, 0));
    EXPECT_EQ(DifferingPixels(saved, expected), 0) << "pixels of the saved file that are not the lightened photo";
    int committed = -1;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (committed = MeanLevel(view)) > original + 20; }, kStepRounds));

    // One undo restores the photo, redo lightens it again; each command is
    // done when the main window answers a sent message.
    struct Step {
        const char* name;
        UINT command;
        int level;
    } steps[] = {{"undo", ID_EDIT_UNDO_STEP, original}, {"redo", ID_EDIT_REDO_STEP, committed}};
    for (const Step& step : steps) {
        ASSERT_TRUE(menu.Choose(mainWindow, program.Id(), step.command, &why)) << Narrow(why);
        ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return std::abs((level = MeanLevel(view)) - step.level) <= 1; },
                                           kStepRounds))
            << step.name << ": " << level << ", expected " << step.level;
    }
}

}  // namespace
