// What the tests' TWAIN data source does in a run and what it saw, shared by
// the source and the tests that drive it, with the three pictures it scans.
#pragma once

#include <windows.h>

#include <cstdint>

namespace testsource {

// The message the source posts to the parent window as its "user
// interface": wParam kReady (the user scanned) or kCloseRequest.
constexpr wchar_t kEventMessageName[] = L"TulvaneTestSourceEvent";
enum SourceEvent : WPARAM { kReady = 1, kCloseRequest = 2 };

struct Plan {
    int images = 3;                 // pictures in one run of the dialog
    BOOL checkStatusOnCount = FALSE;  // answers a signed count with TWRC_CHECKSTATUS
    uint16_t currentCount = 3;      // its own count, given back on request
    BOOL failImageInfo = FALSE;     // the image-information request fails
    int cancelledImage = -1;        // this transfer answers TWRC_CANCEL
    BOOL closeAfterRun = FALSE;     // asks to be closed after the last picture
};

struct Log {
    int opens = 0, closes = 0, enables = 0, disables = 0;
    int transfers = 0;              // pictures handed over
    int resets = 0;                 // pending transfers cancelled
    int countsSet = 0;
    uint16_t lastCountType = 0, lastCount = 0;
    BOOL keptHandleValid = TRUE;    // a cancelled transfer's block still belongs to the source
    int pending = 0;
};

// The pictures: 24-bit, (3 + i) x 2 pixels, each of one colour with its
// top-left pixel white.
constexpr int kPictures = 3;
inline int PictureWidth(int i) { return 3 + i; }
constexpr int kPictureHeight = 2;
inline COLORREF PictureColor(int i)
{
    static const COLORREF colors[kPictures] = {RGB(200, 20, 20), RGB(20, 200, 20), RGB(20, 20, 200)};
    return colors[i % kPictures];
}

using ConfigureProc = void (*)(const Plan*);
using ReadLogProc = void (*)(Log*);

}  // namespace testsource
