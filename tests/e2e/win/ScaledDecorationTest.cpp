// A decoration turned and enlarged by its handles with the real pointer over
// a GIF with a transparent index, near the photo's top-left corner and over
// its see-through block, shows on the screen what 融合所有图层 (Shift+Alt+M)
// commits: the view drew such a layer by nearest pixels where the merge
// resamples it, and thousands of its pixels changed by up to half the scale
// when merged.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

using namespace e2e;

constexpr DWORD kGifWidth = 300, kGifHeight = 200;
constexpr int kGifDecorationBrowser = 1644;
constexpr DWORD kGifType = 2;
// The see-through block: the transparent index, under the decoration.
constexpr BYTE kSeeThroughIndex = 4;
constexpr RECT kSeeThroughBlock = {20, 20, 60, 50};

// The quarter photo's four colours in a palette, and a fifth entry, magenta,
// that is the transparent index.
bool WriteQuarterGif(const std::wstring& path)
{
    CDibImage gif(kGifWidth, kGifHeight, 8);
    const COLORREF colours[] = {RGB(220, 20, 20), RGB(20, 220, 20), RGB(20, 20, 220), RGB(220, 220, 20),
                                RGB(255, 0, 255)};
    for (BYTE i = 0; i < 5; i++)
        gif.SetPaletteColor(i, GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]));
    for (LONG y = 0; y < LONG(kGifHeight); y++)
        for (LONG x = 0; x < LONG(kGifWidth); x++) {
            const LONG top = LONG(kGifHeight) - 1 - y;
            const POINT p = {x, top};
            const BYTE quarter = BYTE((top >= LONG(kGifHeight) / 2 ? 2 : 0) + (x >= LONG(kGifWidth) / 2 ? 1 : 0));
            gif.SetPixelIndex(x, y, ::PtInRect(&kSeeThroughBlock, p) ? kSeeThroughIndex : quarter);
        }
    gif.SetTransIndex(kSeeThroughIndex);
    return gif.Save(path.c_str(), kGifType);
}

// The largest difference of a channel between two captures inside `photo`,
// and how many pixels differ at all.
struct CaptureDifference {
    int largest = 0;
    int pixels = 0;
};

CaptureDifference DifferenceInside(const testsupport::Capture& a, const testsupport::Capture& b, const RECT& photo)
{
    CaptureDifference d;
    for (int y = photo.top; y < photo.bottom; y++)
        for (int x = photo.left; x < photo.right; x++) {
            int most = 0;
            for (int shift : {0, 8, 16})
                most = std::max(most, std::abs(int(a.At(x, y) >> shift & 0xFF) - int(b.At(x, y) >> shift & 0xFF)));
            d.largest = std::max(d.largest, most);
            d.pixels += most > 0;
        }
    return d;
}

TEST(ScaledDecoration, ATurnedAndEnlargedDecorationShowsWhatTheMergeCommits)
{
    testsupport::TempDir dir;
    const std::wstring gif = Wide(dir.File("see-through.gif"));
    ASSERT_TRUE(WriteQuarterGif(gif));
    const std::wstring exe = ProgramPath();
    MenuBarDriver menu(exe);
    ASSERT_TRUE(menu.Loaded()) << "no document menu in " << Narrow(exe);
    ProgramRun run(exe, Quoted(gif));
    ASSERT_TRUE(run.Started());
    const PhotoWindows windows = WaitForUprightPhoto(run.Id(), kStartRounds, kStepRounds);
    ASSERT_TRUE(windows.view) << "the GIF did not show upright";
    HWND mainWindow = windows.mainWindow, view = windows.view;
    // The photo window fills the work area: room around the photo for the
    // handles of a decoration at its corner.
    HWND photoFrame = GetParent(view);
    ASSERT_NE(SendBounded(GetParent(photoFrame), WM_MDIMAXIMIZE, WPARAM(photoFrame), 0), -1) << "the program hangs";
    testsupport::Capture photoAlone;
    RECT photo = {};
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            photoAlone = SettledCapture(view, kStepRounds);
            photo = FindPhoto(photoAlone);
            return photo.top > 60 && photo.right - photo.left == LONG(kGifWidth);
        },
        kStepRounds))
        << "the GIF is not shown at 100 % with room above it";
    const auto onScreen = [&](POINT p) { return ScreenPointOf(view, POINT{photo.left + p.x, photo.top + p.y}); };

    // The first decoration: 80 x 80 at the photo's top-left corner, chosen.
    std::wstring why;
    int row = ShownHistoryRow(mainWindow);
    ASSERT_TRUE(menu.Choose(mainWindow, run.Id(), ID_COMPOSE_DECORATIONS, &why)) << Narrow(why);
    HWND browser = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return (browser = FindShownDescendant(mainWindow, kGifDecorationBrowser, L"Button")) != nullptr; },
        kStepRounds))
        << "the decorations page did not show";
    ChooseFirstMaterial(mainWindow, browser);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return HistoryRowOf(mainWindow) == row + 1; }, kStepRounds))
        << "no decoration was added";

    // Its frame lies 6 pixels around it: the turn handle 36 pixels above the
    // frame's top middle turns it about its middle by 30 degrees, to a box
    // 110 pixels wide; then its bottom-right handle enlarges it by about 1.6
    // across and 1.3 down from its top-left corner.
    const struct {
        const char* name;
        POINT from, to;
    } drags[] = {
        {"the turn handle", {40, -42}, {81, -31}},
        {"the bottom-right handle", {101, 101}, {171, 141}},
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.name);
        WaitUntilSettled(mainWindow);
        row = HistoryRowOf(mainWindow);
        ASSERT_TRUE(Drag(onScreen(drag.from), onScreen(drag.to), 12));
        ASSERT_TRUE(testsupport::PumpUntil([&] { return HistoryRowOf(mainWindow) == row + 1; }, kStepRounds))
            << "the drag did not transform the decoration";
    }

    // A click on the photo far from the decoration puts its frame away.
    row = HistoryRowOf(mainWindow);
    ASSERT_TRUE(ClickOn(onScreen(POINT{285, 185})));
    WaitUntilSettled(mainWindow);
    ASSERT_EQ(HistoryRowOf(mainWindow), row) << "the click changed the photo";
    const testsupport::Capture shown = SettledCapture(view, kStepRounds);
    ASSERT_GT(DifferenceInside(photoAlone, shown, photo).pixels, 8000) << "no enlarged decoration on the photo";
    SaveScreenshot(mainWindow, L"scaled-decoration.png");

    TypeChord({VK_SHIFT, VK_MENU, 'M'});
    ASSERT_TRUE(testsupport::PumpUntil([&] { return HistoryRowOf(mainWindow) == row + 1; }, kStepRounds))
        << "Shift+Alt+M did not merge";
    WaitUntilSettled(mainWindow);
    const testsupport::Capture merged = SettledCapture(view, kStepRounds);
    const CaptureDifference d = DifferenceInside(shown, merged, photo);
    EXPECT_EQ(d.largest, 0) << d.pixels << " pixels changed when merged";
    CloseConfirmed(run, mainWindow);
}

}  // namespace
