// Real top-level windows for tests under Wine: create, pump messages until a
// condition holds, capture the client area, and save it for a person to see.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Top-to-bottom 32-bit BGRA pixels of a captured area.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB

    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x] & 0xFFFFFF; }
    // Writes an uncompressed 24-bit BMP; true on success.
    bool SaveBmp(const std::string& path) const;
};

// Processes pending messages until pred() holds; returns pred()'s last value.
// A round is one PumpPending and then a wait of at most 10 ms for new
// messages; the wait ends after maxRounds rounds and at least maxRounds x
// 10 ms, whichever comes later, so that a live timer (which ends each wait
// early) does not shorten it, but after maxRounds x 50 ms and five seconds
// at most, however long a round takes (a condition that asks a hung program
// each round).
// No round sleeps except to yield to the X server. The wait is noted with
// the line that called it, for the watchdog's report.
bool PumpUntil(const std::function<bool()>& pred, int maxRounds = 500, const char* file = __builtin_FILE(),
               int line = __builtin_LINE());

// Hands one message on: the default translates and dispatches it; a test
// program with an application object lets it pre-translate first.
using Dispatcher = std::function<void(MSG&)>;

// Processes what was pending when it was called, never "until the queue is
// empty" (a timer whose tick takes longer than its period never lets it be):
// the posted messages queued before the call and a quit, then the input and
// paints pending once those are done; what those post in turn, for a few
// generations (a chain of notices); then each timer due, once. A pump ends
// after a few seconds at most; a window that keeps invalidating or posting
// to itself, so that the pumps never end with its messages handled, fails
// the test, named with its message.
void PumpPending();
void PumpPending(const Dispatcher& dispatch);

// Sends a mouse message to a window at a client point (x, y) with the given
// keys, as the system would: a left press carries MK_LBUTTON.
void Mouse(HWND wnd, UINT message, int x, int y, WPARAM keys = 0);

// Real keys to the window with the keyboard focus, as a keyboard sends
// them: each virtual key pressed and released in turn, with the shift key
// held down around them when asked. True when the system took every event.
bool PressKeys(const std::vector<WORD>& keys, bool shift = false);

// Gives an edit the keyboard focus and selects its whole text with the keys
// a user presses, Home and Shift+End; true once the text is selected.
bool SelectTextByKeys(HWND edit);

// Puts the real pointer back where it was when it ends: a test that parks it
// over its window leaves no stray moves for the windows of the tests after.
class PointerKept {
public:
    PointerKept() { ::GetCursorPos(&m_point); }
    ~PointerKept() { ::SetCursorPos(m_point.x, m_point.y); }
    PointerKept(const PointerKept&) = delete;
    PointerKept& operator=(const PointerKept&) = delete;

private:
    POINT m_point = {};
};

// Copies the client area of a window into memory through a memory DC.
Capture CaptureClient(HWND wnd);
// Copies a width x height area of a device context, from (x, y), into memory.
Capture CaptureDC(HDC dc, int x, int y, int width, int height);

// A plain top-level window of a private class whose WM_PAINT calls a test's
// painter; destroyed with the object.
class TestWindow {
public:
    using Painter = std::function<void(HDC, const RECT&)>;

    TestWindow(int clientWidth, int clientHeight, Painter painter, const wchar_t* title = L"test");
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return m_wnd; }
    int PaintCount() const { return m_paints; }
    // Invalidates the window and pumps until it has been painted again.
    bool Repaint();

private:
    static LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

    HWND m_wnd = nullptr;
    Painter m_painter;
    int m_paints = 0;
};

}  // namespace testsupport
