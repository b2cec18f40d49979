// Natively there is no window to inform; the windows build sends from
// win/ProgressWin.cpp.
#ifndef _WIN32
#include "ProgressMessage.h"

void SendEffectProgress(HWND, int) {}
#endif
