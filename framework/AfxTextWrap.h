// Lines of a message broken to a width, for a box the system sizes to its
// longest unbroken word: a path holds no space, and a long one made a box
// wider than the screen.
#pragma once

#include "AfxString.h"

#include <functional>

// `text` with a line break put into each line wider than `most` (as
// `width` measures it), at the last place that keeps the piece within it:
// between words (after a slash, backslash or space, or next to a Chinese
// character; never inside a word of letters and digits, at a no-break
// space, after an opening mark or before a closing one) and outside a
// quoted name (“...”), a path ("C:\...", "\\server\...") and a number
// with its unit ("30000 × 20000 像素", "12 MB"); where none is, after a
// separator inside one; else before the character that would pass the
// width. Lines that fit, and the breaks already there, stay as they are.
CString BreakLongLines(const CString& text, int most, const std::function<int(const CString&)>& width);
