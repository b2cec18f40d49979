// Steps the end-to-end tests share: their bounds, text conversions, colour
// measures of captures, choosing a page's first material, settled
// screenshots, the texts of a message box and closing the program as a user
// does.
#pragma once

#include "Screenshots.h"
#include "driver/ProgramRun.h"
#include "win/TestWindow.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace e2e {

// Bounds in rounds of testsupport::PumpUntil, each a short yield to the
// display: start-up includes the splash of a few seconds.
constexpr int kStartRounds = 2000;
constexpr int kStepRounds = 500;
constexpr DWORD kExitBoundMs = 15000;

std::wstring Wide(const std::string& text);
std::string Narrow(const std::wstring& text);

// Mean colour (0xRRGGBB) of a rectangle of a capture; 0 for an empty one.
uint32_t MeanColour(const testsupport::Capture& capture, int left, int top, int right, int bottom);
// The sum of the channels' differences of two colours.
int ColourDistance(uint32_t a, uint32_t b);

// Chooses the first material of a page's browser as a user does: its first
// group opened with a click on the header when it is closed (showing a page
// may already have opened the group of the selected first item), then a
// click on the group's first cell.
void ChooseFirstMaterial(HWND mainWindow, HWND browser);
// A click on a cell of the first row of the browser's first group, known to
// be open: column 0 the first material, 1 the second.
void ClickFirstRowCell(HWND browser, int column);

// Waits until the window has settled (two captures in a row alike), so that
// it shows every part painted, not one caught between its move and its
// paint (or still showing a menu that has gone).
void WaitUntilSettled(HWND window);
// SaveScreenshot once the window has settled.
void SaveSettledScreenshot(HWND window, const wchar_t* name);

// The texts a message box or dialog shows (its statics, the icon's empty one
// left out).
std::wstring MessageOf(HWND box);

// Whether a dialog is the question a changed photo asks before it closes
// (save, don't save, cancel).
bool IsSaveQuestion(HWND dialog);

// Closes the program through its close box: "don't save" for each changed
// photo's question, else the confirmation's OK; the process must then end,
// with exit code 0, within the bound.
void CloseConfirmed(const ProgramRun& run, HWND mainWindow);

}  // namespace e2e
