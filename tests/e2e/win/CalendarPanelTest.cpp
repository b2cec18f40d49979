// The calendar maker in the real program: "精美日历" from the menu bar page,
// a month chosen in its list, the title box dragged across the photo with
// the mouse, OK drawing the boxes into the photo where they were dragged,
// and one undo restoring the photo exactly. Its screenshot goes beside the
// others.
#include "PanelSteps.h"
#include "QuarterPhoto.h"
#include "Screenshots.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace e2e;

const UINT kCalendarCommand = 33063;
const int kCalendarWindow = 1115, kMonthList = 1700;
const DWORD kCalendarPhotoWidth = 400, kCalendarPhotoHeight = 300;
// The title box: 204 x 20 screen pixels at (15, 40) from the photo's corner.
const int kTitleX = 15, kTitleY = 40, kTitleWidth = 204, kTitleHeight = 20;
const int kDragX = 150;

// The photo's place in the calendar window once it has painted (its grey
// background shows round the photo); empty until then.
RECT PhotoIn(HWND calendar)
{
    const testsupport::Capture shot = SettledCapture(calendar, kStepRounds);
    if (shot.width < 4 || shot.At(1, 1) != 0xCACACA) return RECT{};
    return FindPhoto(shot);
}

TEST(CalendarPanel, TheDraggedTitleIsDrawnWhereItWasAndUndoRestoresThePhoto)
{
    QuarterPhotoRun program(kCalendarPhotoWidth, kCalendarPhotoHeight);
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    const CDibImage& opened = program.Opened();
    HWND mainWindow = program.MainWindow();
    std::wstring why;

    // 精美日历 from the menu bar page: the calendar window shows the photo.
    HWND panel = program.ChoosePanel(kCalendarCommand, &why);
    ASSERT_TRUE(panel) << Narrow(why);
    HWND calendar = FindDescendant(panel, kCalendarWindow), month = FindDescendant(panel, kMonthList);
    ASSERT_TRUE(calendar && month) << Narrow(DescribeControls(panel));
    RECT photo = {};
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            photo = PhotoIn(calendar);
            return photo.right > photo.left;
        },
        kStepRounds));
    const double zoom = double(photo.right - photo.left) / kCalendarPhotoWidth;
    ASSERT_GT(zoom, 0.5);

    // May from the month list.
    SendBounded(month, CB_SETCURSEL, 4);
    SendBounded(panel, WM_COMMAND, MAKEWPARAM(kMonthList, CBN_SELCHANGE), LPARAM(month));

    // The title box dragged kDragX pixels to the right by the mouse.
    const int grabX = photo.left + kTitleX + kTitleWidth / 2, grabY = photo.top + kTitleY + kTitleHeight / 2;
    ::PostMessageW(calendar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grabX, grabY));
    ::PostMessageW(calendar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grabX + kDragX, grabY));
    ::PostMessageW(calendar, WM_LBUTTONUP, 0, MAKELPARAM(grabX + kDragX, grabY));
    ASSERT_NE(SendBounded(calendar, WM_NULL), -1);
    SaveSettledScreenshot(mainWindow, L"calendar-panel.png");

    // OK: the boxes are in the photo.
    ASSERT_TRUE(EndsWithOk(panel, kStepRounds)) << "OK did not end the panel";
    CDibImage saved;
    ASSERT_TRUE(program.SaveAs("calendar.png", &saved, &why)) << Narrow(why);
    ASSERT_EQ(kCalendarPhotoWidth, saved.GetWidth());
    // Where the title lay before the drag (above the grid) the photo is as
    // it was; where it was dragged to, its fill covers the photo.
    const int rowY = int((kTitleY + kTitleHeight / 2) / zoom);
    // A drag past the photo's right edge stops there.
    const int movedLeft = std::min<int>(kTitleX + kDragX, photo.right - photo.left - kTitleWidth);
    const int leftX = int((kTitleX + 20) / zoom), movedX = int((movedLeft + kTitleWidth - 12) / zoom);
    EXPECT_EQ(ColourAt(opened, leftX, rowY), ColourAt(saved, leftX, rowY));
    EXPECT_NE(ColourAt(opened, movedX, rowY), ColourAt(saved, movedX, rowY));
    EXPECT_GT(DifferingPixels(saved, opened), 1000);

    // One undo: the photo exactly as opened.
    EXPECT_TRUE(program.UndoGivesOpenedBack(&why)) << Narrow(why);
}

}  // namespace
