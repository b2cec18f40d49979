// Numbers typed into edits: reading a text as one whole number without
// overflow, judging it against a range, the spin box's steps and typed-text
// rule, and the text of a number still being typed, which every edit that
// acts on each change waits on.
#pragma once

#include "app/WholeNumber.h"
#include "framework/Afx.h"

// The slider edit's judgement of its text.
enum class SliderTextCheck {
    Valid = 0,
    OutOfRange = 1,
    NotANumber = 2,  // no number, or anything after it
    LoneSign = 3,    // a single "+" or "-", on its way to being a number
};

SliderTextCheck CheckSliderText(const CString& text, int min, int max);

// A triangle of the spin box: the value plus or minus the step, inside
// [min, max] on both sides (a short text below the minimum steps up to it),
// without overflow.
int SpinStepValue(int value, int step, bool up, int min, int max);

// Whether the text is a number still being typed: no digit yet, only blanks,
// a sign and a point ("", "-", "+", ".", "-."). An edit that acts on each
// change waits on such a text; what is then no number is refused or
// restored only when the user confirms or leaves the edit.
bool IsNumberBegun(const CString& text);

// What the spin box does with a text typed into its edit: nothing while it
// is a number still being typed or shorter than minLength; otherwise the
// number read from it, clamped to the range.
bool SpinTypedValue(const CString& text, int minLength, int min, int max, int& value);

// The value a spin box holds for its text, whatever its length: the number
// clamped to the range.
int SpinClampedText(const CString& text, int min, int max);
