// The arithmetic of the layer page and the history list: which layer a row
// of the layer list shows and which one a point hits, the press-drag-release
// gesture over the rows, where a list scrolls to show its current row, the
// opacity as percent and byte, and the undo or redo steps a click in the
// history list takes.
#pragma once

#include "framework/Afx.h"

#include <vector>

namespace layerlist {
constexpr int kRowPitch = 50;
constexpr int kRowWidth = 113;
// Within a row whose top is 0 (the first row starts 1 pixel down).
constexpr RECT kThumbRect = {5, 5, 45, 45};
constexpr RECT kEyeRect = {55, 10, 73, 26};
constexpr RECT kCaptionRect = {55, 31, 112, 45};
constexpr RECT kSelectedRect = {0, 2, 113, 50};
constexpr RECT kSeparatorRect = {0, 50, 113, 51};
}  // namespace layerlist

namespace historylist {
constexpr int kRowPitch = 16;
constexpr int kTextLeft = 5;
}  // namespace historylist

// A vertical scroll bar's range 0..max, page and position.
struct ListScroll {
    int max;
    int page;
    int pos;
};
// A list of `count` rows of `pitch` pixels in a client `clientHeight` high,
// scrolled so that row `row` sits in the middle where it can; without rows
// (or without a document) 0..1 with page 1.
ListScroll CenteredListScroll(int count, int pitch, int row, int clientHeight);

// The layer index (0 = background) of the row at a content y; -1 for the
// background row, for anything below the last row and above the first one.
// upperHalf, when given, tells whether y lies in the row's upper half.
int LayerAtPoint(int layerCount, int contentY, int* upperHalf);
// The row of a content y; -1 above the first row.
int LayerRowFromY(int contentY);
// The row that shows a layer.
int LayerRowOf(int layerCount, int index);
// The eye of a row in content coordinates.
CRect LayerEyeRect(int row);

// Press, move and release over the layer rows, by the layer index under the
// pointer (LayerAtPoint, -1 for none, also outside the client).
class LayerDragGesture {
public:
    enum Action { kNothing, kSelect, kMove };
    // A fresh gesture: a press on a floating layer arms it (true).
    bool Press(int index);
    // Dragging while the pointer is over another floating layer than the
    // pressed one.
    void Move(int index);
    // What the release at `index` does; the gesture ends either way.
    Action Release(int index);
    // The capture went elsewhere: the gesture ends without an action.
    void Cancel();

    bool IsPressed() const { return m_pressed; }
    bool IsDragging() const { return m_dragging; }
    int PressedIndex() const { return m_pressedIndex; }

private:
    bool m_pressed = false;
    bool m_dragging = false;
    int m_pressedIndex = -1;
};

// Opacity in percent (clamped to 0..100) as the layer's byte, and back.
BYTE OpacityByte(int percent);
int OpacityPercent(BYTE opacity);

// The opacity box's text as a percentage: one whole number (blanks around
// it allowed), clamped to 0..100; false for an empty text, letters or
// anything else after the number, which change nothing.
bool TypedOpacityPercent(const CString& text, int& percent);

// The steps from the current history record to a clicked one: undo (or
// redo) calls with their chain arguments, the last one allowing the chain.
// No steps when the click is on the current record or past the history.
struct HistoryClickPlan {
    bool undo = false;
    std::vector<int> noChain;
};
HistoryClickPlan PlanHistoryClick(int current, int clicked, int count);
