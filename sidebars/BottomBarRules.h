// The arithmetic of the bottom bar: its tool strip's controls in the four
// width bands between the side bars, and the picture pool's cells, scroll
// range and click box.
#pragma once

#include "framework/Afx.h"

namespace bottombar {
constexpr int kStripHeight = 35;
// The pool's cells.
constexpr int kCellPitch = 60;
constexpr RECT kCellRect = {1, 1, 61, 57};
constexpr RECT kThumbRect = {5, 4, 53, 52};
constexpr RECT kHighlightRect = {-6, 1, 64, 57};
constexpr int kClickSlack = 2;
}  // namespace bottombar

// Where the tool strip's controls go; the pool is empty when it has no room.
struct BottomBarLayout {
    CRect leftBar, pool, infoPage, layerPage;  // the four toggles
    CRect open, save, undo, redo, rotateLeft, rotateRight, compare;
    CRect progress, zoomOut, slider, zoomIn, actualSize, fit;
    CRect picturePool;
    int sliderWidth = 0;
};
// client: the page's client rectangle; scrollBarHeight: a horizontal scroll
// bar's height.
BottomBarLayout LayOutBottomBar(const CRect& client, int scrollBarHeight);
// What the progress bar's coming and going repaints: its own place and the
// zoom controls' it takes, not the whole strip.
CRect ProgressArea(const BottomBarLayout& layout);

// A running progress bar repaints a new position at most once per period,
// so that long work reporting every row does not spend more on the bar
// than on itself. Tick counts in milliseconds; they may wrap.
constexpr unsigned kProgressPaintPeriodMs = 50;
bool ProgressPaintDue(unsigned lastPaint, unsigned now);

// The pool's horizontal scroll bar for n documents, the active one at index
// `active` (n when none), in a strip `width` wide.
struct PoolScroll {
    int max;
    int page;
    int pos;
};
PoolScroll PicturePoolScroll(int count, int active, int width);
// The cells a paint draws: first to last (inclusive) and the shift left of
// the first one; the cell rectangle of document i in the client.
struct PoolCells {
    int first;
    int last;
    int shift;
};
PoolCells PicturePoolCells(int count, int scrollPos, int width);
CRect PicturePoolCellRect(const PoolCells& cells, int index);
// The document index of a content x; -1 left of the first cell.
int PicturePoolIndexAt(int contentX);
// Whether a release lies within the press's click box.
bool InClickBox(CPoint press, CPoint release);
