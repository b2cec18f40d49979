// Rectangles printed as {left,top,right,bottom} in test failures.
#pragma once

#include "framework/Afx.h"

#include <ostream>

inline void PrintTo(const CRect& r, std::ostream* out)
{
    *out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
