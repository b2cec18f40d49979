// The numbers of a slider row: how a slider position is shown in its edit
// ("%d", "%.1f" of position x 0.1, "%1.3f" of position x 0.01 or 0.001), what the
// routine is given, and which position a typed text asks for. Reading is
// overflow-safe and goes to the nearest position, so that every shown text
// reads back as the position that wrote it.
#pragma once

#include "framework/Afx.h"

enum class ValueFormat {
    Whole,       // "%d", scale 1
    Tenths,      // "%.1f", scale 0.1
    Hundredths,  // "%1.3f", scale 0.01
    Thousandths, // "%1.3f", scale 0.001
};

// The parameter the pixel routine gets for a position.
double ScaledValue(ValueFormat format, int position);

// The edit's text for a position.
CString FormatPosition(ValueFormat format, int position);

// A text's leading decimal number (blanks, a sign, digits, a point, more
// digits), saturated far beyond any picture size; `none` when it has no
// digits. Whatever follows the number is ignored.
double LeadingNumber(const CString& text, double none);

// The position a typed text asks for: its leading decimal number (0 without
// one) divided by the scale and rounded to the nearest position, clamped to
// [min, max]. Long digit strings and huge values saturate before any cast.
int ParsePosition(ValueFormat format, const CString& text, int min, int max);

// The rule of the edits that keep their text inside limits. A text that
// can still become a valid value by typing on (empty, "0", "0.0" below a
// minimum of 0.01) is left as it is; a text beyond the maximum, one that
// can only stay below the minimum, or one that is no number is rewritten to
// the nearest limit's shortest text.
struct TypedText {
    int position = 0;  // clamped to the limits
    bool rewrite = false;
    CString text;  // the limit's text when rewrite is set
};

TypedText CheckTypedText(ValueFormat format, const CString& text, int min, int max);
