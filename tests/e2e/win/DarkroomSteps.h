// Steps in the darkroom page of the running program: the page shown by its
// mode tab, and an icon of its effect grid clicked as the user would, the
// grid's scroll bar dragged until the icon shows.
#pragma once

#include <windows.h>

namespace e2e {

// The darkroom's effect grid, once its tab has shown it and it shows its
// first icon; null when it did not.
HWND ShowDarkroomGrid(HWND mainWindow, int rounds);

// A click on the grid's icon `index` of its `items`; false when the grid
// could not be measured or scrolled.
bool ClickGridIcon(HWND grid, int index, int items);

// The icons of the darkroom's grid: their count, and some by position.
constexpr int kDarkroomItems = 63;
constexpr int kDarkroomNegative = 39;
constexpr int kDarkroomGrayScale = 43;
constexpr int kDarkroomCharacterPicture = 61;

}  // namespace e2e
