// A text read as one whole number, without overflow: what the edits, spin
// boxes, presets and version files take as their numbers.
#pragma once

#include "framework/Afx.h"

// A text read as a whole number: the leading blanks skipped, an optional
// sign and the digits; a number beyond the int range saturates.
struct ParsedNumber {
    bool hasNumber = false;  // at least one digit
    bool trailing = false;   // anything (blanks included) after the number
    int value = 0;           // 0 without a number
};

ParsedNumber ParseWholeNumber(const CString& text);

// The text read as far as it is a number (0 without one), clamped to the
// int range: what the edits take as their value.
int LeadingNumber(const CString& text);
