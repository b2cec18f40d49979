// The character picture's candidates: split in code page 936 and ordered by
// ink with the exchange sort whose order of equal inks the pictures keep.
#include "effects/CharacterCandidates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CharacterCandidates, SplitsLeadAndTrailBytesTogetherAndALastLeadByteAlone)
{
    struct Case {
        std::string text;
        std::vector<std::string> characters;
        bool wide;
    } cases[] = {
        {"$@o", {"$", "@", "o"}, false},
        {"a\xB0\xA1" "b", {"a", "\xB0\xA1", "b"}, true},
        {"\x80\xFF\xFE" "A", {"\x80", "\xFF", "\xFE" "A"}, true},  // 0x80 and 0xFF lead nothing, 0xFE does
        {"x\xB0", {"x", "\xB0"}, false},
        {"", {}, false},
    };
    for (const Case& c : cases) {
        bool wide = !c.wide;
        EXPECT_EQ(c.characters, SplitCharacters(c.text, wide)) << c.text;
        EXPECT_EQ(c.wide, wide) << c.text;
        EXPECT_EQ(int(c.characters.size()), CountCharacters(c.text)) << c.text;
    }
}

TEST(CharacterCandidates, EqualInksKeepTheExchangeSortsOrderNotTheListsOrder)
{
    std::vector<std::string> characters = {"a", "b", "c", "d"};
    std::vector<int> ink = {1, 0, 1, 0};
    SortByInk(characters, ink);
    EXPECT_EQ((std::vector<int>{0, 0, 1, 1}), ink);
    EXPECT_EQ((std::vector<std::string>{"b", "d", "c", "a"}), characters);
}

}  // namespace
