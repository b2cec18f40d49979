// The main window's keyboard shortcuts for the modeless pages and panels
// that hold the focus in its place.
#pragma once

#include "framework/win/AfxWin.h"

// The main window's table (a resource: freed with the module).
HACCEL LoadMainWindowKeys();
// TRUE when the message is one of the table's shortcuts and went to the
// main window as its command; FALSE without a table or a main window.
BOOL TranslateMainWindowKey(HACCEL table, MSG* pMsg);
