// Long lines of a message broken to a width: between words outside a quoted
// name, at a path's separators where one lies within it, anywhere in a word
// with none, never where it fits.
#include "AfxFileName.h"
#include "AfxTextWrap.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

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

// The device message at every width: its lines break between words, never
// inside a name it quotes, a device's name or a range of them, and never
// before a closing mark; each line but one of a single word fits.
TEST(TextWrapTest, AMessageBreaksBetweenWordsAndNeverInsideAQuotedName) {
    // Ten units a Chinese character or closing mark, six a letter or digit.
    const auto unit = [](wchar_t ch) { return ch >= 0x2E80 ? 10 : 6; };
    const auto width = [&](const CString& s) {
        int w = 0;
        for (int i = 0; i < s.GetLength(); ++i) w += unit(s[i]);
        return w;
    };
    FileNameCheck check;
    check.fault = FileNameFault::kDevice;
    check.part = L"CONIN$.jpg";
    const CString text = FileNameFaultText(check);
    const std::vector<CString> whole = {L"“CONIN$.jpg”", L"CONIN$", L"CONOUT$", L"COM1\u00A0到\u00A0COM9",
                                        L"LPT1\u00A0到\u00A0LPT9", L"NUL"};
    for (int most = 80; most <= 400; most += 7) {
        SCOPED_TRACE(most);
        const CString broken = BreakLongLines(text, most, width);
        CString joined = broken;
        joined.Replace(L"\n", L"");
        CString original = text;
        original.Replace(L"\n", L"");
        ASSERT_EQ(joined, original) << "only breaks are added";
        for (const CString& word : whole) EXPECT_GE(broken.Find(word), 0) << word.ToUtf8() << " in " << broken.ToUtf8();
        for (int at = broken.Find(L'\n'); at >= 0; at = broken.Find(L'\n', at + 1))
            EXPECT_EQ(nullptr, std::wcschr(L"，。、）”", broken[at + 1])) << broken.ToUtf8();
        for (int start = 0; start <= broken.GetLength();) {
            int end = broken.Find(L'\n', start);
            if (end < 0) end = broken.GetLength();
            const CString line = broken.Mid(start, end - start);
            EXPECT_LE(width(line), most) << line.ToUtf8();
            start = end + 1;
        }
    }
}

// A quoted path too wide for a line still breaks, after its separators.
TEST(TextWrapTest, AQuotedPathWiderThanTheLineBreaksAfterItsSeparators) {
    const auto width = [](const CString& s) { return 10 * s.GetLength(); };
    const CString broken = BreakLongLines(L"无法打开“C:\\photos\\summer\\a.jpg”。", 110, width);
    EXPECT_EQ(broken,
              CString(L"无法打开\n“C:\\photos\\\nsummer\\\na.jpg”。")) << broken.ToUtf8();
}
