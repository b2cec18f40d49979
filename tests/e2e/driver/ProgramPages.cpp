#include "ProgramPages.h"

#include "ProgramWindows.h"
#include "ScreenCapture.h"
#include "res/resource.h"

#include <cstdint>

namespace e2e {

namespace {

const int kHistoryList = 1534;
const int kHistoryRowHeight = 16;
// The current row's fill, as the list paints it.
const uint32_t kCurrentRow = 0x418EDA;
// In a browser's client: the middle of the first group's first cell once
// the group is open; the cells of a row lie this far apart.
const POINT kFirstCellMiddle = {41, 58};
const int kCellPitch = 80;

}  // namespace

HWND FindHistoryList(HWND mainWindow)
{
    HWND panel = FindShownDescendant(mainWindow, IDC_INFOBAR_HISTORY, L"Button");
    return panel ? FindShownDescendant(panel, kHistoryList, L"Button") : nullptr;
}

int CurrentHistoryRow(HWND historyList)
{
    const testsupport::Capture list = CaptureVisibleClient(historyList);
    for (int y = 0; y < list.height; ++y)
        if (list.At(2, y) == kCurrentRow) return y / kHistoryRowHeight;
    return -1;
}

void ClickFirstRowCell(HWND browser, int column)
{
    const LPARAM at = MAKELPARAM(kFirstCellMiddle.x + column * kCellPitch, kFirstCellMiddle.y);
    PostMessageW(browser, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(browser, WM_LBUTTONUP, 0, at);
}

}  // namespace e2e
