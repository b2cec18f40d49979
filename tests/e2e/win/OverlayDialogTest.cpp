// The overlay dialog in the real program, two photos of one colour each
// open: 图像透明叠加 from the menu bar page offers the other photo, the
// two weights typed, OK laying the other photo's colour into this one as
// the saved file shows, and one undo giving the photo back pixel for pixel.
// The dialog's screenshot goes beside the others.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "Screenshots.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramWindows.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

using namespace e2e;

// Whether, in each channel where the photo and the other picture differ
// widely, the mix lies between them and nearer the other: the other shows
// with the greater weight.
bool NearerTheOther(COLORREF mix, COLORREF photo, COLORREF other)
{
    const auto nearer = [](int m, int p, int o) {
        return std::abs(p - o) <= 100 || (m >= std::min(p, o) && m <= std::max(p, o) && std::abs(m - o) < std::abs(m - p));
    };
    return nearer(GetRValue(mix), GetRValue(photo), GetRValue(other)) &&
           nearer(GetGValue(mix), GetGValue(photo), GetGValue(other)) &&
           nearer(GetBValue(mix), GetBValue(photo), GetBValue(other));
}

// Pixels of a picture that are not `colour`.
int OtherThan(const CDibImage& picture, COLORREF colour)
{
    int other = 0;
    for (LONG y = 0; y < LONG(picture.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(picture.GetWidth()); ++x) other += ColourAt(picture, x, y) != colour;
    return other;
}

TEST(OverlayDialog, TheOtherPhotoLaidOverWithItsWeightIsOneUndoStep)
{
    SolidPhotosRun program;
    ASSERT_TRUE(program.Ready()) << "the two photos did not show";
    MenuBarDriver& menu = program.Menu();
    HWND mainWindow = program.MainWindow();
    const COLORREF blue = SolidPhotosRun::kBlue, amber = SolidPhotosRun::kAmber;
    std::wstring why;

    // The dialog offers the other photo first.
    ASSERT_TRUE(menu.Choose(mainWindow, program.Id(), ID_IMAGE_OVERLAY, &why)) << Narrow(why);
    HWND dialog = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            dialog = FindDialog(program.Id());
            return dialog && FindDescendant(dialog, IDC_OVERLAY_WEIGHT);
        },
        kStepRounds))
        << "the overlay dialog did not open; the program shows:\n"
        << Narrow(DescribeTopLevelWindows(program.Id()));
    // Its lists show what they choose: the blend and how the sizes are matched.
    for (int list : {IDC_OVERLAY_MODE, IDC_OVERLAY_SIZE})
        EXPECT_FALSE(TextOf(FindDescendant(dialog, list)).empty()) << Narrow(DescribeControls(dialog));
    // The photo's weight 20, the other's 80.
    for (const auto& [id, typed] : {std::pair<int, const wchar_t*>{IDC_TOOL_VALUE, L"20"}, {IDC_OVERLAY_WEIGHT, L"80"}}) {
        HWND weight = FindDescendant(dialog, id);
        ASSERT_TRUE(weight) << Narrow(DescribeControls(dialog));
        ASSERT_TRUE(testsupport::PumpUntil([&] { return TextOf(weight) == L"50"; }, kStepRounds))
            << Narrow(TextOf(weight));
        ASSERT_TRUE(SetTextOf(weight, typed));
    }
    SaveSettledScreenshot(dialog, L"overlay-dialog.png");
    const int row = ShownHistoryRow(mainWindow);
    ASSERT_GE(row, 0) << "the history shows no current step";
    PressButton(dialog, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(dialog); }, kStepRounds)) << "OK did not end the dialog";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return HistoryRowOf(mainWindow) == row + 1; }, kStepRounds))
        << "OK added no step to the history";

    CDibImage mixed;
    ASSERT_TRUE(program.SaveAs("mixed.png", &mixed, &why)) << Narrow(why);
    ASSERT_EQ(DWORD(SolidPhotosRun::kWidth), mixed.GetWidth());
    ASSERT_EQ(DWORD(SolidPhotosRun::kHeight), mixed.GetHeight());

    // One undo with the bottom bar's button: the photo of one colour again, which tells which one it was.
    ASSERT_TRUE(UndoWithButton(mainWindow, &why)) << Narrow(why);
    CDibImage undone;
    ASSERT_TRUE(program.SaveAs("undone.png", &undone, &why)) << Narrow(why);
    const COLORREF photo = ColourAt(undone, 0, 0), other = photo == blue ? amber : blue;
    ASSERT_TRUE(photo == blue || photo == amber) << Show(photo);
    EXPECT_EQ(0, OtherThan(undone, photo)) << "pixels one undo left changed";
    EXPECT_EQ(0, SeeThroughPixels(undone));

    // The other photo's colour shows in every pixel, more than the photo's.
    const COLORREF middle = ColourAt(mixed, SolidPhotosRun::kWidth / 2, SolidPhotosRun::kHeight / 2);
    EXPECT_EQ(0, OtherThan(mixed, middle)) << "the mix is not even";
    EXPECT_TRUE(NearerTheOther(middle, photo, other))
        << Show(middle) << " from the photo " << Show(photo) << " and the other " << Show(other);
    EXPECT_FALSE(Near(middle, other, 3)) << "the photo does not show through";
    CloseConfirmed(program.Run(), mainWindow);
}

}  // namespace
