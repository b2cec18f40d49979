// The main window's keyboard shortcuts for the modeless pages and panels
// that hold the focus in its place.
#pragma once

#include "framework/win/AfxWin.h"

// The main window's table (a resource: freed with the module).
HACCEL LoadMainWindowKeys();
// TRUE when the message is a shortcut of the active photo window's table or
// of `table` and went to the main window as its command, as the main window
// itself takes them: a page or panel holding the focus keeps no shortcut
// from the photo. An edit box keeps the keys it uses itself (those without
// Ctrl or Alt but the function keys, and Ctrl with Z, X, C, V or A). FALSE
// without a table or a main window.
BOOL TranslateMainWindowKey(HACCEL table, MSG* pMsg);
// Whether the window is an edit box (of its own or inside a combo box).
bool IsEditBox(HWND wnd);
