// The panels' control strips in the real program, opened over a photo
// window maximized first (the photo then covers the whole view): the strip
// below each panel's picture holds no pixel of the photo, only the strip
// and its controls (a hue strip's own ribbon is not the photo). Two of them
// go beside the other screenshots. And a panel opened from the left bar,
// the pointer left on the bar's button, shows its buttons under the title
// without a hover.
#include "PanelSteps.h"
#include "QuarterPhoto.h"
#include "driver/RealInput.h"
#include "Screenshots.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

namespace {

using namespace e2e;

const int kPicture = 1115;
// Large enough to cover the maximized view.
const DWORD kLargeWidth = 1600, kLargeHeight = 1200;

// Whether a screen pixel (0xRRGGBB) shows the photo. The photo's channels
// stay inside 10..230, scaled or not; a hue strip's ribbon, which holds the
// quarters' hues too, is of pure hues: a channel full or empty.
bool ShowsThePhoto(uint32_t rgb)
{
    const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    return ClassifyPixel(rgb) != Quarter::None && high < 245 && low > 5;
}

// The photo's pixels in the strip below the panel's picture.
int PhotoPixelsInStrip(HWND panel)
{
    HWND picture = FindDescendant(panel, kPicture);
    if (!picture) return -1;
    // The picture's place once the panel has settled: a panel just made
    // may still stand at its template's size.
    const testsupport::Capture shot = SettledCapture(panel, kStepRounds);
    RECT below;
    GetWindowRect(picture, &below);
    MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&below), 2);
    int count = 0;
    for (int y = below.bottom; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) count += ShowsThePhoto(shot.At(x, y));
    return count;
}

// The shown child of a panel with a text; null when none.
HWND ShownChildWithText(HWND panel, const std::wstring& text)
{
    struct Search {
        const std::wstring& text;
        HWND found;
    } search{text, nullptr};
    EnumChildWindows(
        panel,
        [](HWND wnd, LPARAM param) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(param);
            if (!IsWindowVisible(wnd) || TextOf(wnd) != s.text) return TRUE;
            s.found = wnd;
            return FALSE;
        },
        LPARAM(&search));
    return search.found;
}

// The pixels of a control's place in a capture of its panel that stand
// clearly apart from the place's commonest colour: the ink of its text and
// the edges of its face; none where the control is not drawn.
int InkOf(const testsupport::Capture& shot, HWND panel, HWND control)
{
    RECT r = {};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&r), 2);
    r.left = std::max<LONG>(r.left, 0), r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, shot.width), r.bottom = std::min<LONG>(r.bottom, shot.height);
    std::map<uint32_t, int> counts;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) ++counts[shot.At(x, y)];
    if (counts.empty()) return 0;
    const uint32_t common = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                return a.second < b.second;
                            })->first;
    int ink = 0;
    for (const auto& c : counts) ink += ColourDistance(c.first, common) > 60 ? c.second : 0;
    return ink;
}

TEST(PanelStrip, APanelFromTheLeftBarShowsItsButtonsWithThePointerLeftOnTheBar)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    HWND mainWindow = program.MainWindow(), view = program.View();
    const int kHueButton = 1181;  // 色相/饱和度 on the left bar
    HWND hue = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return (hue = FindShownDescendant(mainWindow, kHueButton)) != nullptr; }, kStepRounds))
        << "no 色相/饱和度 on the left bar";
    ASSERT_TRUE(ClickOn(MiddleOf(hue)));
    HWND panel = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (panel = ShownPanel(view)) != nullptr; }, kStepRounds))
        << "the left bar's 色相/饱和度 showed no panel";
    const testsupport::Capture shot = SettledCapture(panel, kStepRounds);
    SaveScreenshot(mainWindow, L"hue-panel-from-left-bar.png");
    // Its strip holds 确定 and 取消 under the title (it has no 默认).
    for (const wchar_t* text : {L"确定", L"取消"}) {
        HWND button = ShownChildWithText(panel, text);
        ASSERT_TRUE(button) << Narrow(text) << " is not on the panel:\n" << Narrow(DescribeControls(panel));
        // A drawn button shows at least its text's strokes.
        EXPECT_GT(InkOf(shot, panel, button), 20) << Narrow(text) << " is not drawn";
    }
    PressButton(panel, IDCANCEL);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel); }, kStepRounds)) << "Cancel did not end the panel";
}

TEST(PanelStrip, NoPanelStripShowsThePhotoOfAMaximizedWindowUnderIt)
{
    QuarterPhotoRun program(kLargeWidth, kLargeHeight);
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    MenuBarDriver& menu = program.Menu();
    HWND mainWindow = program.MainWindow(), view = program.View();
    HWND photoFrame = GetParent(view);
    SendMessageW(GetParent(photoFrame), WM_MDIMAXIMIZE, WPARAM(photoFrame), 0);
    // The photo fills the maximized view before any panel opens.
    RECT view0 = {};
    GetClientRect(view, &view0);
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            const RECT photo = FindPhoto(SettledCapture(view, kStepRounds));
            return photo.bottom - photo.top >= view0.bottom * 3 / 4;
        },
        kStepRounds))
        << "the photo does not fill the maximized view";
    std::wstring why;

    const struct Case {
        const char* name;
        UINT command;
        const wchar_t* screenshot;
    } cases[] = {
        {"色相/饱和度", 32962, L"panel-over-maximized-photo.png"},
        {"亮度/对比度", 32961, nullptr},
        {"RGB色彩调整", 32804, nullptr},
        {"LOMO风格", 32950, L"lomo-over-maximized-photo.png"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(menu.Choose(mainWindow, program.Id(), c.command, &why)) << c.name << ": " << Narrow(why);
        HWND panel = nullptr;
        ASSERT_TRUE(testsupport::PumpUntil([&] { return (panel = ShownPanel(view)) != nullptr; }, kStepRounds))
            << c.name << ": no panel in the photo window";
        EXPECT_EQ(0, PhotoPixelsInStrip(panel)) << c.name << ": photo pixels in the strip";
        if (c.screenshot) SaveScreenshot(mainWindow, c.screenshot);
        PressButton(panel, IDCANCEL);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel); }, kStepRounds))
            << c.name << ": Cancel did not end the panel";
    }
}

}  // namespace
