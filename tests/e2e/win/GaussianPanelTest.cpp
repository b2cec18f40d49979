// The Gaussian blur panel in the real program: opened from the menu bar
// page, its slider clicked, its preview zoomed, OK committing the blur that
// the saved file shows pixel for pixel, undo and redo over it, and a second
// opening cancelled without a trace. Its screenshot goes beside the others.
#include "PanelSteps.h"
#include "QuarterPhoto.h"
#include "Screenshots.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "effects/EffectProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace e2e;

const int kRadiusSlider = 1228;

// How far the red and green quarters blend into each other: on a row
// through the upper half, the pixels around the border that are clearly
// neither the colour well left of it nor the colour well right of it.
int BlendWidth(HWND view)
{
    // Measured on a settled picture: two captures in a row alike, so that
    // no half-painted view is read.
    const testsupport::Capture shot = SettledCapture(view, kStepRounds);
    const RECT photo = FindPhoto(shot);
    if (photo.right - photo.left < 8) return -1;
    const int row = photo.top + (photo.bottom - photo.top) / 4;
    const int middle = (photo.left + photo.right) / 2, reach = (photo.right - photo.left) / 5;
    const uint32_t left = shot.At(middle - reach, row), right = shot.At(middle + reach, row);
    int blended = 0;
    for (int x = middle - reach; x < middle + reach; ++x) {
        const uint32_t colour = shot.At(x, row);
        if (ColourDistance(colour, left) > 60 && ColourDistance(colour, right) > 60) ++blended;
    }
    return blended;
}

int PhotoWidth(HWND view)
{
    const RECT photo = FindPhoto(CaptureVisibleClient(view));
    return photo.right - photo.left;
}

// A click on the slider's track well right of its thumb: one page step up.
void ClickTrackRight(HWND slider)
{
    RECT client = {};
    GetClientRect(slider, &client);
    const LPARAM at = MAKELPARAM(client.right - 4, client.bottom / 2);
    PostMessageW(slider, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(slider, WM_LBUTTONUP, 0, at);
}

bool WaitForEdit(HWND edit, const wchar_t* text)
{
    return testsupport::PumpUntil([&] { return TextOf(edit) == text; }, kStepRounds);
}

TEST(GaussianPanel, BlursThePhotoFromTheMenuWithUndoRedoAndCancelLeavesIt)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    const CDibImage& opened = program.Opened();
    MenuBarDriver& menu = program.Menu();
    HWND mainWindow = program.MainWindow(), view = program.View();
    int sharp = -1;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (sharp = BlendWidth(view)) >= 0; }, kStepRounds));
    std::wstring why;

    // 高斯模糊 from the menu bar page: the panel covers the view.
    ASSERT_TRUE(menu.Choose(mainWindow, program.Id(), kGaussianBlurCommand, &why)) << Narrow(why);
    HWND panel = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (panel = ShownPanel(view)) != nullptr; }, kStepRounds))
        << "no panel in the photo window";
    HWND slider = FindDescendant(panel, kRadiusSlider), edit = FindDescendant(panel, kGaussianRadiusEdit);
    ASSERT_TRUE(slider && edit) << Narrow(DescribeControls(panel));
    EXPECT_TRUE(WaitForEdit(edit, L"3.0")) << Narrow(TextOf(edit));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return PhotoWidth(view) > 0; }, kStepRounds));
    const int atDefault = BlendWidth(view);

    // A click on the track: one page step, radius 13.0, and the preview's
    // quarter borders blur further.
    ClickTrackRight(slider);
    ASSERT_TRUE(WaitForEdit(edit, L"13.0")) << Narrow(TextOf(edit));
    int blurred = 0;
    EXPECT_TRUE(testsupport::PumpUntil([&] { return (blurred = BlendWidth(view)) > 2 * atDefault + 4; }, kStepRounds))
        << "blend at 3.0: " << atDefault << ", at 13.0: " << blurred;

    // Zoom in enlarges the preview's picture.
    const int fitWidth = PhotoWidth(view);
    ASSERT_TRUE(menu.Choose(mainWindow, program.Id(), ID_VIEW_ZOOM_IN, &why)) << Narrow(why);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return PhotoWidth(view) > fitWidth + 20; }, kStepRounds))
        << "width at fit " << fitWidth << ", after zoom in " << PhotoWidth(view);
    SaveScreenshot(mainWindow, L"gaussian-panel.png");

    // OK: the panel goes and the photo is blurred.
    PressButton(panel, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel); }, kStepRounds)) << "OK did not end the panel";
    int committed = 0;
    EXPECT_TRUE(testsupport::PumpUntil([&] { return (committed = BlendWidth(view)) > sharp + 4; }, kStepRounds))
        << "sharp " << sharp << ", after OK " << committed;

    // Saved as PNG, the photo is GaussianBlur of the opened pixels.
    CDibImage saved;
    ASSERT_TRUE(program.SaveAs("blurred.png", &saved, &why)) << Narrow(why);
    CDibImage expected(opened);
    CEffectProcessor fx;
    ASSERT_TRUE(fx.GaussianBlur(&opened, &expected, 13.0, 0, 1));
    ASSERT_EQ(saved.GetWidth(), kPhotoWidth);
    ASSERT_EQ(saved.GetHeight(), kPhotoHeight);
    EXPECT_EQ(DifferingPixels(saved, expected), 0) << "pixels of the saved file that are not the blurred photo";
    // The view as it shows the committed photo, now that every step is done.
    committed = BlendWidth(view);

    // One undo restores the photo, a second changes nothing, redo blurs again.
    // Each command is done when the main window answers a sent message.
    const auto isSharp = [&](int width) { return width >= 0 && width <= sharp + 1; };
    const auto isBlurred = [&](int width) { return std::abs(width - committed) <= 1; };
    struct Step {
        const char* name;
        UINT command;
        bool blurred;
    } steps[] = {
        {"undo", ID_EDIT_UNDO_STEP, false},
        {"second undo", ID_EDIT_UNDO_STEP, false},
        {"redo", ID_EDIT_REDO_STEP, true},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(menu.Choose(mainWindow, program.Id(), step.command, &why)) << Narrow(why);
        ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
        int width = 0;
        EXPECT_TRUE(testsupport::PumpUntil(
            [&] {
                width = BlendWidth(view);
                return step.blurred ? isBlurred(width) : isSharp(width);
            },
            kStepRounds))
            << step.name << ": blend " << width << " (sharp " << sharp << ", blurred " << committed << ")";
    }

    // Reopened, moved and cancelled: the photo stays as it was.
    ASSERT_TRUE(menu.Choose(mainWindow, program.Id(), kGaussianBlurCommand, &why)) << Narrow(why);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (panel = ShownPanel(view)) != nullptr; }, kStepRounds));
    slider = FindDescendant(panel, kRadiusSlider);
    edit = FindDescendant(panel, kGaussianRadiusEdit);
    ASSERT_TRUE(slider && edit);
    ClickTrackRight(slider);
    EXPECT_TRUE(WaitForEdit(edit, L"13.0")) << Narrow(TextOf(edit));
    PressButton(panel, IDCANCEL);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel); }, kStepRounds)) << "Cancel left the panel";
    ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    int after = 0;
    EXPECT_TRUE(testsupport::PumpUntil([&] { return isBlurred(after = BlendWidth(view)); }, kStepRounds))
        << "after cancel " << after << ", committed " << committed;
}

}  // namespace
