// What the program's pages show and take, read and clicked from outside:
// the information page's history with its current row, and the first row
// of a material page's browser.
#pragma once

#include <windows.h>

namespace e2e {

// The information page's history list, and the row it paints as current
// (0 the oldest): -1 while there is none to see.
HWND FindHistoryList(HWND mainWindow);
int CurrentHistoryRow(HWND historyList);

// In a material browser's client: the first group's header, which opens
// and closes the group.
constexpr POINT kFirstGroupHeader = {40, 14};
// A click on a cell of the first row of the browser's first group, known to
// be open: column 0 the first material, 1 the second.
void ClickFirstRowCell(HWND browser, int column);

}  // namespace e2e
