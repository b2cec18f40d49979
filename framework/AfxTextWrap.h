// Lines of a message broken to a width, for a box the system sizes to its
// longest unbroken word: a path holds no space, and a long one made a box
// wider than the screen.
#pragma once

#include "AfxString.h"

#include <functional>

// `text` with a line break put into each line wider than `most` (as
// `width` measures it): after the last slash, backslash or space that
// keeps the piece within it, else before the character that would pass it.
// Lines that fit, and the breaks already there, stay as they are.
CString BreakLongLines(const CString& text, int most, const std::function<int(const CString&)>& width);
