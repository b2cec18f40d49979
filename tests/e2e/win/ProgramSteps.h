// Steps and helpers the end-to-end tests share: the bounds of their waits,
// text conversions, colour measures of captures, choosing a page's first
// material, and closing the program as a user does.
#pragma once

#include "driver/ProgramRun.h"
#include "win/TestWindow.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace e2e {

// Bounds in rounds of testsupport::PumpUntil, each a short yield to the
// display: start-up includes the splash of a few seconds.
const int kStartRounds = 2000;
const int kStepRounds = 500;
const DWORD kExitBoundMs = 15000;

std::wstring Wide(const std::string& text);
std::string Narrow(const std::wstring& text);

// Mean colour (0xRRGGBB) of a rectangle of a capture; 0 for an empty one.
uint32_t MeanColour(const testsupport::Capture& capture, int left, int top, int right, int bottom);
// The sum of the channels' differences of two colours.
int ColourDistance(uint32_t a, uint32_t b);

// Chooses the first material of a page's browser as a user does: its first
// group opened with a click on the header when it is closed, then a click
// on the group's first cell.
void ChooseFirstMaterial(HWND mainWindow, HWND browser);

// Closes the program through its close box and the confirmation's OK; the
// process must then end, with exit code 0, within the bound.
void CloseConfirmed(const ProgramRun& run, HWND mainWindow);

}  // namespace e2e
