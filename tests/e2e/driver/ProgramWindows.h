// Finding and driving the windows of another process the way a user's clicks
// reach them: the main window with its MDI client, the photo windows and
// their views, the dialogs and message boxes, their controls and texts, and
// the pointer.
#pragma once

#include <windows.h>

#include <functional>

#include <string>
#include <vector>

namespace e2e {

// The visible top-level windows of a process, topmost first.
std::vector<HWND> TopLevelWindows(DWORD processId);
// The process's main window: its visible top-level window that holds an MDI
// client; null while there is none.
HWND FindMainWindow(DWORD processId);
// A visible top-level dialog (message box, file prompt) of the process; null
// while there is none.
HWND FindDialog(DWORD processId);

HWND FindMdiClient(HWND mainWindow);
// The photo windows inside the MDI client, the active one first.
std::vector<HWND> DocumentWindows(HWND mdiClient);
// How many photo windows the main window holds.
size_t PhotoCount(HWND mainWindow);
// The view of a photo window: the framework gives a frame's view the first
// pane id, whatever wraps it.
HWND FindView(HWND documentWindow);
// The first descendant with a control id (and of a window class, when one is
// given); null when none.
HWND FindDescendant(HWND parent, int id, const wchar_t* className = nullptr);
// The first descendant with a control id (and of a window class, when one is
// given) that shows on the screen (it and its ancestors visible): of several
// pages with the same controls, the one shown. Null when none.
HWND FindShownDescendant(HWND parent, int id, const wchar_t* className = nullptr);

// The effect or composition panel shown over a photo window's view; null
// while there is none.
HWND ShownPanel(HWND view);

// A message sent and answered within a bound, so that a hung program does
// not hold the caller; the answer, or -1 when none came.
LRESULT SendBounded(HWND wnd, UINT msg, WPARAM wp = 0, LPARAM lp = 0);

// Whether the window or one of its descendants waits for a paint: a window
// laid out anew is erased first and painted when its thread is free.
bool PaintPending(HWND wnd);

std::wstring ClassOf(HWND wnd);
// A window's text, asked with a bounded send (a hung program gives "").
std::wstring TextOf(HWND wnd);
bool SetTextOf(HWND wnd, const std::wstring& text);
// "id class "text"" of every descendant, one a line, "(hidden)" after one
// not shown: what a failed search for a control shows.
std::wstring DescribeControls(HWND parent);
// "class "text"" of each visible top-level window of the process, topmost
// first, one a line: what a wait for a dialog that never came shows.
std::wstring DescribeTopLevelWindows(DWORD processId);

// Bounded waits (testsupport::PumpUntil rounds) for what a started program
// shows; null or empty when the bound passes first.
HWND WaitForMainWindow(DWORD processId, int rounds);
HWND WaitForDialog(DWORD processId, int rounds);
// The photo windows once there are `count` of them, each with its view.
std::vector<HWND> WaitForDocuments(HWND mainWindow, size_t count, int rounds);
// WM_CLOSE posted to the main window, as its close box sends it; the
// confirmation box it brings, or null.
HWND AskToClose(HWND mainWindow, DWORD processId, int rounds);

// The button `id` of a dialog pressed: BN_CLICKED posted to the dialog.
void PressButton(HWND dialog, int id);

// One pointer report as the mouse gives it: a move to a point of the
// screen with the button flags given (0: a move alone).
INPUT MouseInput(POINT at, DWORD flags);
// The left button pressed at the point, as a click of its own: after a
// press near it within the double-click time, the rest of that time is
// waited out first (at most the double-click time), so that the system does
// not join the two into a double click, which on the photo is full screen.
INPUT SinglePress(POINT at);
// Moves the pointer with `move` (by a neighbouring point, so that each move
// is one to the display) and waits until the display has reported it at
// `to` several rounds in a row: a late report of where it was before moves
// it away, and it is moved again. False when it did not stay within the
// bound.
bool KeepPointerAt(POINT to, int rounds, const std::function<void(POINT)>& move);
// The pointer set to a point of the screen and kept there.
bool MovePointer(POINT to, int rounds);
// A left click at a point of the screen, as the mouse gives it: the press
// and the release carry the point, whatever the display last reported, and
// go to the window under it or to the one that captured the mouse.
void ClickAt(POINT at);

}  // namespace e2e
