// What the image-control tests share: the program folder of this build (its
// skin pictures, cursors and texts) as the controls' folder, a parent window
// holding a plain push button 1115 for a control to take over (as it takes
// over its owner's template button) and recording what the control sends
// it, and pictures whose every pixel tells where it lies.
#pragma once

#include "win/TestWindow.h"

#include "framework/win/AfxWin.h"
#include "imagelib/DibImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ctrltest {

constexpr UINT kControlId = 1115;

// A top-level window with a push button 1115 at `rect`; it records the
// commands, horizontal scroll messages and private messages (WM_USER and
// above) it receives.
class CControlHost : public CWnd {
public:
    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    CControlHost(int clientWidth, int clientHeight, const RECT& buttonRect);
    ~CControlHost() override;

    // Makes the control the button's window object.
    void Attach(CWnd& control) { control.SubclassDlgItem(kControlId, this); }
    HWND Button() const { return ::GetDlgItem(m_hWnd, kControlId); }
    // The received messages of one kind, in order.
    std::vector<Received> Messages(UINT message) const;
    void Forget() { m_received.clear(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<Received> m_received;
};

// Sends a mouse message to a window as the system would (client point, keys).
void SendMouse(HWND wnd, UINT message, int x, int y, WPARAM keys = 0);
// Paints a window now and reads its client area back.
testsupport::Capture PaintAndCapture(HWND wnd);

// A 24-bit picture whose pixel (x, y), y counted from the top row, has red
// x, green y and blue `blue`: every pixel of a picture up to 256 x 256 is
// told apart by its colour.
CDibImage CoordinatePicture(int w, int h, BYTE blue = 0x80);
// The colour CoordinatePicture gives the pixel (x, y from the top).
inline COLORREF CoordinateColour(int x, int yFromTop, BYTE blue = 0x80) { return RGB(x, yFromTop, blue); }

// 0xRRGGBB, as captures give pixels, of a COLORREF.
inline uint32_t Hex(COLORREF c) { return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c); }

// The program folder's path (TULVANE_PROGRAM_FOLDER), for screenshots.
std::string ProgramFolder();

}  // namespace ctrltest
