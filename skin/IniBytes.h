// The bytes of an INI file as text and back, apart from the file itself so
// that any bytes can be tried on it: UTF-16LE after its byte-order mark,
// UTF-8 after its mark, otherwise the ANSI code page. Text is written back
// in the encoding it was read in; a new file is UTF-16LE with its mark, which
// the system's profile functions read whatever the code page.
#pragma once

#include "framework/Afx.h"

#include <vector>

enum class IniEncoding { Utf16, Utf8, Ansi };

struct IniFileText {
    CString text;
    IniEncoding encoding = IniEncoding::Utf16;
};

// No bytes read as an empty UTF-16 text; a last odd byte of UTF-16 is left
// out; a lone surrogate is kept where the text is UTF-16 (the windows build)
// and is U+FFFD natively.
IniFileText DecodeIniBytes(const BYTE* bytes, size_t size);
std::vector<BYTE> EncodeIniText(const CString& text, IniEncoding encoding);
