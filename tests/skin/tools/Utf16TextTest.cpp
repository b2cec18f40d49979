// UTF-8 text tables turned into UTF-16LE for the INI functions.
#include "Utf16Text.h"

#include <gtest/gtest.h>

namespace {

// Writes each unit with its low byte first whatever the machine's own order, so 0x786E becomes 6E
// 78.
std::vector<uint8_t> Units(std::initializer_list<uint16_t> units)
{
    std::vector<uint8_t> bytes;
    for (uint16_t u : units) {
        bytes.push_back(uint8_t(u));
        bytes.push_back(uint8_t(u >> 8));
    }
    return bytes;
}

TEST(Utf16Text, Converts)
{
    // Each result starts with the byte-order mark, even for empty text. The character beyond the
    // basic plane is U+1F600: less 0x10000 it leaves 0xF600, whose upper ten bits 0x3D give 0xD83D
    // and lower ten bits 0x200 give 0xDE00.
    const struct {
        const char* what;
        std::string utf8;
        std::vector<uint8_t> utf16;
    } cases[] = {
        {"empty", "", Units({0xFEFF})},
        {"ascii with line ends made CR LF", "a=1\nb", Units({0xFEFF, 'a', '=', '1', '\r', '\n', 'b'})},
        {"CR LF kept as one line end", "a\r\nb", Units({0xFEFF, 'a', '\r', '\n', 'b'})},
        {"Chinese", "\xE7\xA1\xAE\xE5\xAE\x9A", Units({0xFEFF, 0x786E, 0x5B9A})},
        {"beyond the basic plane", "\xF0\x9F\x98\x80", Units({0xFEFF, 0xD83D, 0xDE00})},
        {"UTF-8 byte-order mark dropped", "\xEF\xBB\xBFx", Units({0xFEFF, 'x'})},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_TRUE(Utf8ToUtf16Text(c.utf8, out, error)) << c.what << ": " << error;
        EXPECT_EQ(c.utf16, out) << c.what;
    }
}

TEST(Utf16Text, RefusesWhatIsNotUtf8)
{
    // Lines count from 1, but bytes count from 0 over the whole text: in the first case 'a' is 0,
    // the line end 1 and the bad byte 2. A truncated character is reported at its first byte.
    const struct {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"GBK bytes", "a\n\xB4\xF2", "line 2, byte 2"},
        {"truncated", "ab\xE7\xA1", "line 1, byte 2"},
        {"over-long slash", "\xC0\xAF", "byte 0"},
        {"surrogate", "\xED\xA0\x80", "byte 0"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "byte 0"},
        {"stray continuation", "x\x80", "byte 1"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_FALSE(Utf8ToUtf16Text(c.bytes, out, error)) << c.what;
        // Only the position is searched for, so the wording around it may change.
        EXPECT_NE(std::string::npos, error.find(c.error)) << c.what << ": " << error;
    }
}

}  // namespace
