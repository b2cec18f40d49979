// How the tool dialogs read numbers typed into their edits as they change:
// never past the range of the type they land in, never a value that is not
// finite.
#pragma once

#include "framework/Afx.h"

// A leading whole number as the C library's conversion reads it (blanks,
// a sign, digits; the rest ignored), 0 without one; beyond int it stops at
// the nearest end instead of overflowing.
int LeadingInt(const CString& text);

// A leading decimal number as the C library's conversion reads it, 0
// without one or when it is not finite.
double LeadingDouble(const CString& text);
