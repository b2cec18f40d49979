// How the tool dialogs read numbers typed into their edits as they change:
// never past the range of the type they land in, never a value that is not
// finite, and never a refusal of a number that is still being typed.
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

// Whether the text is a number still being typed: no digit yet, only blanks,
// a sign and a point ("", "-", "+", ".", "-."). An edit that acts on each
// change waits on such a text, and only OK refuses what is then no number.
bool IsNumberBegun(const CString& text);
