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

// Processes pending messages until pred() holds or maxRounds rounds passed;
// returns pred()'s last value. Rounds are bounded so a test never hangs, and
// no round sleeps except to yield to the X server.
bool PumpUntil(const std::function<bool()>& pred, int maxRounds = 500);

// Processes every message pending now.
void PumpPending();

// Sends a mouse message to a window at a client point (x, y) with the given
// keys, as the system would: a left press carries MK_LBUTTON.
void Mouse(HWND wnd, UINT message, int x, int y, WPARAM keys = 0);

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
