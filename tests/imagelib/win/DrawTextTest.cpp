// CDibImage::DrawTextA: text set into a picture in one colour or from a
// texture, upright above row y or flipped below it.
#include "DibImage.h"
#include "win/GdiCanvas.h"
#include "PixelQuad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

using testsupport::Q;

// Bounding rows (from the top) and count of pixels with this red value.
struct Lit {
    // Start values that the first hit replaces. Without a hit, top stays huge and bottom -1, which
    // by themselves could pass a position check, so the tests look at count first.
    LONG top = 1 << 30, bottom = -1;
    int count = 0;
};
// Counts exact matches of the red value, so a softened edge pixel with another red is left out. h
// - 1 - y turns the row from the top into the stored one.
Lit FindLit(const CDibImage& img, BYTE red)
{
    Lit l;
    const LONG h = LONG(img.GetHeight());
    for (LONG y = 0; y < h; y++)
        for (LONG x = 0; x < LONG(img.GetWidth()); x++)
            if (img.GetPixelColor(x, h - 1 - y).rgbRed == red) {
                l.count++;
                l.top = std::min(l.top, y);
                l.bottom = std::max(l.bottom, y);
            }
    return l;
}

TEST(DrawText, UprightTextGrowsUpFromRowY)
{
    CDibImage img(120, 80, 24);
    img.Clear(0);
    EXPECT_EQ(img.DrawTextA(NULL, 5, 60, "Hi", Q(255, 0, 0), "Arial", 24, FW_BOLD), 1);
    const Lit lit = FindLit(img, 255);
    EXPECT_GT(lit.count, 20);
    // Rows count from the top: the letters end at row 60 or above it, and 30 rows leave room for a
    // font of size 24.
    EXPECT_LE(lit.bottom, 60);
    EXPECT_GE(lit.top, 60 - 30);
}

TEST(DrawText, FlippedTextHangsBelowRowY)
{
    CDibImage img(120, 80, 24);
    img.Clear(0);
    // Same text and font as the upright case, with the last argument turning the flip on.
    img.DrawTextA(NULL, 5, 10, "Hi", Q(255, 0, 0), "Arial", 24, FW_BOLD, 0, 0, false, 1, false, true);
    const Lit lit = FindLit(img, 255);
    EXPECT_GT(lit.count, 20);
    // The first lit row must lie clearly below row 10, so upright letters standing on that row
    // would fail.
    EXPECT_GT(lit.top, 10 + 2);
}

TEST(DrawText, TextureColoursAndAlpha)
{
    CDibImage img(100, 60, 24);
    img.Clear(0);
    img.AlphaCreate();
    CDibImage texture(200, 100, 24);
    for (LONG y = 0; y < 100; y++)
        for (LONG x = 0; x < 200; x++) texture.SetPixelColor(x, y, Q(7, 200, 9));
    // The 0 after setalpha's true asks for the texture's colours. The text colour is red with 99
    // as its fourth byte, so that either one, used by mistake, would show up.
    EXPECT_EQ(img.DrawTextA(NULL, 0, 50, "W", Q(255, 0, 0, 99), "Arial", 30, FW_BOLD, 0, 0, true, 0, false, false,
                            false, &texture), 1);
    // No pixel may carry the text colour's red of 255; the letter has to show up with the
    // texture's red of 7.
    EXPECT_EQ(FindLit(img, 255).count, 0);
    const Lit lit = FindLit(img, 7);
    ASSERT_GT(lit.count, 10);
    // setalpha writes the colour's fourth byte: the texture's is 0.
    bool alphaZeroAtLit = true, alphaOtherwise = false;
    // Both flags together require alpha 0 over the whole plane: at the letter because the
    // texture's 0 was written, elsewhere because nothing was. The text colour's 99 at the letter
    // would clear the first flag.
    for (LONG y = 0; y < 60; y++)
        for (LONG x = 0; x < 100; x++) {
            if (img.GetPixelColor(x, y).rgbRed == 7) alphaZeroAtLit &= img.AlphaGet(x, y) == 0;
            else alphaOtherwise |= img.AlphaGet(x, y) != 0;
        }
    EXPECT_TRUE(alphaZeroAtLit);
    EXPECT_FALSE(alphaOtherwise);
}

TEST(DrawText, RefusalsChangeNothing)
{
    CDibImage empty;
    // An empty picture, like the null text further down, returns 1 although nothing is drawn; just
    // the missing texture gives 0.
    EXPECT_EQ(empty.DrawTextA(NULL, 0, 0, "x", Q(1, 2, 3)), 1);
    EXPECT_FALSE(empty.IsValid());
    CDibImage img(40, 40, 24);
    img.Clear(0);
    // Texture colours without a texture are refused.
    EXPECT_EQ(img.DrawTextA(NULL, 0, 30, "x", Q(255, 0, 0), "Arial", 20, FW_BOLD, 0, 0, false, 0), 0);
    EXPECT_EQ(img.DrawTextA(NULL, 0, 30, NULL, Q(255, 0, 0)), 1);
    // Far outside the picture: nothing lands, nothing breaks.
    EXPECT_EQ(img.DrawTextA(NULL, INT_MAX - 5, INT_MIN + 5, "xyz", Q(255, 0, 0), "Arial", 20), 1);
    // One scan for all the calls on img above: each used red 255 on a black picture.
    EXPECT_EQ(FindLit(img, 255).count, 0);
}

TEST(DrawText, NoGdiObjectLeaks)
{
    CDibImage img(60, 40, 24);
    const DWORD before = testsupport::GdiObjectCount();
    for (int i = 0; i < 10; i++) {
        // i % 2 flips the text in odd rounds, and i % 3 sets the flag after it unless 3 divides i,
        // so rounds 0 to 3 already meet all four combinations.
        img.DrawTextA(NULL, 0, 30, "abc", Q(255, 0, 0), "Arial", 16, FW_NORMAL, 1, 1, false, 1, true, i % 2, i % 3);
        // A Windows LOGFONT holds 31 characters of a face name and the terminator; this name is
        // longer, and no font answers to it.
        img.DrawTextA(NULL, 0, 30, "abc", Q(255, 0, 0), "no such face at all, longer than thirty-one", 16);
    }
    EXPECT_EQ(testsupport::GdiObjectCount(), before);
}

}  // namespace
