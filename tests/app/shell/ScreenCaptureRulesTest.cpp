// The screen capture's window list and the part of a window that lies on
// the screen; the collage board's alpha.
#include "app/shell/ScreenCaptureRules.h"

#include <gtest/gtest.h>

namespace {

// Checks which windows are offered for capture, which part of a window can be copied from the
// screen, and how a percentage becomes an alpha value. The window tests build candidates here,
// with defaults that qualify, so a case spells out just what it changes. The id doubles as the
// window handle, which lets a result be compared as plain numbers. The clipping and alpha tests
// are tables of inputs and expected results.
CaptureCandidate Window(int id, BOOL visible = TRUE, BOOL minimised = FALSE, int width = 100, int height = 80,
                        const wchar_t* title = L"窗口")
{
    CaptureCandidate window;
    window.window = UINT_PTR(id);
    window.visible = visible;
    window.minimised = minimised;
    window.clientWidth = width;
    window.clientHeight = height;
    window.title = title;
    return window;
}

TEST(ScreenCaptureRulesTest, ListsOnlyVisibleRestoredTitledWindowsLargerThanFourPixels)
{
    // Windows 2, 3, 4, 5 and 7 each break a single condition. Window 6, at 5 x 5, is the smallest
    // size that passes, because both client sides must exceed four pixels.
    const std::vector<CaptureCandidate> all = {
        Window(1),         Window(2, FALSE), Window(3, TRUE, TRUE), Window(4, TRUE, FALSE, 4, 80),
        Window(5, TRUE, FALSE, 80, 4), Window(6, TRUE, FALSE, 5, 5), Window(7, TRUE, FALSE, 100, 80, L""),
        Window(8),
    };
    std::vector<INT_PTR> listed;
    for (const CaptureCandidate& window : CaptureWindows(all)) listed.push_back(INT_PTR(window.window));
    EXPECT_EQ((std::vector<INT_PTR>{1, 6, 8}), listed);
}

TEST(ScreenCaptureRulesTest, TheLastQualifyingWindowIsListedUpToTheLimit)
{
    // The cases are one window, exactly the limit, and three above it; in the last, the surplus is
    // dropped from the end, so the last listed id is the limit itself.
    struct Case {
        int qualifying;
        size_t listed;
        INT_PTR last;
    } cases[] = {{1, 1, 1}, {kMaxCaptureWindows, kMaxCaptureWindows, kMaxCaptureWindows},
                 {kMaxCaptureWindows + 3, kMaxCaptureWindows, kMaxCaptureWindows}};
    for (const Case& c : cases) {
        std::vector<CaptureCandidate> all;
        for (int i = 1; i <= c.qualifying; ++i) all.push_back(Window(i));
        const std::vector<CaptureCandidate> listed = CaptureWindows(all);
        ASSERT_EQ(c.listed, listed.size()) << c.qualifying;
        EXPECT_EQ(c.last, INT_PTR(listed.back().window)) << c.qualifying;
    }
}

TEST(ScreenCaptureRulesTest, WindowIsClippedToTheScreenAndCopiedFromItsFirstVisiblePixel)
{
    // The source offset is what was cut off at the left or top: a window from -30 to 70 starts
    // copying at x = 30 and keeps 70 of its 100 columns. A cut at the right or bottom only
    // shortens the size: from 600 on a 640-wide screen, 40 columns remain.
    struct Case {
        RECT window;
        BOOL onScreen;
        int sourceX, sourceY, width, height;
    } cases[] = {
        {{10, 20, 110, 70}, TRUE, 0, 0, 100, 50},       // wholly on the screen
        {{-30, 20, 70, 70}, TRUE, 30, 0, 70, 50},       // partly off the left edge
        {{10, -5, 110, 70}, TRUE, 0, 5, 100, 70},       // partly off the top
        {{600, 400, 700, 500}, TRUE, 0, 0, 40, 80},     // past the right and bottom
        {{-200, 10, -10, 60}, FALSE, 0, 0, 0, 0},       // wholly off the left
        {{640, 10, 700, 60}, FALSE, 0, 0, 0, 0},        // starts at the right edge
        {{10, 480, 110, 500}, FALSE, 0, 0, 0, 0},       // below the screen
    };
    for (const Case& c : cases) {
        CaptureArea area;
        ASSERT_EQ(c.onScreen, ClipCaptureArea(c.window, 640, 480, area)) << c.window.left << "," << c.window.top;
        if (!c.onScreen) continue;
        EXPECT_EQ(c.sourceX, area.sourceX) << c.window.left;
        EXPECT_EQ(c.sourceY, area.sourceY) << c.window.top;
        EXPECT_EQ(c.width, area.width) << c.window.left;
        EXPECT_EQ(c.height, area.height) << c.window.top;
    }
}

TEST(ScreenCaptureRulesTest, CollageAlphaScalesThePercentAndClampsIt)
{
    // 50 percent gives 50 * 255 / 100 = 127.5, cut to 127. Percentages outside 0 to 100 take the
    // nearer end.
    const int cases[][2] = {{0, 0}, {50, 127}, {100, 255}, {-20, 0}, {150, 255}};
    for (const auto& c : cases) EXPECT_EQ(c[1], CollageAlpha(c[0])) << c[0];
}

}  // namespace
