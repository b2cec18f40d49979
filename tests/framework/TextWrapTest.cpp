// Long lines of a message broken to a width: at a path's separators where
// one lies within it, anywhere in a word with none, never where it fits.
#include "AfxTextWrap.h"

#include <gtest/gtest.h>

TEST(TextWrapTest, LongLinesBreakWithinTheWidthAtSeparatorsWhereThereAreAny) {
    // Ten units a character: a width of 100 takes ten.
    const auto width = [](const CString& s) { return 10 * s.GetLength(); };
    const struct {
        const char* what;
        const wchar_t* text;
        const wchar_t* broken;
    } cases[] = {
        {"a line that fits", L"无法写入文件：", L"无法写入文件："},
        {"exactly the width", L"0123456789", L"0123456789"},
        {"a path, after its backslashes", L"C:\\photos\\2026\\summer\\a.jpg",
         L"C:\\photos\\\n2026\\\nsummer\\\na.jpg"},
        {"forward slashes and spaces", L"see d:/one/two three four", L"see d:/\none/two \nthree four"},
        {"a word with no separator", L"aaaaaaaaaaaaaaaaaaaaaaaaa", L"aaaaaaaaaa\naaaaaaaaaa\naaaaa"},
        {"each line on its own, breaks kept", L"无法写入文件：\nC:\\n0259aaaaaaaaaaa.clv\n\nend",
         L"无法写入文件：\nC:\\\nn0259aaaaa\naaaaaa.clv\n\nend"},
        {"an empty text", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CString broken = BreakLongLines(c.text, 100, width);
        EXPECT_EQ(broken, c.broken) << broken.ToUtf8();
    }
}
