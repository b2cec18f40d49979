// What the side bars' layout tests share: a rectangle as text in their
// failures, and the filter that shows every control.
#pragma once

#include "framework/Afx.h"

#include <string>

inline std::string Print(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

const auto kAll = [](int) { return true; };
