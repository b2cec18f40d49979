// The before/after panels' rules: the size difference at which the
// comparison starts on the original alone, and a picked value read as a
// reference colour.
#include "panels/BeforeAfterRules.h"

#include <gtest/gtest.h>

namespace {

TEST(BeforeAfterRulesTest, SizesDifferOnlyBeyondThreePixelsEitherWay)
{
    const struct Case {
        const char* name;
        long ow, oh, cw, ch;
        bool differ;
    } cases[] = {
        {"same", 1000, 800, 1000, 800, false},
        {"3 narrower", 1000, 800, 997, 800, false},
        {"3 wider and 3 taller", 1000, 800, 1003, 803, false},
        {"4 narrower", 1000, 800, 996, 800, true},
        {"4 taller", 1000, 800, 1000, 804, true},
        {"cropped to a quarter", 1000, 800, 500, 400, true},
        {"no original", 0, 0, 1000, 800, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.differ, ComparisonSizesDiffer(c.ow, c.oh, c.cw, c.ch)) << c.name;
}

TEST(BeforeAfterRulesTest, APickedValueIsBlueLowGreenNextRedThird)
{
    const struct Case {
        int value, red, green, blue;
    } cases[] = {
        {0x000000, 0, 0, 0},
        {0xFF0000, 255, 0, 0},
        {0x00FF00, 0, 255, 0},
        {0x0000FF, 0, 0, 255},
        {0x12345678, 0x34, 0x56, 0x78},  // a stray top byte is ignored
    };
    for (const Case& c : cases) {
        const ReferenceColor colour = ReferenceFromPicked(c.value);
        EXPECT_EQ(c.red, colour.red) << std::hex << c.value;
        EXPECT_EQ(c.green, colour.green) << std::hex << c.value;
        EXPECT_EQ(c.blue, colour.blue) << std::hex << c.value;
    }
}

}  // namespace
