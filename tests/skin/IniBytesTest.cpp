// The bytes of an INI file as text: the encodings by their marks, damaged
// bytes (odd counts, lone surrogates, broken UTF-8) told from text, and the
// text written back byte for byte in the encoding it came in.
#include "skin/IniBytes.h"
#include "skin/IniText.h"

#include <gtest/gtest.h>

namespace {

IniFileText Decode(const std::vector<BYTE>& bytes) { return DecodeIniBytes(bytes.data(), bytes.size()); }

// What a lone surrogate reads as: itself where text is UTF-16, else U+FFFD.
const wchar_t kLoneHigh = sizeof(wchar_t) == 2 ? wchar_t(0xD800) : wchar_t(0xFFFD);

TEST(IniBytes, EachMarkGivesItsEncodingAndDamagedBytesAreToldFromText)
{
    // A lone surrogate is text where text is UTF-16.
    const bool loneIsText = sizeof(wchar_t) == 2;
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
        CString text;
        IniEncoding encoding;
        bool exact;
    } cases[] = {
        {"UTF-16", {0xFF, 0xFE, '[', 0, 'a', 0, ']', 0, 0x57, 0x5B}, L"[a]字", IniEncoding::Utf16Le, true},
        {"UTF-16 pair", {0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}, L"\U0001F600", IniEncoding::Utf16Le, true},
        {"UTF-16 odd count", {0xFF, 0xFE, 'A', 0, 'B'}, L"A", IniEncoding::Utf16Le, false},
        {"UTF-16 lone surrogate", {0xFF, 0xFE, 0x00, 0xD8, 'A', 0}, CString(kLoneHigh) + L"A", IniEncoding::Utf16Le,
         loneIsText},
        {"mark alone", {0xFF, 0xFE}, L"", IniEncoding::Utf16Le, true},
        {"no bytes", {}, L"", IniEncoding::Utf16Le, true},
        {"UTF-16 big-endian", {0xFE, 0xFF, 0, '[', 0, 'a', 0, ']', 0x5B, 0x57}, L"[a]字", IniEncoding::Utf16Be, true},
        {"big-endian pair", {0xFE, 0xFF, 0xD8, 0x3D, 0xDE, 0x00}, L"\U0001F600", IniEncoding::Utf16Be, true},
        {"big-endian odd count", {0xFE, 0xFF, 0, 'A', 0}, L"A", IniEncoding::Utf16Be, false},
        {"big-endian lone surrogate", {0xFE, 0xFF, 0xD8, 0x00, 0, 'A'}, CString(kLoneHigh) + L"A", IniEncoding::Utf16Be,
         loneIsText},
        {"big-endian mark alone", {0xFE, 0xFF}, L"", IniEncoding::Utf16Be, true},
        {"UTF-8", {0xEF, 0xBB, 0xBF, '[', 'a', ']', 0xE5, 0xAD, 0x97}, L"[a]字", IniEncoding::Utf8, true},
        {"UTF-8 broken", {0xEF, 0xBB, 0xBF, 'A', 0xFF, 'B', 0xE5, 0xAD}, L"A\uFFFDB\uFFFD", IniEncoding::Utf8, false},
        {"no mark", {'[', 'a', ']', '\r', '\n', 'k', '=', '1'}, L"[a]\r\nk=1", IniEncoding::Ansi, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IniFileText file = Decode(c.bytes);
        EXPECT_EQ(c.text, file.text);
        EXPECT_EQ(int(c.encoding), int(file.encoding));
        EXPECT_EQ(c.exact, file.exact);
    }
}

TEST(IniBytes, AMarkBeforeTheFirstSectionIsNotPartOfIt)
{
    const std::vector<BYTE> utf8 = {0xEF, 0xBB, 0xBF, '[', 'h', 'e', 'a', 'd', ']', '\r', '\n', 'n', 'u', 'm', '=', '2'};
    std::vector<BYTE> utf16 = {0xFF, 0xFE};  // the same text in UTF-16
    for (size_t i = 3; i < utf8.size(); ++i) {
        utf16.push_back(utf8[i]);
        utf16.push_back(0);
    }
    for (const std::vector<BYTE>& bytes : {utf8, utf16}) {
        const CIniText file(Decode(bytes).text);
        EXPECT_TRUE(file.HasSection(L"head"));
        EXPECT_EQ(CString(L"2"), file.GetString(L"head", L"num"));
    }
}

TEST(IniBytes, TextIsWrittenBackInItsEncoding)
{
    const CString text = L"[a]\r\nk=字\r\n";
    const struct {
        IniEncoding encoding;
        std::vector<BYTE> bytes;
    } cases[] = {
        {IniEncoding::Utf16Le, {0xFF, 0xFE, '[', 0, 'a', 0, ']', 0, '\r', 0, '\n', 0, 'k', 0, '=', 0, 0x57, 0x5B,
                              '\r', 0, '\n', 0}},
        {IniEncoding::Utf16Be, {0xFE, 0xFF, 0, '[', 0, 'a', 0, ']', 0, '\r', 0, '\n', 0, 'k', 0, '=', 0x5B, 0x57, 0,
                                '\r', 0, '\n'}},
        {IniEncoding::Utf8, {0xEF, 0xBB, 0xBF, '[', 'a', ']', '\r', '\n', 'k', '=', 0xE5, 0xAD, 0x97, '\r', '\n'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.encoding));
        EXPECT_EQ(c.bytes, EncodeIniText(text, c.encoding));
        const IniFileText back = Decode(c.bytes);
        EXPECT_EQ(text, back.text);
        EXPECT_EQ(int(c.encoding), int(back.encoding));
    }
    EXPECT_EQ((std::vector<BYTE>{'k', '=', '1'}), EncodeIniText(L"k=1", IniEncoding::Ansi));
    // A character outside the basic plane is a surrogate pair in UTF-16.
    EXPECT_EQ((std::vector<BYTE>{0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}), EncodeIniText(L"\U0001F600", IniEncoding::Utf16Le));
}

TEST(IniBytes, TextIsWrittenInItsOwnEncodingWhileTheCodePageHoldsIt)
{
    const struct {
        const char* name;
        CString text;
        IniEncoding read, written;
    } cases[] = {
        {"ANSI", L"[a]\r\nk=1", IniEncoding::Ansi, IniEncoding::Ansi},
        {"empty", L"", IniEncoding::Ansi, IniEncoding::Ansi},
        // No code page has bytes for half a pair: the UTF-16 mark keeps it.
        {"ANSI with a lone surrogate", L"k=" + CString(wchar_t(0xD800)), IniEncoding::Ansi, IniEncoding::Utf16Le},
        {"UTF-8", L"k=\U0001F382", IniEncoding::Utf8, IniEncoding::Utf8},
        {"UTF-16 big-endian", L"k=\U0001F382", IniEncoding::Utf16Be, IniEncoding::Utf16Be},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(int(c.written), int(IniEncodingToWrite(c.text, c.read)));
    }
}

TEST(IniBytes, AStrayMarkKeepsAnAnsiFileAnsi)
{
    // A mark's bytes at the start of the second line of a file with no mark
    // of its own: the line is no header, and [b] is not a section.
    const std::vector<BYTE> marks[] = {{0xEF, 0xBB, 0xBF}, {0xFF, 0xFE}, {0xFE, 0xFF}};
    for (const std::vector<BYTE>& mark : marks) {
        SCOPED_TRACE(int(mark[0]));
        std::vector<BYTE> bytes = {'\r', '\n'};
        bytes.insert(bytes.end(), mark.begin(), mark.end());
        for (const char c : std::string("[b]\r\nk=1\r\n[c]\r\nk=2\r\n")) bytes.push_back(BYTE(c));
        const IniFileText read = Decode(bytes);
        ASSERT_EQ(int(IniEncoding::Ansi), int(read.encoding));
        const CIniText file(read.text);
        EXPECT_FALSE(file.HasSection(L"b"));
        EXPECT_EQ(CString(L"2"), file.GetString(L"c", L"k"));

        // Saved without the empty first line, the text would start with
        // the mark and read as another encoding.
        const std::vector<BYTE> saved = EncodeIniText(file.GetText(), IniEncoding::Ansi);
        const IniFileText back = Decode(saved);
        EXPECT_EQ(int(IniEncoding::Ansi), int(back.encoding));
        const CIniText reread(back.text);
        EXPECT_FALSE(reread.HasSection(L"b"));
        EXPECT_EQ(CString(L"2"), reread.GetString(L"c", L"k"));
        EXPECT_EQ(file.GetText(), reread.GetText());
    }
}

TEST(IniBytes, ALongFileIsWrittenAndComparedWhole)
{
    // Many times the pieces the text is encoded in, and a line longer than
    // one of them.
    CString text;
    for (int i = 0; i < 3000; ++i) text += L"k=字\U0001F600x\r\n";
    text += CString(L'字', 20000) + L"\r\n";
    const struct {
        IniEncoding encoding;
        size_t size;
    } cases[] = {
        {IniEncoding::Utf16Le, 2 + 3000 * 16 + 20002 * 2},
        {IniEncoding::Utf16Be, 2 + 3000 * 16 + 20002 * 2},
        {IniEncoding::Utf8, 3 + 3000 * 12 + 20000 * 3 + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.encoding));
        std::vector<BYTE> bytes = EncodeIniText(text, c.encoding);
        EXPECT_EQ(c.size, bytes.size());
        const IniFileText back = Decode(bytes);
        EXPECT_TRUE(text == back.text);
        EXPECT_TRUE(back.exact);
        // A last byte that is no text: an odd byte of UTF-16, broken UTF-8.
        bytes.push_back(0xFF);
        EXPECT_FALSE(Decode(bytes).exact);
    }
}

}  // namespace
