// The screen capture's rules that need no window: which top-level windows
// the window picker lists, and the part of a window's rectangle that lies on
// the screen with the offset the copy starts at inside the window.
#pragma once

#include "framework/Afx.h"

#include <vector>

// What the picker knows of one top-level window.
struct CaptureCandidate {
    UINT_PTR window = 0;  // the window handle as a number
    BOOL visible = FALSE;
    BOOL minimised = FALSE;
    int clientWidth = 0;
    int clientHeight = 0;
    CString title;
};

// The picker lists no more windows than this, after "Desktop".
const int kMaxCaptureWindows = 254;

// The windows worth capturing, in the order given: visible, not minimised,
// a client area wider and higher than 4 pixels and a title; at most
// kMaxCaptureWindows of them, every one of them listed.
std::vector<CaptureCandidate> CaptureWindows(const std::vector<CaptureCandidate>& all);

// The part of a window on the screen: copied from (sourceX, sourceY) of the
// window's own drawing surface, width x height pixels.
struct CaptureArea {
    int sourceX = 0;
    int sourceY = 0;
    int width = 0;
    int height = 0;
};

// FALSE when nothing of the window lies on a screen of that size.
BOOL ClipCaptureArea(const RECT& window, int screenWidth, int screenHeight, CaptureArea& area);

// The collage board's alpha for an opacity in percent (clamped to 0..100).
BYTE CollageAlpha(int percent);
