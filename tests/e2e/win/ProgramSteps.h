// Steps and helpers the end-to-end tests share: the bounds of their waits,
// text conversions, colour measures of captures, choosing a page's first
// material, and closing the program as a user does.
#pragma once

// The steps and looks the end-to-end tests of the real program share: the
// bounds of their waits, the quarter photo written as a camera leaves it,
// what a view shows of it, and closing the program.
#pragma once

#include "QuarterPhoto.h"
#include "driver/ProgramRun.h"
#include "win/TestWindow.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace e2e {

// Bounds in rounds of testsupport::PumpUntil, each a short yield to the
// display: start-up includes the splash of a few seconds.
constexpr int kStartRounds = 2000;
constexpr int kStepRounds = 500;
constexpr DWORD kExitBoundMs = 15000;

constexpr DWORD kPhotoWidth = 400;
constexpr DWORD kPhotoHeight = 200;
// Scaling blurs the photo's edges by a pixel or two on the screen.
constexpr int kSizeTolerance = 3;

constexpr DWORD kJpegType = 3;

std::wstring Wide(const std::string& text);
std::string Narrow(const std::wstring& text);

// The quarter photo written as a JPEG, as a camera leaves it.
bool WritePhoto(const std::wstring& path, DWORD width = kPhotoWidth, DWORD height = kPhotoHeight);

struct Seen {
    RECT photo = {};
    QuarterLayout layout = {};
    int viewWidth = 0, viewHeight = 0;
    // Mean brightness (0-255) of the view's left and top edge columns and
    // rows beside the photo: the dark bands when the photo is smaller.
    int leftBand = -1, topBand = -1;

    int Width() const { return photo.right - photo.left; }
    int Height() const { return photo.bottom - photo.top; }
    bool HasSize(int width, int height) const
    {
        return std::abs(Width() - width) <= kSizeTolerance && std::abs(Height() - height) <= kSizeTolerance;
    }
    // The photo of the first test at a zoom.
    bool HasSize(double zoom) const { return HasSize(int(kPhotoWidth * zoom + 0.5), int(kPhotoHeight * zoom + 0.5)); }
    bool Centred() const
    {
        return std::abs(photo.left + photo.right - viewWidth) <= kSizeTolerance &&
               std::abs(photo.top + photo.bottom - viewHeight) <= kSizeTolerance;
    }
};

std::ostream& operator<<(std::ostream& out, const Seen& seen);

// Mean brightness (0-255) of a rectangle of a capture; -1 for an empty one.
int Brightness(const testsupport::Capture& capture, int left, int top, int right, int bottom);
// Mean colour (0xRRGGBB) of a rectangle of a capture; 0 for an empty one.
uint32_t MeanColour(const testsupport::Capture& capture, int left, int top, int right, int bottom);
// The sum of the channels' differences of two colours.
int ColourDistance(uint32_t a, uint32_t b);

// Chooses the first material of a page's browser as a user does: its first
// group opened with a click on the header when it is closed, then a click
// on the group's first cell.
void ChooseFirstMaterial(HWND mainWindow, HWND browser);
// What the view shows now.
Seen Look(HWND view);
// Looks at the view until `expected` holds or the bound passes; the last look.
Seen WaitToSee(HWND view, const std::function<bool(const Seen&)>& expected);

// A rectangle dragged in a view with the current selection tool: whether
// marching ants (white and black dashes) come along its top edge.
bool DrawsMarchingAnts(HWND view, POINT from, POINT to);

// Closes the program through its close box and the confirmation's OK; the
// process must then end, with exit code 0, within the bound.
void CloseConfirmed(const ProgramRun& run, HWND mainWindow);

}  // namespace e2e
