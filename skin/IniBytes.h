// The bytes of an INI file as text and back, apart from the file itself so
// that any bytes can be tried on it: UTF-16 (either byte order) or UTF-8
// after its byte-order mark, otherwise the ANSI code page. Text is written
// back in the encoding it was read in, unless that is the code page and the
// text no longer fits it; a new file, and one whose text outgrew the code
// page, is UTF-16LE with its mark, which the system's profile functions read
// whatever the code page.
#pragma once

#include "framework/Afx.h"

#include <vector>

enum class IniEncoding { Utf16Le, Utf16Be, Utf8, Ansi };

struct IniFileText {
    CString text;
    IniEncoding encoding = IniEncoding::Utf16Le;
    // Whether the text written back unchanged gives the same bytes. Bytes
    // that are not text in their encoding (an odd byte of UTF-16, broken
    // UTF-8, a lone surrogate where text is not UTF-16, bytes outside the
    // code page) read as something else: a file of them must not be
    // written over, or what was unreadable would be lost for good.
    bool exact = true;
};

// No bytes read as an empty UTF-16LE text; a last odd byte of UTF-16 is left
// out; a lone surrogate is kept where the text is UTF-16 (the windows build)
// and is U+FFFD natively.
IniFileText DecodeIniBytes(const BYTE* bytes, size_t size);
// ANSI text that would begin with the bytes of a mark gets an empty line
// first, so that it reads back as ANSI with the same lines.
std::vector<BYTE> EncodeIniText(const CString& text, IniEncoding encoding);
// The encoding to write a text read in `read` in: the same, but for text
// the ANSI code page has no bytes for (a character it lacks would come back
// as '?'), which is written as UTF-16LE.
IniEncoding IniEncodingToWrite(const CString& text, IniEncoding read);
