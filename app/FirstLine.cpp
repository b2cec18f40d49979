/*
 * Decodes the whole buffer, as its byte-order mark tells, and only then looks for the line break;
 * text without one comes back whole.
 */
#include "FirstLine.h"

#include <string>

CString FirstTextLine(const BYTE* bytes, size_t size)
{
    CString text;
    // The size is tested first, so an empty buffer is not indexed.
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        std::wstring wide((size - 2) / 2, L'\0');
        for (size_t i = 0; i < wide.size(); ++i) wide[i] = wchar_t(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
        text = CString(wide.data(), int(wide.size()));
    } else {
        const size_t skip = size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
        text = CString::FromUtf8(reinterpret_cast<const char*>(bytes) + skip, int(size - skip));
    }
    const int end = text.FindOneOf(L"\r\n");
    return end < 0 ? text : text.Left(end);
}
