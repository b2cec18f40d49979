// The gradient presets file: the colour text, reading a
// file (well formed, damaged, huge counts) and writing it back over an old one.
#include "skin/GradientPresets.h"
#include "skin/IniText.h"

#include <gtest/gtest.h>

namespace {

TEST(GradientPresets, ColourText)
{
    struct Case {
        const wchar_t* text;
        COLORREF color;
    };
    // Blue takes whatever follows the last separator found, which is why a lone number lands there
    // and "3,4" reads as 3. Each number is then cut to its low byte: 300 is 0x12C and leaves 0x2C,
    // or 44, and -1 leaves 255. The overlong number stops at the largest int, whose low byte is
    // 255 too.
    const Case cases[] = {
        {L"255,128,0", RGB(255, 128, 0)},
        {L"", RGB(0, 0, 0)},
        {L"10,20", RGB(10, 0, 20)},          // the missing comma empties green
        {L"255", RGB(0, 0, 255)},            // and red too
        {L"300,0,0", RGB(44, 0, 0)},         // low 8 bits
        {L"-1,0,0", RGB(255, 0, 0)},
        {L" 7 , 8x,9", RGB(7, 8, 9)},        // each part read as far as its digits go
        {L"99999999999999999999,0,1", RGB(255, 0, 1)},  // saturated, not wrapped at random
        {L"a,b,c", RGB(0, 0, 0)},
        {L"1,2,3,4", RGB(1, 2, 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.color, ParseColorText(c.text)) << CString(c.text).ToUtf8();

    // Colours written by the formatter must survive the parser, since presets are saved through
    // one and loaded through the other.
    for (COLORREF color : {RGB(0, 0, 0), RGB(255, 128, 0), RGB(1, 2, 3), RGB(255, 255, 255)})
        EXPECT_EQ(color, ParseColorText(FormatColorText(color)));
    EXPECT_EQ(CString(L"255,128,0"), FormatColorText(RGB(255, 128, 0)));
}

TEST(GradientPresets, ReadsTheFile)
{
    struct Case {
        const char* name;
        const wchar_t* text;
        std::vector<GradientPreset> presets;
    };
    // The second preset also checks that section names ignore case, that spaces around keys and
    // values are dropped and that quotes are removed. Where [color2] is missing, [color3] is not
    // reached although the count covers it. The same stop ends the read after one preset when the
    // count is 4000000000, which doesn't fit a signed 32-bit int.
    const Case cases[] = {
        {"two presets",
         L"[head]\r\ncolornum=2\r\n[color1]\r\ncolorstart=255,0,0\r\ncolorend=0,0,255\r\nangle=2\r\n"
         L"[COLOR2]\r\n colorstart = 1,2,3 \r\ncolorend=\"4,5,6\"\r\nangle=4\r\n",
         {{RGB(255, 0, 0), RGB(0, 0, 255), 2}, {RGB(1, 2, 3), RGB(4, 5, 6), 4}}},
        {"no count: no presets", L"[color1]\r\ncolorstart=255,0,0\r\n", {}},
        {"missing keys read as black and 0", L"[head]\ncolornum=1\n[color1]\nangle=3\n", {{0, 0, 3}}},
        {"a direction outside 1..4 is kept", L"[head]\ncolornum=1\n[color1]\nangle=9\n", {{0, 0, 9}}},
        {"reading stops at the first missing section",
         L"[head]\ncolornum=3\n[color1]\nangle=1\n[color3]\nangle=3\n", {{0, 0, 1}}},
        {"a huge count reads what is there",
         L"[head]\ncolornum=4000000000\n[color1]\nangle=2\n", {{0, 0, 2}}},
        {"a negative count reads nothing", L"[head]\ncolornum=-3\n[color1]\nangle=2\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.presets, ReadGradientPresets(CIniText(c.text)));
    }
}

TEST(GradientPresets, ReadingCapsTheCount)
{
    CIniText file;
    // Five presets more than the cap are expected at first and trimmed below. The count in the
    // file is a literal, so it must stay above kMaxGradientPresets; otherwise the count and not
    // the cap would end the read.
    std::vector<GradientPreset> many(kMaxGradientPresets + 5, GradientPreset{RGB(1, 2, 3), RGB(4, 5, 6), 3});
    // Written by hand beyond the cap: the reader stops at the cap.
    file.WriteString(L"head", L"colornum", L"1005");
    // Section numbers start at 1, and each one must exist, because a gap would end the read before
    // the cap is reached.
    for (int i = 1; i <= kMaxGradientPresets + 5; ++i) {
        CString section;
        section.Format(L"color%d", i);
        file.WriteString(section, L"angle", L"3");
        file.WriteString(section, L"colorstart", L"1,2,3");
        file.WriteString(section, L"colorend", L"4,5,6");
    }
    many.resize(kMaxGradientPresets);
    EXPECT_EQ(many, ReadGradientPresets(file));
}

TEST(GradientPresets, WritingReplacesTheOldPresetsAndReadsBack)
{
    // The old file holds more presets than are written, so leftovers would show up as [color2] and
    // [color3]. The unrelated [other] section has to survive the write.
    CIniText file(L"[other]\r\nkeep=1\r\n[head]\r\ncolornum=3\r\n"
                  L"[color1]\r\nangle=1\r\n[color2]\r\nangle=2\r\n[color3]\r\nangle=3\r\n");
    const std::vector<GradientPreset> presets = {{RGB(9, 8, 7), RGB(6, 5, 4), 4}};
    WriteGradientPresets(file, presets);

    EXPECT_EQ(presets, ReadGradientPresets(file));
    // Reading back alone can't prove the removal: with a count of 1 the reader ignores stale
    // sections.
    EXPECT_FALSE(file.HasSection(L"color2"));
    EXPECT_FALSE(file.HasSection(L"color3"));
    EXPECT_EQ(CString(L"1"), file.GetString(L"other", L"keep"));
    EXPECT_EQ(CString(L"9,8,7"), file.GetString(L"color1", L"colorstart"));

    // A fresh file, and the text read again as a new file.
    CIniText fresh;
    WriteGradientPresets(fresh, {{RGB(1, 1, 1), RGB(2, 2, 2), 1}, {RGB(3, 3, 3), RGB(4, 4, 4), 2}});
    // Parsing the produced text again checks the serialised form and not just the state held in
    // memory.
    const CIniText reread(fresh.GetText());
    EXPECT_EQ(ReadGradientPresets(fresh), ReadGradientPresets(reread));
    EXPECT_EQ(2u, ReadGradientPresets(reread).size());

    // An empty list still has to clear what was there, both the count and the old sections.
    WriteGradientPresets(fresh, {});
    EXPECT_TRUE(ReadGradientPresets(fresh).empty());
    EXPECT_FALSE(fresh.HasSection(L"color1"));
}

TEST(IniText, LookupRules)
{
    // The text packs in the awkward cases: a key before any section, spaces inside the brackets, a
    // comment line, a repeated key and a repeated section.
    const CIniText file(L"stray=1\n[ Sec ]\n; note\nKey = \"quoted\" \nkey=second\n[sec]\nother=x\n");
    EXPECT_TRUE(file.HasSection(L"SEC"));
    EXPECT_EQ(CString(L"quoted"), file.GetString(L"sec", L"KEY"));  // the first key of the first section
    // The second [sec] is not merged into the first, so its key reads as empty, just like a key in
    // an unknown section.
    EXPECT_EQ(CString(), file.GetString(L"sec", L"other"));
    EXPECT_EQ(CString(), file.GetString(L"none", L"key"));
    EXPECT_FALSE(file.HasSection(L""));

    // Values are cut to one character less than kProfileValueChars. The 200 digits only show this
    // while that limit is no higher than 200.
    const CIniText longValue(L"[s]\nk=" + CString(L'7', 200) + L"\n");
    EXPECT_EQ(kProfileValueChars - 1, longValue.GetString(L"s", L"k").GetLength());
}

}  // namespace
