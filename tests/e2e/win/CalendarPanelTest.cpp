// The calendar maker in the real program: "精美日历" from the menu bar page,
// a month chosen in its list, the title box dragged across the photo with
// the mouse, OK drawing the boxes into the photo where they were dragged,
// and one undo restoring the photo exactly. Its screenshot goes beside the
// others.
#include "PanelSteps.h"
#include "QuarterPhoto.h"
#include "Screenshots.h"
#include "TestFiles.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace e2e;

const UINT kCalendarCommand = 33063;
const int kCalendarWindow = 1115, kMonthList = 1700;
const DWORD kPhotoWidth = 400, kPhotoHeight = 300;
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

// A photo pixel at (x, y) from its top (rows are stored bottom up).
RGBQUAD PixelAt(const CDibImage& photo, int x, int y) { return photo.GetPixelColor(x, LONG(photo.GetHeight()) - 1 - y); }
bool Same(RGBQUAD a, RGBQUAD b) { return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue; }

TEST(CalendarPanel, TheDraggedTitleIsDrawnWhereItWasAndUndoRestoresThePhoto)
{
    testsupport::TempDir dir;
    const std::wstring photoPath = Wide(dir.File("quarters.png"));
    const CDibImage opened = WriteQuarterPhoto(photoPath, kPhotoWidth, kPhotoHeight);
    ASSERT_TRUE(opened.IsValid());

    const std::wstring exe = ProgramPath();
    MenuBarDriver menu(exe);
    ASSERT_TRUE(menu.Loaded());
    ProgramRun run(exe, Quoted(photoPath));
    ASSERT_TRUE(run.Started());
    const PhotoWindows windows = WaitForPhotoWindows(run.Id(), kStartRounds, kStepRounds);
    HWND mainWindow = windows.mainWindow, view = windows.view;
    ASSERT_TRUE(mainWindow && view);
    std::wstring why;

    // 精美日历 from the menu bar page: the calendar window shows the photo.
    ASSERT_TRUE(menu.Choose(mainWindow, run.Id(), kCalendarCommand, &why)) << Narrow(why);
    HWND panel = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (panel = ShownPanel(view)) != nullptr; }, kStepRounds))
        << "no panel in the photo window";
    HWND calendar = FindDescendant(panel, kCalendarWindow), month = FindDescendant(panel, kMonthList);
    ASSERT_TRUE(calendar && month) << Narrow(DescribeControls(panel));
    RECT photo = {};
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (photo = PhotoIn(calendar)).right > photo.left; }, kStepRounds));
    const double zoom = double(photo.right - photo.left) / kPhotoWidth;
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
    PressButton(panel, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel); }, kStepRounds)) << "OK did not end the panel";
    CDibImage saved;
    ASSERT_TRUE(SaveAsPng(menu, mainWindow, run.Id(), Wide(dir.File("calendar.png")), &saved, &why, kStepRounds))
        << Narrow(why);
    ASSERT_EQ(kPhotoWidth, saved.GetWidth());
    // Where the title lay before the drag (above the grid) the photo is as
    // it was; where it was dragged to, its fill covers the photo.
    const int rowY = int((kTitleY + kTitleHeight / 2) / zoom);
    // A drag past the photo's right edge stops there.
    const int movedLeft = std::min<int>(kTitleX + kDragX, photo.right - photo.left - kTitleWidth);
    const int leftX = int((kTitleX + 20) / zoom), movedX = int((movedLeft + kTitleWidth - 12) / zoom);
    EXPECT_TRUE(Same(PixelAt(opened, leftX, rowY), PixelAt(saved, leftX, rowY)));
    EXPECT_FALSE(Same(PixelAt(opened, movedX, rowY), PixelAt(saved, movedX, rowY)));
    EXPECT_GT(DifferingPixels(saved, opened), 1000);

    // One undo: the photo exactly as opened.
    ASSERT_TRUE(menu.Choose(mainWindow, run.Id(), ID_EDIT_UNDO_STEP, &why)) << Narrow(why);
    ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    CDibImage undone;
    ASSERT_TRUE(SaveAsPng(menu, mainWindow, run.Id(), Wide(dir.File("undone.png")), &undone, &why, kStepRounds))
        << Narrow(why);
    EXPECT_EQ(0, DifferingPixels(undone, opened));
}

}  // namespace
