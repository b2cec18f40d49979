#include "IniBytes.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

const BYTE kUtf16Mark[] = {0xFF, 0xFE};
const BYTE kUtf8Mark[] = {0xEF, 0xBB, 0xBF};

template <size_t N>
bool StartsWith(const BYTE* bytes, size_t size, const BYTE (&mark)[N])
{
    return size >= N && std::equal(mark, mark + N, bytes);
}

}  // namespace

IniFileText DecodeIniBytes(const BYTE* bytes, size_t size)
{
    IniFileText file;
    if (StartsWith(bytes, size, kUtf16Mark)) {
        // Unit by unit: the bytes need not be aligned for char16_t.
        std::u16string units((size - 2) / 2, u'\0');
        for (size_t i = 0; i < units.size(); ++i)
            units[i] = char16_t(bytes[2 + 2 * i] | bytes[3 + 2 * i] << 8);
        file.text = CString::FromUtf16(units.data(), int(units.size()));
    } else if (StartsWith(bytes, size, kUtf8Mark)) {
        file.encoding = IniEncoding::Utf8;
        file.text = CString::FromUtf8(reinterpret_cast<const char*>(bytes) + 3, int(size - 3));
    } else if (size > 0) {
        file.encoding = IniEncoding::Ansi;
        file.text = CString::FromAnsi(reinterpret_cast<const char*>(bytes), int(size));
    }
    return file;
}

std::vector<BYTE> EncodeIniText(const CString& text, IniEncoding encoding)
{
    std::vector<BYTE> bytes;
    if (encoding == IniEncoding::Utf16) {
        const std::u16string units = text.ToUtf16();
        bytes.assign(std::begin(kUtf16Mark), std::end(kUtf16Mark));
        bytes.reserve(2 + units.size() * 2);
        for (const char16_t unit : units) {
            bytes.push_back(BYTE(unit & 0xFF));
            bytes.push_back(BYTE(unit >> 8));
        }
        return bytes;
    }
    if (encoding == IniEncoding::Utf8)
        bytes.assign(std::begin(kUtf8Mark), std::end(kUtf8Mark));
    const std::string narrow = encoding == IniEncoding::Utf8 ? text.ToUtf8() : text.ToAnsi();
    bytes.insert(bytes.end(), narrow.begin(), narrow.end());
    return bytes;
}
