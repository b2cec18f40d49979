// Fuzz target of the text-table entries used as format patterns (LANG.ini,
// FRAME.ini): the first byte picks one of the argument lists the program
// hands such a pattern, the rest, as UTF-8, is the pattern. A stray or surplus conversion takes a blank
// or zero, never an argument that is not there, and every conversion's text
// is bounded.
#include "FuzzCheck.h"
#include "framework/Afx.h"

#include <cstdint>
#include <cstring>
#include <functional>

namespace {

// A conversion writes at most its width or precision (each capped at 4096)
// and the digits of the largest double.
constexpr int kLongestConversion = 4096 + 320;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const uint8_t pick = data[0];
    ++data, --size;
    // A table's text ends at its first zero, as the pattern is handed over.
    const uint8_t* zero = static_cast<const uint8_t*>(memchr(data, 0, size));
    const CString pattern = CString::FromUtf8(reinterpret_cast<const char*>(data), int(zero ? zero - data : size));
    const CString name(L"图片.jpg");
    const std::function<void(CString&)> uses[] = {
        [&](CString& s) { s.Format(pattern); },
        [&](CString& s) { s.Format(pattern, 7); },
        [&](CString& s) { s.Format(pattern, 3, name); },
        [&](CString& s) { s.Format(pattern, static_cast<const wchar_t*>(name)); },
        [&](CString& s) { s.Format(pattern, 640, 480); },
        [&](CString& s) { s.Format(pattern, 1.0 / 250); },
        [&](CString& s) { s.Format(pattern, 1e308); },
        [&](CString& s) { s.Format(pattern, 12u, 40u); },
    };
    const auto& use = uses[pick % (sizeof uses / sizeof uses[0])];
    CString once, again;
    use(once);
    use(again);
    FuzzCheck(once == again, "a pattern formats the same text twice");
    FuzzCheck(int64_t(once.GetLength()) <= int64_t(pattern.GetLength()) * kLongestConversion,
              "each conversion's text is bounded");
    if (pattern.Find(L'%') < 0) FuzzCheck(once == pattern, "a text without conversions is itself");
    return 0;
}
