/*
 * Filters and clips plain numbers and titles for the screen capture, without calling the window
 * system or keeping state between calls.
 */
#include "ScreenCaptureRules.h"

#include <algorithm>

namespace {

const int kMinClientSize = 5;

bool Qualifies(const CaptureCandidate& window)
{
    return window.visible && !window.minimised && window.clientWidth >= kMinClientSize &&
           window.clientHeight >= kMinClientSize && !window.title.IsEmpty();
}

}  // namespace

std::vector<CaptureCandidate> CaptureWindows(const std::vector<CaptureCandidate>& all)
{
    std::vector<CaptureCandidate> listed;
    for (const CaptureCandidate& window : all) {
        if (int(listed.size()) == kMaxCaptureWindows) break;
        if (Qualifies(window)) listed.push_back(window);
    }
    return listed;
}

BOOL ClipCaptureArea(const RECT& window, int screenWidth, int screenHeight, CaptureArea& area)
{
    // The screen is taken to start at 0,0. A window from -8 to 1928 on a screen 1920 wide gives
    // sourceX 8 and width 1920.
    const LONG left = std::max<LONG>(window.left, 0);
    const LONG top = std::max<LONG>(window.top, 0);
    const LONG right = std::min<LONG>(window.right, screenWidth);
    const LONG bottom = std::min<LONG>(window.bottom, screenHeight);
    // Leaves the area untouched when no pixel remains.
    if (right - left < 1 || bottom - top < 1) return FALSE;
    area.sourceX = int(left - window.left);
    area.sourceY = int(top - window.top);
    area.width = int(right - left);
    area.height = int(bottom - top);
    return TRUE;
}

// The division truncates: 50 percent gives 127, and 100 gives exactly 255.
BYTE CollageAlpha(int percent) { return BYTE(std::clamp(percent, 0, 100) * 255 / 100); }
