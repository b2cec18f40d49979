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

// The whole text, blanks around it allowed, as a number: false, with the
// value untouched, when anything else is in it or the number does not fit.
bool ReadWholeInt(const CString& text, int& value);
bool ReadWholeDouble(const CString& text, double& value);
