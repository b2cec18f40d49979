#include "IniBytes.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

const BYTE kUtf16LeMark[] = {0xFF, 0xFE};
const BYTE kUtf16BeMark[] = {0xFE, 0xFF};
const BYTE kUtf8Mark[] = {0xEF, 0xBB, 0xBF};

template <size_t N>
bool StartsWith(const BYTE* bytes, size_t size, const BYTE (&mark)[N])
{
    return size >= N && std::equal(mark, mark + N, bytes);
}

// Unit by unit: the bytes need not be aligned for char16_t.
CString FromUtf16(const BYTE* bytes, size_t size, bool bigEndian)
{
    const int high = bigEndian ? 0 : 1;
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(bytes[2 * i + high] << 8 | bytes[2 * i + 1 - high]);
    return CString::FromUtf16(units.data(), int(units.size()));
}

bool IsUtf16(IniEncoding encoding) { return encoding == IniEncoding::Utf16Le || encoding == IniEncoding::Utf16Be; }

// The encoding's mark: none for the ANSI code page.
std::vector<BYTE> MarkOf(IniEncoding encoding)
{
    switch (encoding) {
    case IniEncoding::Utf16Le: return {std::begin(kUtf16LeMark), std::end(kUtf16LeMark)};
    case IniEncoding::Utf16Be: return {std::begin(kUtf16BeMark), std::end(kUtf16BeMark)};
    case IniEncoding::Utf8: return {std::begin(kUtf8Mark), std::end(kUtf8Mark)};
    case IniEncoding::Ansi: break;
    }
    return {};
}

// Calls f(slice, piece) with the text's bytes in the encoding, its mark left
// out, some thousands of characters (the piece) at a time, so that a large
// file is written or compared without a second copy of it whole. A slice ends after a '\n',
// which no encoding joins to the character after it.
template <class F>
void ForEachEncodedSlice(const CString& text, IniEncoding encoding, F f)
{
    const int kSliceChars = 8192;
    const int length = text.GetLength();
    std::string slice;
    for (int start = 0; start < length;) {
        const int lineEnd = text.Find(L'\n', std::min(start + kSliceChars, length - 1));
        const int end = lineEnd < 0 ? length : lineEnd + 1;
        const CString piece = text.Mid(start, end - start);
        if (IsUtf16(encoding)) {
            const std::u16string units = piece.ToUtf16();
            const int high = encoding == IniEncoding::Utf16Be ? 0 : 1;
            slice.resize(units.size() * 2);
            for (size_t i = 0; i < units.size(); ++i) {
                slice[2 * i + high] = char(units[i] >> 8);
                slice[2 * i + 1 - high] = char(units[i] & 0xFF);
            }
        } else {
            slice = encoding == IniEncoding::Utf8 ? piece.ToUtf8() : piece.ToAnsi();
        }
        f(slice, piece);
        start = end;
    }
}

}  // namespace

IniFileText DecodeIniBytes(const BYTE* bytes, size_t size)
{
    IniFileText file;
    if (StartsWith(bytes, size, kUtf16LeMark)) {
        file.text = FromUtf16(bytes + 2, size - 2, false);
    } else if (StartsWith(bytes, size, kUtf16BeMark)) {
        file.encoding = IniEncoding::Utf16Be;
        file.text = FromUtf16(bytes + 2, size - 2, true);
    } else if (StartsWith(bytes, size, kUtf8Mark)) {
        file.encoding = IniEncoding::Utf8;
        file.text = CString::FromUtf8(reinterpret_cast<const char*>(bytes) + 3, int(size - 3));
    } else if (size > 0) {
        file.encoding = IniEncoding::Ansi;
        file.text = CString::FromAnsi(reinterpret_cast<const char*>(bytes), int(size));
    }
    if (size > 0) {
        // The mark was read from the bytes; the rest must come back as it was.
        size_t at = MarkOf(file.encoding).size();
        ForEachEncodedSlice(file.text, file.encoding, [&](const std::string& slice, const CString&) {
            file.exact = file.exact && slice.size() <= size - at &&
                         std::equal(slice.begin(), slice.end(), reinterpret_cast<const char*>(bytes) + at);
            at += slice.size();
        });
        file.exact = file.exact && at == size;
    }
    return file;
}

std::vector<BYTE> EncodeIniText(const CString& text, IniEncoding encoding)
{
    std::vector<BYTE> bytes = MarkOf(encoding);
    // Room for the usual case: one byte a character, two in UTF-16.
    bytes.reserve(bytes.size() + size_t(text.GetLength()) * (IsUtf16(encoding) ? 2 : 1));
    ForEachEncodedSlice(text, encoding, [&](const std::string& slice, const CString&) {
        bytes.insert(bytes.end(), slice.begin(), slice.end());
    });
    // ANSI text whose bytes begin as a mark does (a stray one that began a
    // later line, brought up when the lines before it went) would read as
    // another encoding: an empty line, which no INI reader counts, keeps
    // it off the start.
    if (encoding == IniEncoding::Ansi && (StartsWith(bytes.data(), bytes.size(), kUtf8Mark) ||
                                          StartsWith(bytes.data(), bytes.size(), kUtf16LeMark) ||
                                          StartsWith(bytes.data(), bytes.size(), kUtf16BeMark)))
        bytes.insert(bytes.begin(), {'\r', '\n'});
    return bytes;
}

IniEncoding IniEncodingToWrite(const CString& text, IniEncoding read)
{
    if (read != IniEncoding::Ansi) return read;
    bool fits = true;
    ForEachEncodedSlice(text, read, [&](const std::string& slice, const CString& piece) {
        fits = fits && CString::FromAnsi(slice.data(), int(slice.size())) == piece;
    });
    return fits ? read : IniEncoding::Utf16Le;
}
