// Text in the skin pictures: a coverage mask fills exactly where it is put,
// and the label font, where the build has it, draws the tabs' Chinese names.
#include "TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(TextLabel, AMaskFillsItsCoverageWhereItIsPlaced)
{
    TextMask mask;
    mask.width = 3;
    mask.height = 2;
    mask.coverage = {1.0f, 0.5f, 0.0f, 0.25f, 0.0f, 1.0f};
    Canvas c(8, 6);
    c.Fill(TextShape(mask, 4, 2), Paint::Solid(Hex(0xFFFFFF)));
    const struct {
        int x, y;
        float alpha;
    } cases[] = {{4, 2, 1.0f}, {5, 2, 0.5f}, {6, 2, 0.0f}, {4, 3, 0.25f}, {6, 3, 1.0f},
                 {3, 2, 0.0f}, {7, 2, 0.0f}, {4, 1, 0.0f}, {4, 4, 0.0f}};
    for (const auto& k : cases) EXPECT_FLOAT_EQ(c.At(k.x, k.y).a, k.alpha) << k.x << "," << k.y;
}

TEST(TextLabel, NamesAreDrawnWhereTheFontIsOrNotAtAll)
{
    TextMask four, two, broken;
    const bool drawn = RenderText(u8"基础调整", 14, four);
    const bool drawnBroken = RenderText("\xE5\x9F", 14, broken);  // cut short inside a character
    if (!drawn) {
        EXPECT_TRUE(four.coverage.empty());
        EXPECT_EQ(four.width, 0);
        EXPECT_FALSE(drawnBroken);
        GTEST_SKIP() << "the generator was built without its label font";
    }
    ASSERT_TRUE(RenderText(u8"数码", 14, two));
    // Chinese glyphs are about as wide as the size and as tall.
    EXPECT_GE(four.width, 4 * 12);
    EXPECT_LE(four.width, 4 * 16);
    EXPECT_GE(four.height, 14);
    EXPECT_GT(four.width, two.width);
    EXPECT_EQ(four.coverage.size(), size_t(four.width * four.height));
    const float darkest = *std::max_element(four.coverage.begin(), four.coverage.end());
    EXPECT_GT(darkest, 0.9f);
    // Each byte of a broken character is one replacement mark.
    EXPECT_TRUE(drawnBroken);
    EXPECT_LE(broken.width, 2 * 16);
    // A character the font lacks (a private-use one) takes no room.
    TextMask lacking;
    ASSERT_TRUE(RenderText(u8"数\uE000码", 14, lacking));
    EXPECT_EQ(lacking.width, two.width);
}

}  // namespace
