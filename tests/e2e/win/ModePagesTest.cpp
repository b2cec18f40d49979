// The left bar's command pages in the running program: each mode tab shows
// its page; a column button runs its command on the photo as one undo step;
// an icon of the darkroom grid applies its effect; the selection-tool
// pop-up fades in and its rectangle tool selects. Screenshots: mode-pages.png,
// darkroom-page.png.
#include "DarkroomSteps.h"
#include "ProgramSteps.h"
#include "Screenshots.h"
#include "TestFiles.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace e2e;

// The mean colours of the middles of the photo's four quarters.
std::vector<uint32_t> QuarterColours(HWND view, const RECT& photo)
{
    const testsupport::Capture shot = CaptureVisibleClient(view);
    const int w = photo.right - photo.left, h = photo.bottom - photo.top;
    std::vector<uint32_t> colours;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            const int x = photo.left + w / 4 + column * w / 2, y = photo.top + h / 4 + row * h / 2;
            colours.push_back(MeanColour(shot, x - 5, y - 5, x + 5, y + 5));
        }
    return colours;
}

// Whether each colour is the negative of the one before.
bool Negatives(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after)
{
    for (size_t i = 0; i < before.size(); ++i)
        if (ColourDistance(0xFFFFFF - before[i], after[i]) > 30) return false;
    return true;
}

TEST(ModePages, EachTabShowsItsPageWhoseButtonsAndIconsRunTheirCommands)
{
    const std::wstring exe = ProgramPath();
    testsupport::TempDir dir;
    const std::wstring photo = Wide(dir.File("modes.jpg"));
    ASSERT_TRUE(WritePhoto(photo));
    MenuBarDriver menu(exe);
    ASSERT_TRUE(menu.Loaded());
    ProgramRun run(exe, Quoted(photo));
    ASSERT_TRUE(run.Started());
    HWND mainWindow = WaitForMainWindow(run.Id(), kStartRounds);
    ASSERT_TRUE(mainWindow);
    const std::vector<HWND> documents = WaitForDocuments(mainWindow, 1, kStepRounds);
    ASSERT_EQ(documents.size(), 1u);
    HWND view = FindView(documents[0]);
    Seen seen = WaitToSee(view, [](const Seen& s) { return s.HasSize(1.0) && s.layout == kUpright; });
    ASSERT_EQ(seen.layout, kUpright) << seen;

    // Each tab, and a control of its page by id and text; the darkroom's
    // grid has no text.
    const struct {
        int tab;
        int control;
        const wchar_t* text;
    } tabs[] = {
        {1143, 1130, L"光比校正"},      {1286, 1148, L"高级除雾/除灰霾"}, {1337, 32905, L"创意相框/贴纸照"},
        {1349, 1133, nullptr},          {1124, 1129, L"调整相片大小"},
    };
    for (const auto& t : tabs) {
        HWND tab = FindShownDescendant(mainWindow, t.tab);
        ASSERT_TRUE(tab) << t.tab;
        ClickButton(tab);
        EXPECT_TRUE(testsupport::PumpUntil(
            [&] {
                HWND control = FindShownDescendant(mainWindow, t.control, L"Button");
                return control && (!t.text || TextOf(control) == t.text);
            },
            kStepRounds))
            << "tab " << t.tab << " did not show its page";
    }

    // "水平镜像" in the first column mirrors the photo, as one undo step.
    HWND mirror = FindShownDescendant(mainWindow, 1223, L"Button");
    ASSERT_TRUE(mirror);
    ClickButton(mirror);
    const QuarterLayout kMirrored = {{{Quarter::Green, Quarter::Red}, {Quarter::Yellow, Quarter::Blue}}};
    seen = WaitToSee(view, [&](const Seen& s) { return s.layout == kMirrored; });
    EXPECT_EQ(seen.layout, kMirrored) << "mirror: " << seen;
    std::wstring why;
    EXPECT_TRUE(menu.Choose(mainWindow, run.Id(), ID_EDIT_UNDO_STEP, &why)) << Narrow(why);
    seen = WaitToSee(view, [](const Seen& s) { return s.layout == kUpright; });
    EXPECT_EQ(seen.layout, kUpright) << "undone: " << seen;

    // "底片效果" in the darkroom's grid turns the photo into its negative.
    HWND grid = ShowDarkroomGrid(mainWindow, kStepRounds);
    ASSERT_TRUE(grid) << "the darkroom grid shows no icons";
    SaveScreenshot(mainWindow, L"darkroom-page.png");
    const std::vector<uint32_t> before = QuarterColours(view, seen.photo);
    ASSERT_TRUE(ClickGridIcon(grid, kDarkroomNegative, kDarkroomItems));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return Negatives(before, QuarterColours(view, seen.photo)); }, kStepRounds))
        << "the photo did not turn into its negative";

    // Back on the first tab, "选区/套索工具" unfolds the pop-up; once faded
    // in, its rectangle tool selects.
    ClickButton(FindShownDescendant(mainWindow, 1124));
    HWND lariat = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (lariat = FindShownDescendant(mainWindow, 1712, L"Button")) != nullptr; },
                                       kStepRounds));
    ClickButton(lariat);
    HWND rectangle = nullptr;
    EXPECT_TRUE(testsupport::PumpUntil([&] { return (rectangle = FindShownDescendant(mainWindow, 1714)) != nullptr; },
                                       kStepRounds))
        << "the selection tools did not appear";
    ASSERT_TRUE(rectangle);
    SaveScreenshot(mainWindow, L"mode-pages.png");
    ClickButton(rectangle);
    const POINT from = {seen.photo.left + 20, seen.photo.top + 20};
    EXPECT_TRUE(DrawsMarchingAnts(view, from, {from.x + 100, from.y + 50})) << "no marching ants";
    CloseConfirmed(run, mainWindow);
}

}  // namespace
