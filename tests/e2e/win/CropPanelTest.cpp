// The free-crop panel in the real program: opened from the menu bar page,
// the top-left quarter's position and size typed, OK leaving only the red
// quarter at half the photo's width and height, and one undo bringing the
// whole photo back. Its screenshot goes beside the others.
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

#include <string>

namespace {

using namespace e2e;

// 自由裁剪 is the ninth entry of the second pop-up of the menu bar page, 基本编辑.
const int kEditMenu = 1, kCropEntry = 8;
const int kXEdit = 1510, kYEdit = 1509, kWidthEdit = 1516, kHeightEdit = 1518;
void PressKey(WORD key)
{
    keybd_event(BYTE(key), 0, 0, 0);
    keybd_event(BYTE(key), 0, KEYEVENTF_KEYUP, 0);
}

// Opens 基本编辑 on the menu bar page and chooses 自由裁剪 with the arrow key
// and Enter. The keys are the keyboard's, taken in turn as a user's are: a
// burst of posted presses this long loses one now and then while the
// highlight passes the sub-menu entries above it.
bool ChooseCrop(const MenuBarDriver& menu, HWND mainWindow, DWORD processId)
{
    HWND page = FindMenuBarPage(mainWindow);
    if (!page || !menu.OpenPopup(page, processId, kEditMenu)) return false;
    for (int i = 0; i <= kCropEntry; ++i) PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    return true;
}

const QuarterLayout kAllRed = {{{Quarter::Red, Quarter::Red}, {Quarter::Red, Quarter::Red}}};

TEST(CropPanel, CropsToTheTypedTopLeftQuarterFromTheMenuAndUndoBringsThePhotoBack)
{
    testsupport::TempDir dir;
    const std::wstring photoPath = Wide(dir.File("quarters.png"));
    ASSERT_TRUE(MakeQuarterPhoto(kPhotoWidth, kPhotoHeight).Save(photoPath.c_str(), kPngType));

    const std::wstring exe = ProgramPath();
    MenuBarDriver menu(exe);
    ASSERT_TRUE(menu.Loaded());
    ProgramRun run(exe, Quoted(photoPath));
    ASSERT_TRUE(run.Started());
    HWND mainWindow = WaitForMainWindow(run.Id(), kStartRounds);
    ASSERT_TRUE(mainWindow);
    const std::vector<HWND> documents = WaitForDocuments(mainWindow, 1, kStepRounds);
    ASSERT_EQ(documents.size(), 1u);
    HWND view = FindView(documents[0]);
    const Seen whole = WaitToSee(view, [](const Seen& seen) { return seen.layout == kUpright; });
    ASSERT_TRUE(whole.layout == kUpright) << whole;
    std::wstring why;

    // 基本编辑 → 自由裁剪: the panel covers the view.
    ASSERT_TRUE(ChooseCrop(menu, mainWindow, run.Id())) << "the menu bar page opened no 基本编辑 pop-up";
    HWND panel = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (panel = ShownPanel(view)) != nullptr; }, kStepRounds))
        << "no panel in the photo window";
    HWND x = FindDescendant(panel, kXEdit), y = FindDescendant(panel, kYEdit);
    HWND width = FindDescendant(panel, kWidthEdit), height = FindDescendant(panel, kHeightEdit);
    ASSERT_TRUE(x && y && width && height) << Narrow(DescribeControls(panel));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return TextOf(width) == L"200"; }, kStepRounds)) << Narrow(TextOf(width));

    // The top-left quarter typed: X 0, Y 0, its width and height.
    const struct {
        HWND edit;
        const wchar_t* text;
    } typed[] = {{x, L"0"}, {y, L"0"}, {width, L"200"}, {height, L"100"}};
    for (const auto& t : typed) {
        ASSERT_TRUE(SetTextOf(t.edit, t.text));
        EXPECT_EQ(TextOf(t.edit), t.text);
    }
    SettledCapture(mainWindow, kStepRounds);
    SaveScreenshot(mainWindow, L"crop-panel.png");

    // OK: only the red quarter, half the photo's width and height.
    PressButton(panel, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel); }, kStepRounds)) << "OK did not end the panel";
    const auto halfRed = [&](const Seen& seen) {
        return seen.layout == kAllRed && seen.HasSize(whole.Width() / 2, whole.Height() / 2);
    };
    const Seen cropped = WaitToSee(view, halfRed);
    EXPECT_TRUE(halfRed(cropped)) << cropped << "; before " << whole;

    // One undo: the photo as before.
    ASSERT_TRUE(menu.Choose(mainWindow, run.Id(), ID_EDIT_UNDO_STEP, &why)) << Narrow(why);
    ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    const auto asBefore = [&](const Seen& seen) {
        return seen.layout == kUpright && seen.HasSize(whole.Width(), whole.Height());
    };
    const Seen undone = WaitToSee(view, asBefore);
    EXPECT_TRUE(asBefore(undone)) << undone << "; before " << whole;
}

}  // namespace
