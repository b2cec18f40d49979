// Progress of the effect routines: message 0x402 with a percentage, sent to
// the window the processor holds. Natively a window is an opaque handle and
// sending does nothing.
#pragma once

#include "imagelib/WinTypes.h"

#ifndef _WIN32
struct HWND__;
typedef HWND__* HWND;
#endif

// The progress-bar set-position message the view understands.
const UINT EFFECT_PROGRESS_MESSAGE = 0x402;

// Sends the percentage to the window; nothing for a null window.
void SendEffectProgress(HWND window, int percent);
