// Progress reports of the effect routines, sent synchronously so that the
// receiving view repaints its progress bar while a routine runs.
#include "ProgressMessage.h"

void SendEffectProgress(HWND window, int percent)
{
    if (window) SendMessage(window, EFFECT_PROGRESS_MESSAGE, WPARAM(percent), 0);
}
