// The before/after panels in the real program: each opened from its menu
// on the menu bar page shows the before/after view with its own controls,
// and its Cancel or close button ends it. The comparison's screenshot goes
// beside the others.
#include "PanelSteps.h"
#include "QuarterPhoto.h"
#include "Screenshots.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace e2e;

const int kBeforeAfterView = 1115;

TEST(BeforeAfterPanels, EachOpensFromItsMenuWithTheViewAndCloses)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    MenuBarDriver& menu = program.Menu();
    HWND mainWindow = program.MainWindow(), view = program.View();
    std::wstring why;
    // The photo window fills the work area, so the panels show at a useful size.
    HWND photoFrame = GetParent(view);
    ASSERT_NE(SendBounded(GetParent(photoFrame), WM_MDIMAXIMIZE, WPARAM(photoFrame), 0), -1) << "the program hangs";

    const struct Case {
        const char* name;
        UINT command;
        int ownControl;  // a control only this panel has
        const wchar_t* screenshot;
    } cases[] = {
        {"原图/效果图对比", 32986, 1336, L"comparison-panel.png"},
        {"白平衡校正", 32939, 1484, nullptr},
        {"我的色彩", 33029, 1257, nullptr},
        {"替换颜色", 33028, 1531, nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(menu.Choose(mainWindow, program.Id(), c.command, &why)) << c.name << ": " << Narrow(why);
        HWND panel = nullptr;
        ASSERT_TRUE(testsupport::PumpUntil([&] { return (panel = ShownPanel(view)) != nullptr; }, kStepRounds))
            << c.name << ": no panel in the photo window";
        EXPECT_TRUE(FindDescendant(panel, kBeforeAfterView)) << c.name << ": " << Narrow(DescribeControls(panel));
        EXPECT_TRUE(FindDescendant(panel, c.ownControl)) << c.name << ": " << Narrow(DescribeControls(panel));
        if (c.screenshot) {
            SettledCapture(mainWindow, kStepRounds);
            SaveScreenshot(mainWindow, c.screenshot);
        }
        PressButton(panel, IDCANCEL);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel); }, kStepRounds))
            << c.name << ": Cancel did not end the panel";
    }
}

}  // namespace
