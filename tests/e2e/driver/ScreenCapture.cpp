/*
 * Works out which screen rectangle a window takes up, copies those pixels from the screen's device
 * context and writes them out through CDibImage. The window captures all end in CaptureScreen,
 * which cuts the rectangle to the screen first. Since the screen itself is read, whatever lies
 * over the window is in the picture too.
 */
#include "ScreenCapture.h"

#include "imagelib/DibImage.h"

namespace e2e {

namespace {

const DWORD kPngType = 4;

RECT ClientOnScreen(HWND wnd)
{
    RECT rc = {};
    GetClientRect(wnd, &rc);
    // The RECT is passed as two points, its top left and bottom right corners; the null target
    // means screen coordinates.
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

}  // namespace

RECT VisibleClientRect(HWND wnd)
{
    RECT visible = ClientOnScreen(wnd);
    for (HWND parent = GetAncestor(wnd, GA_PARENT); parent && parent != GetDesktopWindow();
         parent = GetAncestor(parent, GA_PARENT)) {
        const RECT outer = ClientOnScreen(parent);
        // Once nothing overlaps, the rectangle is empty and stays so through the remaining
        // ancestors.
        IntersectRect(&visible, &visible, &outer);
    }
    return visible;
}

testsupport::Capture CaptureScreen(const RECT& wanted)
{
    // A copy that reaches past the screen's edge gives nothing at all (a
    // maximised window's frame lies outside it).
    const RECT wholeScreen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT onScreen = {};
    // On a 1920 x 1080 screen, {-8, -8, 1928, 1088} becomes {0, 0, 1920, 1080}.
    IntersectRect(&onScreen, &wanted, &wholeScreen);
    HDC screen = GetDC(nullptr);
    testsupport::Capture cap = testsupport::CaptureDC(screen, onScreen.left, onScreen.top,
                                                      onScreen.right - onScreen.left, onScreen.bottom - onScreen.top);
    ReleaseDC(nullptr, screen);
    return cap;
}

testsupport::Capture CaptureVisibleClient(HWND wnd) { return CaptureScreen(VisibleClientRect(wnd)); }

testsupport::Capture CaptureWindow(HWND wnd)
{
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    return CaptureScreen(rc);
}

bool SavePng(const testsupport::Capture& capture, const std::wstring& path)
{
    if (capture.width <= 0 || capture.height <= 0) return false;
    CDibImage picture(DWORD(capture.width), DWORD(capture.height), 24);
    for (int y = 0; y < capture.height; ++y) {
        BYTE* row = picture.GetBits(DWORD(capture.height - 1 - y));  // rows are stored bottom-up
        for (int x = 0; x < capture.width; ++x) {
            const uint32_t rgb = capture.At(x, y);
            // Pixels of a 24-bit DIB are stored blue, green, red, so the low byte goes first:
            // 0x112233 is written as 33, 22, 11.
            row[3 * x] = BYTE(rgb);
            row[3 * x + 1] = BYTE(rgb >> 8);
            row[3 * x + 2] = BYTE(rgb >> 16);
        }
    }
    return picture.Save(path.c_str(), kPngType);
}

}  // namespace e2e
