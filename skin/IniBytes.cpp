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

template <size_t N>
std::vector<BYTE> ToUtf16(const CString& text, const BYTE (&mark)[N], bool bigEndian)
{
    const std::u16string units = text.ToUtf16();
    std::vector<BYTE> bytes(std::begin(mark), std::end(mark));
    bytes.reserve(N + units.size() * 2);
    for (const char16_t unit : units) {
        const BYTE high = BYTE(unit >> 8), low = BYTE(unit & 0xFF);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
    }
    return bytes;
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
        const std::vector<BYTE> again = EncodeIniText(file.text, file.encoding);
        file.exact = std::equal(again.begin(), again.end(), bytes, bytes + size);
    }
    return file;
}

std::vector<BYTE> EncodeIniText(const CString& text, IniEncoding encoding)
{
    if (encoding == IniEncoding::Utf16Le) return ToUtf16(text, kUtf16LeMark, false);
    if (encoding == IniEncoding::Utf16Be) return ToUtf16(text, kUtf16BeMark, true);
    std::vector<BYTE> bytes;
    if (encoding == IniEncoding::Utf8) bytes.assign(std::begin(kUtf8Mark), std::end(kUtf8Mark));
    const std::string narrow = encoding == IniEncoding::Utf8 ? text.ToUtf8() : text.ToAnsi();
    bytes.insert(bytes.end(), narrow.begin(), narrow.end());
    return bytes;
}
