// A program's text as UTF-8 and back: GoogleTest prints and compares
// std::string, while the controls and documents hold CString.
#pragma once

#include "framework/AfxString.h"

#include <string>

namespace testsupport {

inline std::string Narrow(const CString& text) { return text.ToUtf8(); }
inline CString Wide(const std::string& text) { return CString::FromUtf8(text.c_str()); }

}  // namespace testsupport
