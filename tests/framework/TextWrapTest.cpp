// Long lines of a message broken to a width: between words outside a quoted
// name, a path and a number with its unit, at a path's separators where it
// is wider than a line, anywhere in a word with none, never where it fits.
#include "AfxFileName.h"
#include "AfxTextWrap.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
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
        {"a path too long for the rest of a line starts the next", L"see d:/one/two three four",
         L"see \nd:/one/\ntwo three \nfour"},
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

// Messages at every width: their lines break between words, never inside
// a quoted name, a device's name or a range of them, a path or a number
// with its unit that fits a line with the mark after it, and never before
// a closing mark; each
// line but one of a single word fits.
TEST(TextWrapTest, AMessageBreaksBetweenWordsAndNeverInsideANamePathOrNumber) {
    // Ten units a Chinese character or closing mark, six a letter or digit.
    const auto unit = [](wchar_t ch) { return ch >= 0x2E80 ? 10 : 6; };
    const auto width = [&](const CString& s) {
        int w = 0;
        for (int i = 0; i < s.GetLength(); ++i) w += unit(s[i]);
        return w;
    };
    FileNameCheck device;
    device.fault = FileNameFault::kDevice;
    device.part = L"CONIN$.jpg";
    const struct {
        CString text;
        std::vector<CString> whole;
    } cases[] = {
        {FileNameFaultText(device),
         {L"“CONIN$.jpg”", L"CONIN$", L"CONOUT$", L"COM1\u00A0到\u00A0COM9", L"LPT1\u00A0到\u00A0LPT9", L"NUL"}},
        {L"GIF 图片最大只能是 65535 × 65535 像素，这张是 70000 × 20000 像素。请先缩小图片，或换一种格式保存。",
         {L"65535 × 65535 像素", L"70000 × 20000 像素"}},
        {L"D:\\照片\\2026年夏天\\海边的日落.jpg 已存在。\n要替换它吗？", {L"D:\\照片\\2026年夏天\\海边的日落.jpg"}},
        {L"文件大小 12 MB，用时 45 秒，转了 -30.5 度", {L"12 MB", L"45 秒", L"30.5 度"}},
    };
    for (const auto& c : cases) {
        for (int most = 80; most <= 400; most += 7) {
            SCOPED_TRACE(c.text.ToUtf8() + " at " + std::to_string(most));
            const CString broken = BreakLongLines(c.text, most, width);
            CString joined = broken;
            joined.Replace(L"\n", L"");
            CString original = c.text;
            original.Replace(L"\n", L"");
            ASSERT_EQ(joined, original) << "only breaks are added";
            // Whole where it fits with the mark or blank after it.
            for (const CString& word : c.whole) {
                if (width(word) + 10 <= most) {
                    EXPECT_GE(broken.Find(word), 0) << word.ToUtf8() << " in " << broken.ToUtf8();
                }
            }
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
}

// A quoted path too wide for a line still breaks, after its separators.
TEST(TextWrapTest, AQuotedPathWiderThanTheLineBreaksAfterItsSeparators) {
    const auto width = [](const CString& s) { return 10 * s.GetLength(); };
    const CString broken = BreakLongLines(L"无法打开“C:\\photos\\summer\\a.jpg”。", 110, width);
    EXPECT_EQ(broken,
              CString(L"无法打开\n“C:\\photos\\\nsummer\\\na.jpg”。")) << broken.ToUtf8();
}
