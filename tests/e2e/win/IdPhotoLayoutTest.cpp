// The ID-photo layout in the running program: chosen from the menu bar
// page with a landscape photo open, style 0 and OK open a new 5 x 3.5 inch
// sheet whose eight copies, turned to portrait, sit where the cutter
// expects them between grey cut lines; the photo's own window is unchanged.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "QuarterPhoto.h"
#include "Screenshots.h"
#include "TestFiles.h"
#include "document/win/DemoDocCommandIds.h"
#include "framework/Afx.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace e2e;

const int kSheetWindow = 1671;

// The sheet's copies in sheet pixels (style 0 at 300 dpi) and its cut lines.
const int kCopyColumns[][2] = {{40, 335}, {415, 710}, {790, 1085}, {1165, 1460}};
const int kCopyRows[][2] = {{56, 469}, {581, 994}};
const int kCutX[] = {375, 750, 1125};
const int kCutY = 525;

// A landscape photo turned a quarter anticlockwise for portrait cells.
const QuarterLayout kTurnedLeft = {{{Quarter::Green, Quarter::Yellow}, {Quarter::Red, Quarter::Blue}}};

bool White(uint32_t rgb) { return (rgb & 0xFFFFFF) == 0xFFFFFF; }

// Grey and darker than the white around it, as a scaled-down cut line shows.
bool CutGrey(uint32_t rgb)
{
    const int r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    return std::max({r, g, b}) - std::min({r, g, b}) < 12 && r < 0xF4 && r > 0x90;
}

// Sheet coordinates on the screen, from where the copies were found.
struct SheetOnScreen {
    RECT copies;  // the copies' extent on the screen
    double scale;
    int X(int x) const { return copies.left + int((x - 40) * scale + 0.5); }
    int Y(int y) const { return copies.top + int((y - 56) * scale + 0.5); }
};

TEST(IdPhotoLayout, StyleZeroOpensASheetWithTurnedCopiesBetweenCutLines)
{
    testsupport::TempDir dir;
    const std::wstring exe = ProgramPath(), photo = LPCWSTR(CString::FromUtf8(dir.File("idphoto.jpg")));
    MenuBarDriver menu(exe);
    ASSERT_TRUE(menu.Loaded());
    CDibImage picture = MakeQuarterPhoto(400, 200);
    picture.SetJpegQuality(95);
    ASSERT_TRUE(picture.Save(photo.c_str(), 3));

    ProgramRun run(exe, Quoted(photo));
    ASSERT_TRUE(run.Started());
    HWND mainWindow = WaitForMainWindow(run.Id(), kStartRounds);
    ASSERT_TRUE(mainWindow);
    const std::vector<HWND> documents = WaitForDocuments(mainWindow, 1, kStepRounds);
    ASSERT_EQ(documents.size(), 1u);
    HWND photoView = FindView(documents[0]);
    ASSERT_TRUE(photoView);
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            const testsupport::Capture shot = CaptureVisibleClient(photoView);
            return ReadLayout(shot, FindPhoto(shot)) == kUpright;
        },
        kStepRounds));
    const testsupport::Capture photoBefore = SettledCapture(photoView, kStepRounds);

    // 基本编辑 > 创意合成 > 证件排版 on the menu bar page.
    std::wstring why;
    ASSERT_TRUE(menu.Choose(mainWindow, run.Id(), ID_TOOL_DOCUMENT_LAYOUT, &why))
        << Narrow(why);
    HWND dialog = nullptr, sheet = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            dialog = FindDialog(run.Id());
            sheet = dialog ? FindDescendant(dialog, kSheetWindow) : nullptr;
            return sheet && IsWindowVisible(sheet);
        },
        kStepRounds))
        << "the ID-photo layout dialog did not open; the program shows:\n"
        << Narrow(DescribeTopLevelWindows(run.Id()));
    // The preview shows the turned copies before OK.
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            const testsupport::Capture shot = CaptureVisibleClient(sheet);
            const RECT copies = FindPhoto(shot);
            if (copies.right - copies.left < 100) return false;
            const RECT first = {copies.left, copies.top, copies.left + (copies.right - copies.left) * 295 / 1420,
                                copies.top + (copies.bottom - copies.top) * 413 / 938};
            return ReadLayout(shot, first) == kTurnedLeft;
        },
        kStepRounds))
        << "the preview does not show the turned photo";
    SettledCapture(sheet, kStepRounds);
    SaveScreenshot(dialog, L"id-photo-layout.png");

    PressButton(dialog, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, kStepRounds))
        << "OK did not close the dialog";
    const std::vector<HWND> both = WaitForDocuments(mainWindow, 2, kStepRounds);
    ASSERT_EQ(both.size(), 2u) << "no new document";
    HWND sheetWindow = both[0] == documents[0] ? both[1] : both[0];
    HWND sheetView = FindView(sheetWindow);
    ASSERT_TRUE(sheetView);

    // The copies' extent gives the view's scale; a 1500 x 1050 sheet has
    // them 1420 x 938 sheet pixels across. Until the new window has painted,
    // the photo's window shows through.
    testsupport::Capture shot;
    SheetOnScreen onScreen = {};
    double scaleY = 0;
    const bool shown = testsupport::PumpUntil(
        [&] {
            shot = SettledCapture(sheetView, kStepRounds);
            onScreen.copies = FindPhoto(shot);
            onScreen.scale = double(onScreen.copies.right - onScreen.copies.left) / 1420;
            scaleY = double(onScreen.copies.bottom - onScreen.copies.top) / 938;
            return onScreen.copies.right - onScreen.copies.left > 200 && std::abs(onScreen.scale - scaleY) < 0.01;
        },
        kStepRounds);
    ASSERT_TRUE(shown) << "the copies do not have the sheet's proportions: " << onScreen.scale << " across, " << scaleY
                       << " down";
    for (const auto& row : kCopyRows)
        for (const auto& column : kCopyColumns) {
            const RECT copy = {onScreen.X(column[0]), onScreen.Y(row[0]), onScreen.X(column[1]), onScreen.Y(row[1])};
            EXPECT_TRUE(ReadLayout(shot, copy) == kTurnedLeft) << "copy at x " << column[0] << ", y " << row[0];
        }
    // Between the copies: white margins with the grey line in the middle.
    const auto lineNear = [&](int x, int y, bool vertical) {
        for (int d = -2; d <= 2; ++d)
            if (CutGrey(shot.At(vertical ? x + d : x, vertical ? y : y + d))) return true;
        return false;
    };
    for (int x : kCutX) {
        EXPECT_TRUE(lineNear(onScreen.X(x), onScreen.Y(262), true)) << "no cut line at x " << x;
        EXPECT_TRUE(White(shot.At(onScreen.X(x - 20), onScreen.Y(262)))) << "margin left of x " << x;
    }
    for (int x : {200, 560, 940, 1310}) {
        EXPECT_TRUE(lineNear(onScreen.X(x), onScreen.Y(kCutY), false)) << "no cut line at y 525 below x " << x;
        EXPECT_TRUE(White(shot.At(onScreen.X(x), onScreen.Y(kCutY - 30)))) << "margin above y 525 at x " << x;
    }

    // The photo's own window shows it as it was.
    ShowWindow(documents[0], SW_SHOWNORMAL);
    PostMessageW(GetParent(documents[0]), WM_MDIACTIVATE, WPARAM(documents[0]), 0);
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] {
            const testsupport::Capture now = CaptureVisibleClient(photoView);
            return ReadLayout(now, FindPhoto(now)) == kUpright && FindPhoto(now).right - FindPhoto(now).left ==
                                                                       FindPhoto(photoBefore).right - FindPhoto(photoBefore).left;
        },
        kStepRounds))
        << "the photo's window changed";

    // The sheet is in no file: closing asks about it.
    CloseConfirmed(run, mainWindow);
}

}  // namespace
