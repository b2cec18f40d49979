// Steps and looks the end-to-end tests of the real program share: their
// bounds, text conversions, the quarter photo written as a camera leaves it,
// what a view shows of it, colour measures of captures, choosing a page's
// first material, settled screenshots, the texts of a message box and
// closing the program as a user does.
#pragma once

#include "QuarterPhoto.h"
#include "Screenshots.h"
#include "driver/ProgramPages.h"
#include "driver/ProgramRun.h"
#include "win/TestWindow.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace e2e {

// Bounds in rounds of testsupport::PumpUntil, each a short yield to the
// display: start-up includes the splash of a few seconds, and on a busy
// machine a step that loads and composes a material can take seconds. They
// only bound how long a failing step is waited for.
constexpr int kStartRounds = 3000;
constexpr int kStepRounds = 1500;
constexpr DWORD kExitBoundMs = 15000;

constexpr DWORD kPhotoWidth = 400;
constexpr DWORD kPhotoHeight = 200;
// Scaling blurs the photo's edges by a pixel or two on the screen.
constexpr int kSizeTolerance = 3;

// The picture types of imagelib's Load and Save.
constexpr DWORD kJpegType = 3;
constexpr DWORD kPngType = 4;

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
// The pixels of two captures of the same size whose colours differ by more
// than `distance` (clearly, unless said); -1 when the sizes differ.
int ChangedPixels(const testsupport::Capture& before, const testsupport::Capture& after, int distance = 60);

// Chooses the first material of a page's browser as a user does: its first
// group opened with a click on the header when it is closed (showing a page
// may already have opened the group of the selected first item), then a
// click on the group's first cell.
void ChooseFirstMaterial(HWND mainWindow, HWND browser);

// Waits until the window has settled (two captures in a row alike), so that
// it shows every part painted, not one caught between its move and its
// paint (or still showing a menu that has gone).
void WaitUntilSettled(HWND window);
// A shot of the window by `capture` once it has settled: the program has
// answered, no part of the window waits for a paint, and two shots in a row
// are alike; the last shot when the bound passes first.
testsupport::Capture SettledShot(HWND window, testsupport::Capture (*capture)(HWND), int rounds);
// SaveScreenshot once the window has settled.
void SaveSettledScreenshot(HWND window, const wchar_t* name);

// The texts a message box or dialog shows (its statics, the icon's empty one
// left out), without line breaks: the program breaks a message's lines to
// the box's width, wherever they fall.
std::wstring MessageOf(HWND box);

// Whether a dialog is the question a changed photo asks before it closes
// (save, don't save, cancel).
bool IsSaveQuestion(HWND dialog);

// What the view shows now.
Seen Look(HWND view);
// Looks at the view until `expected` holds or the bound passes; the last look.
Seen WaitToSee(HWND view, const std::function<bool(const Seen&)>& expected);

// A rectangle dragged in a view with the current selection tool: whether
// marching ants (white and black dashes) come along its top edge.
bool DrawsMarchingAnts(HWND view, POINT from, POINT to);

// A skinned button pressed and released in its middle, as a user clicks it.
// Sent: the click's notice is then queued before anything posted after.
void ClickButton(HWND button);

// Closes the program through its close box: "don't save" for each changed
// photo's question, else the confirmation's OK; the process must then end,
// with exit code 0, within the bound.
void CloseConfirmed(const ProgramRun& run, HWND mainWindow);

}  // namespace e2e
