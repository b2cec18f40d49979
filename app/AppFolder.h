// The program folder: the executable's folder without a trailing backslash,
// the prefix of every "\data\..." path. Set once at start-up.
#pragma once

#include "framework/Afx.h"

extern CString g_strAppFolder;
