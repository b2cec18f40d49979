/*
 * Builds INPUT records for pointer and key actions and hands them to SendInput. Apart from
 * ClickAtOnce, the clicks and drags first call PointerTo and give up with false, pressing nothing,
 * when it fails. Records in one Send call enter the input stream back to back, while separate
 * calls leave room for other input between them.
 */
#include "RealInput.h"

#include "ProgramWindows.h"
#include "win/TestWindow.h"

#include <vector>

namespace e2e {

namespace {

// Rounds of testsupport::PumpUntil that a pointer move may take to reach
// the display on a busy machine.
const int kPointerRounds = 1500;

void Send(std::vector<INPUT> inputs) { SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)); }

// The keys of a chord pressed in order and released in reverse.
void AddChord(const std::vector<WORD>& keys, std::vector<INPUT>& inputs)
{
    for (WORD key : keys) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    // Starts one past the last key, so the iterator steps back before it is read. {VK_CONTROL,
    // 'Z'} gives Ctrl down, Z down, Z up, Ctrl up.
    for (auto key = keys.end(); key != keys.begin();) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *--key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
}

}  // namespace

POINT ScreenPointOf(HWND wnd, POINT client)
{
    ClientToScreen(wnd, &client);
    return client;
}

POINT MiddleOf(HWND wnd)
{
    RECT r = {};
    GetClientRect(wnd, &r);
    // A client rectangle starts at 0,0, so half of right and bottom is its middle.
    return ScreenPointOf(wnd, POINT{r.right / 2, r.bottom / 2});
}

bool PointerTo(POINT at)
{
    return KeepPointerAt(at, kPointerRounds, [](POINT p) { Send({MouseInput(p, 0)}); });
}

bool ClickOn(POINT at)
{
    if (!PointerTo(at)) return false;
    Send({SinglePress(at)});
    Send({MouseInput(at, MOUSEEVENTF_LEFTUP)});
    return true;
}

void ClickAtOnce(POINT at)
{
    const INPUT press = SinglePress(at);
    Send({MouseInput(at, 0), press, MouseInput(at, MOUSEEVENTF_LEFTUP)});
}

bool DoubleClickOn(POINT at)
{
    if (!PointerTo(at)) return false;
    // One call for all four, so that no other input can split the two clicks.
    Send({SinglePress(at), MouseInput(at, MOUSEEVENTF_LEFTUP), MouseInput(at, MOUSEEVENTF_LEFTDOWN),
          MouseInput(at, MOUSEEVENTF_LEFTUP)});
    return true;
}

bool RightClickOn(POINT at)
{
    if (!PointerTo(at)) return false;
    Send({MouseInput(at, MOUSEEVENTF_RIGHTDOWN), MouseInput(at, MOUSEEVENTF_RIGHTUP)});
    return true;
}

bool Drag(POINT from, POINT to, int steps)
{
    if (!PointerTo(from)) return false;
    std::vector<INPUT> inputs = {SinglePress(from)};
    // Multiplying before dividing puts the last move exactly on `to`: x from 10 to 20 in 4 steps
    // gives 12, 15, 17, 20. With `steps` 0 no move is added and nothing is divided.
    for (int i = 1; i <= steps; ++i)
        inputs.push_back(MouseInput(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}, 0));
    inputs.push_back(MouseInput(to, MOUSEEVENTF_LEFTUP));
    Send(inputs);
    return true;
}

bool FastDrag(POINT from, POINT to)
{
    if (!PointerTo(from)) return false;
    Send({SinglePress(from), MouseInput(to, 0), MouseInput(to, MOUSEEVENTF_LEFTUP)});
    return true;
}

void TypeChord(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    AddChord(keys, inputs);
    Send(inputs);
}

void TypeChords(const std::vector<std::vector<WORD>>& chords)
{
    std::vector<INPUT> inputs;
    for (const auto& keys : chords) AddChord(keys, inputs);
    Send(inputs);
}

}  // namespace e2e
