// The program folder and the Windows folder, set once at start-up.
#pragma once

#include "framework/Afx.h"

// The executable's folder without a trailing backslash, the prefix of
// every "\data\..." path.
extern CString g_strAppFolder;
// The Windows folder without a trailing backslash; see WindowsFolder().
extern CString g_strWindowsFolder;
