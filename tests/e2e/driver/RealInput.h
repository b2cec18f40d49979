// Pointer and key input as a user's mouse and keyboard give it, sent with
// SendInput so that it reaches the program through the display: the
// pointer moved onto a window's point, pressed and released there (apart,
// or back to back in one go), double or right clicked, dragged, and key
// chords typed.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

namespace e2e {

// A window's client point on the screen.
POINT ScreenPointOf(HWND wnd, POINT client);
// The middle of a window on the screen.
POINT MiddleOf(HWND wnd);

// The pointer moved to a screen point, as a mouse moves it, and kept until
// the display reports it there; false when it did not stay within the bound.
bool PointerTo(POINT at);
// The pointer moved onto the point, then the left button pressed and, in a
// second report, released.
bool ClickOn(POINT at);
// The move, the press and the release in one report each, sent at once.
void ClickAtOnce(POINT at);
// Two clicks at the point within the double-click time.
bool DoubleClickOn(POINT at);
// The pointer moved onto the point, then the right button pressed and
// released.
bool RightClickOn(POINT at);
// A drag in as few reports as a fast hand gives: pressed at `from`, one move
// to `to`, released there.
bool FastDrag(POINT from, POINT to);
// A drag as a hand gives it: pressed at `from`, moved in `steps` even
// reports to `to`, released there.
bool Drag(POINT from, POINT to, int steps);
// The keys pressed in order and released in reverse: a chord such as
// {VK_CONTROL, 'Z'}.
void TypeChord(std::initializer_list<WORD> keys);
// Chords one after another in a single report: the program has them all
// queued before it handles the first, so that no paint comes between.
void TypeChords(const std::vector<std::vector<WORD>>& chords);

}  // namespace e2e
