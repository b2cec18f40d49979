// The version files' first line in either encoding.
#include "app/FirstLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CString LineOf(const std::string& bytes)
{
    // The size is passed along because UTF-16 input holds zero bytes that would end a C string
    // early.
    return FirstTextLine(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}

TEST(FirstLine, ReadsTheFirstLineInEitherEncoding)
{
    // The UTF-16 rows give std::string an explicit length; without it the bytes would end at the
    // first zero. The 14 bytes are the two-byte mark and six two-byte characters.
    struct Case {
        std::string bytes;
        const wchar_t* line;
    } cases[] = {
        {"2.1.0\r\nsecond", L"2.1.0"},
        {"\xEF\xBB\xBF" "版本 3\nsecond", L"版本 3"},
        {std::string("\xFF\xFE" "4\0.\0" "0\0\r\0\n\0x\0", 14), L"4.0"},
        {std::string("\xFF\xFE" "7\0" "8", 5), L"7"},  // an odd last byte
        {std::string("\xFF\xFE", 2), L""},
        {"no line end", L"no line end"},
        {"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(CString(c.line), LineOf(c.bytes)) << c.bytes;
}

}  // namespace
