// What the image-control tests share: the program folder of this build (its
// skin pictures, cursors and texts) as the controls' folder; a real top-level
// window that holds the control under test, either taking over its push
// button 1115 (as a control takes over its owner's template button) or placed
// as a child of its own, and records what the control sends it; the mouse,
// key, wheel and timer messages as the system would send them; and test
// pictures.
#pragma once

#include "win/TestWindow.h"

#include "framework/win/AfxWin.h"
#include "imagelib/DibImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ctrltest {

constexpr UINT kControlId = 1115;

// A message the host received.
struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A top-level window with the given client size; it records the commands,
// horizontal scroll messages and private messages (WM_USER and above) it
// receives.
class CControlHost : public CWnd {
public:
    explicit CControlHost(int clientWidth = 680, int clientHeight = 520);
    // With a push button 1115 at `buttonRect` for a control to take over.
    CControlHost(int clientWidth, int clientHeight, const RECT& buttonRect);
    ~CControlHost() override;

    // Makes the control the button's window object.
    void Attach(CWnd& control) { control.SubclassDlgItem(kControlId, this); }
    HWND Button() const { return ::GetDlgItem(m_hWnd, kControlId); }
    // Creates `control` as a child of `className` (null: a plain class of
    // our own, with double clicks) over `rect`, with the given style and id.
    bool Place(CWnd& control, const wchar_t* className, DWORD style, const RECT& rect, UINT id);

    // The received messages of one kind, in order.
    std::vector<Received> Messages(UINT message) const;
    // Pumps the queue and gives the private messages received since the
    // last call, forgetting everything received.
    std::vector<Received> TakePosted();
    void Forget() { m_received.clear(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<Received> m_received;
};

// Mouse, key, wheel and timer messages sent straight to a window, as the
// system would send them (client point, keys; a left press carries
// MK_LBUTTON).
void Mouse(CWnd& wnd, UINT message, int x, int y, WPARAM keys = 0);
void Key(CWnd& wnd, UINT key, bool down = true);
void Wheel(CWnd& wnd, int delta);
void Tick(CWnd& wnd, UINT_PTR timer);

// Paints a window now and reads its client area back.
testsupport::Capture PaintAndCapture(HWND wnd);

// A 24-bit picture whose pixel (x, y), y counted from the top row, has red
// x, green y and blue `blue`: every pixel of a picture up to 256 x 256 is
// told apart by its colour.
CDibImage CoordinatePicture(int w, int h, BYTE blue = 0x80);
// The colour CoordinatePicture gives the pixel (x, y from the top).
inline COLORREF CoordinateColour(int x, int yFromTop, BYTE blue = 0x80) { return RGB(x, yFromTop, blue); }
// A 24-bit picture whose pixels vary over x and y in every channel, two of
// them over their whole range: what the tone controls change.
CDibImage* NewGradient(int w, int h);
// Whether two pictures have the same size and pixels.
bool SamePixels(const CDibImage& a, const CDibImage& b);

// 0xRRGGBB, as captures give pixels, of a COLORREF.
inline uint32_t Hex(COLORREF c) { return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c); }

// The program folder's path (TULVANE_PROGRAM_FOLDER), for screenshots.
std::string ProgramFolder();

}  // namespace ctrltest
