#include "DarkroomSteps.h"

#include "ProgramSteps.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "imagectrls/IconGridLayout.h"
#include "win/TestWindow.h"

#include <algorithm>

namespace e2e {

namespace {

const int kDarkroomTab = 1349, kGrid = 1133;
const uint32_t kGridGround = 0xF3F3F3;

}  // namespace

HWND ShowDarkroomGrid(HWND mainWindow, int rounds)
{
    HWND tab = FindShownDescendant(mainWindow, kDarkroomTab);
    if (!tab) return nullptr;
    ClickButton(tab);
    HWND grid = nullptr;
    if (!testsupport::PumpUntil([&] { return (grid = FindShownDescendant(mainWindow, kGrid, L"Button")) != nullptr; },
                                rounds))
        return nullptr;
    // The grid scrolls once it has laid itself out in its first paint: its
    // first icon shows.
    RECT client;
    GetClientRect(grid, &client);
    IconGridLayout layout;
    layout.Lay(client.right, client.bottom, kDarkroomItems);
    const POINT first = layout.Cell(0).CenterPoint();
    const bool shown = testsupport::PumpUntil(
        [&] {
            const testsupport::Capture shot = CaptureVisibleClient(grid);
            return first.x < shot.width && first.y < shot.height &&
                   ColourDistance(shot.At(first.x, first.y), kGridGround) > 60;
        },
        rounds);
    return shown ? grid : nullptr;
}

bool ClickGridIcon(HWND grid, int index, int items)
{
    RECT client;
    if (!GetClientRect(grid, &client) || client.right <= 0) return false;
    IconGridLayout layout;
    layout.Lay(client.right, client.bottom, items);
    const CPoint centre = layout.Cell(index).CenterPoint();
    // The scroll bar's thumb dragged to show the icon in the middle: a
    // position inside the grid's range is taken as it is, whatever the grid
    // had scrolled to before (its position cannot be read from here).
    const int scrolled = std::clamp(int(centre.y - client.bottom / 2), 0,
                                    std::max(0, layout.contentHeight - int(client.bottom)));
    if (SendBounded(grid, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, scrolled)) == -1) return false;
    const POINT at = {centre.x, centre.y - scrolled};
    PostMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(grid, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    return true;
}

}  // namespace e2e
