// The two escapes of user-interface texts: backslash-n and backslash-t in an
// INI value stand for a line feed and a tab.
#pragma once

#include "framework/Afx.h"

// A copy of `raw` with every "\n" turned into a line feed, then every "\t"
// into a tab. A backslash has no escape of its own.
CString ExpandLangEscapes(const CString& raw);
