/*
 * Plays mouse and keyboard input through SendInput, so it reaches the program by the system's
 * input queue like a user's. Callers turn client points into screen points first, since the
 * pointer functions take screen coordinates. Those that return bool first bring the pointer to the
 * start point and press nothing when that fails.
 */
#include "RealInput.h"

#include "ProgramSteps.h"
#include "driver/ProgramWindows.h"
#include "win/TestWindow.h"

#include <vector>

namespace e2e {

namespace {

void Send(std::vector<INPUT> inputs) { SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)); }

}  // namespace

POINT ScreenPointOf(HWND wnd, POINT client)
{
    ClientToScreen(wnd, &client);
    return client;
}

POINT MiddleOf(HWND wnd)
{
    RECT r = {};
    // A client rectangle starts at 0,0, so halving right and bottom gives its middle: 200 x 100
    // gives 100,50.
    GetClientRect(wnd, &r);
    return ScreenPointOf(wnd, POINT{r.right / 2, r.bottom / 2});
}

bool PointerTo(POINT at)
{
    return KeepPointerAt(at, kStepRounds, [at] { Send({MouseInput(at, 0)}); });
}

bool ClickOn(POINT at)
{
    if (!PointerTo(at)) return false;
    Send({MouseInput(at, MOUSEEVENTF_LEFTDOWN)});
    Send({MouseInput(at, MOUSEEVENTF_LEFTUP)});
    return true;
}

void ClickAtOnce(POINT at)
{
    // Skips PointerTo's check; one SendInput call keeps other input from coming between the move,
    // press and release.
    Send({MouseInput(at, 0), MouseInput(at, MOUSEEVENTF_LEFTDOWN), MouseInput(at, MOUSEEVENTF_LEFTUP)});
}

bool DoubleClickOn(POINT at)
{
    if (!PointerTo(at)) return false;
    Send({MouseInput(at, MOUSEEVENTF_LEFTDOWN), MouseInput(at, MOUSEEVENTF_LEFTUP),
          MouseInput(at, MOUSEEVENTF_LEFTDOWN), MouseInput(at, MOUSEEVENTF_LEFTUP)});
    return true;
}

bool FastDrag(POINT from, POINT to)
{
    if (!PointerTo(from)) return false;
    Send({MouseInput(from, MOUSEEVENTF_LEFTDOWN), MouseInput(to, 0), MouseInput(to, MOUSEEVENTF_LEFTUP)});
    return true;
}

void TypeChord(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    // Releases in reverse order, so Ctrl, Z goes Ctrl down, Z down, Z up, Ctrl up.
    for (auto key = keys.end(); key != keys.begin();) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *--key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    Send(inputs);
}

}  // namespace e2e
