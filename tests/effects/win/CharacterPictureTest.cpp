// The character picture, the sky gradient and the picture rendered to a
// size, drawn with GDI and GDI+ under a GDI+ session.
#include "../EffectPictures.h"
#include "effects/CharacterCandidates.h"
#include "win/GdiplusSession.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>

using namespace effecttest;

namespace {

// Holds one GDI+ session per test. The session is a member, so it exists before the test body
// starts and outlives the pictures that are local to it. If it did not start, the fatal check in
// SetUp keeps the body from running.
class GdiplusTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_gdiplus.Ok()); }

private:
    testsupport::GdiplusSession m_gdiplus;
};

const std::string kDefault = "$@o*+:.,";
const std::string kGbkChar = "\xB0\xA1";  // one double-byte character

// Lines of the text, each without its "\n"; the text must end with one.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // start stays just past the last line end found. It equals the text's size at the end only if
    // nothing follows that line end; an empty text passes too and gives no lines.
    for (size_t i = 0; i < text.size(); i++)
        if (text[i] == '\n') lines.push_back(text.substr(start, i - start)), start = i + 1;
    EXPECT_EQ(start, text.size()) << "text does not end with a line end";
    return lines;
}

TEST(CharacterPicture, CountsDoubleByteCharactersOnce)
{
    // Three bytes but two characters: the two bytes of the second one count together.
    EXPECT_EQ(CEffectProcessor::CountTextChars("a" + kGbkChar), 2);
    EXPECT_EQ(CEffectProcessor::CountTextChars(kDefault), 8);
    EXPECT_EQ(CEffectProcessor::CountTextChars(""), 0);
}

using CharacterPictureGdi = GdiplusTest;

TEST_F(CharacterPictureGdi, InkOfCharacters)
{
    EXPECT_EQ(CEffectProcessor::GlyphInkCoverage(" "), 0);
    // What is checked is the range 0 to 400 and the order of the two, not exact values, so the
    // test does not hang on how a font draws them.
    const int at = CEffectProcessor::GlyphInkCoverage("@"), dot = CEffectProcessor::GlyphInkCoverage(".");
    EXPECT_GE(at, 0);
    EXPECT_LE(at, 400);
    EXPECT_GE(at, dot);
}

TEST_F(CharacterPictureGdi, WhitePictureIsBlankAndCellsLeaveTheRest)
{
    // 100 / 8 gives 12 whole cells with 4 pixels over, and 50 / 12 gives 4 lines with 2 rows over.
    // The remainders produce no partial cells, hence four lines of 12 blanks.
    auto white = Solid(100, 50, Pixel(255, 255, 255));
    std::string text;
    CEffectProcessor proc;
    ASSERT_TRUE(CEffectProcessor::ImageToText(white.get(), kDefault, 8, 12, text));
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& line : lines) EXPECT_EQ(line, std::string(12, ' '));
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST_F(CharacterPictureGdi, BlackPictureTakesTheMostInk)
{
    auto black = Solid(16, 24, Pixel(0, 0, 0));
    std::string text;
    ASSERT_TRUE(CEffectProcessor::ImageToText(black.get(), kDefault, 8, 12, text));
    // Starts below any coverage, so the first candidate sets it.
    int best = -1;
    for (char c : kDefault) best = std::max(best, CEffectProcessor::GlyphInkCoverage(std::string(1, c)));
    for (char c : text) {
        if (c == '\n') continue;
        // A character one step short of the greatest coverage is accepted too, so near ties
        // between candidates do not fail the test.
        EXPECT_GE(CEffectProcessor::GlyphInkCoverage(std::string(1, c)), best - 1) << c;
    }
}

TEST_F(CharacterPictureGdi, TopOfThePictureComesFirst)
{
    // Dark bottom half, white top half: the last line is the dark one.
    auto img = Solid(8, 24, Pixel(255, 255, 255));
    // Rows count from the bottom, so y 0 to 11 is the lower of the two cells, yet it has to come
    // out as the second line of text.
    for (LONG y = 0; y < 12; y++)
        for (LONG x = 0; x < 8; x++) img->SetPixelColor(x, y, Pixel(0, 0, 0), false);
    std::string text;
    ASSERT_TRUE(CEffectProcessor::ImageToText(img.get(), kDefault, 8, 12, text));
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], " ");
    // If "@" draws no ink here, no visible mark can be expected for the dark cell.
    if (CEffectProcessor::GlyphInkCoverage("@") > 0) {
        EXPECT_NE(lines[1], " ");
    }
}

TEST_F(CharacterPictureGdi, EmptyAndDoubleByteCandidates)
{
    // 20 / 5 gives one line of four cells. With no candidates at all, even grey cells become
    // blanks and the call still succeeds.
    auto grey = Solid(20, 12, Pixel(128, 128, 128));
    std::string text;
    ASSERT_TRUE(CEffectProcessor::ImageToText(grey.get(), "", 5, 12, text));
    EXPECT_EQ(text, std::string(4, ' ') + "\n");
    auto white = Solid(20, 12, Pixel(255, 255, 255));
    // One double-byte candidate is enough to make each cell two bytes wide, so the four blanks
    // become eight spaces although "$" takes a single byte.
    ASSERT_TRUE(CEffectProcessor::ImageToText(white.get(), kGbkChar + "$", 5, 12, text));
    EXPECT_EQ(text, std::string(8, ' ') + "\n");  // every blank doubled
}

TEST_F(CharacterPictureGdi, Refusals)
{
    auto img = Solid(20, 12, Pixel(1, 2, 3));
    // Each refused call must leave this text in place; it is compared once after the last of them.
    std::string text = "kept";
    CDibImage empty;
    EXPECT_EQ(CEffectProcessor::ImageToText(img.get(), kDefault, 0, 12, text).Error(), EffectError::BadParameter);
    // 21 is refused as a cell height in itself, not for exceeding the picture: 13 also exceeds its
    // 12 rows and is accepted at the end of this test.
    EXPECT_EQ(CEffectProcessor::ImageToText(img.get(), kDefault, 8, 21, text).Error(), EffectError::BadParameter);
    EXPECT_EQ(CEffectProcessor::ImageToText(nullptr, kDefault, 8, 12, text).Error(), EffectError::NoImage);
    EXPECT_EQ(CEffectProcessor::ImageToText(&empty, kDefault, 8, 12, text).Error(), EffectError::NoImage);
    // A pasted text longer than any ramp needs: one character too many.
    std::string pasted;
    // The <= adds one character more than the limit. Each is two bytes, so the limit is tested in
    // characters, not bytes.
    for (int i = 0; i <= kMaxCandidateCharacters; ++i) pasted += kGbkChar;
    EXPECT_EQ(CEffectProcessor::CountTextChars(pasted), kMaxCandidateCharacters + 1);
    EXPECT_EQ(CEffectProcessor::ImageToText(img.get(), pasted, 8, 12, text).Error(), EffectError::BadParameter);
    EXPECT_EQ(text, "kept");
    // Smaller than one cell: an empty text.
    ASSERT_TRUE(CEffectProcessor::ImageToText(img.get(), kDefault, 8, 13, text));
    // Success with no whole cell replaces the old text by an empty one, unlike a refusal.
    EXPECT_EQ(text, "");
}

using SkyGradient = GdiplusTest;

TEST_F(SkyGradient, FadesFromTopToBottom)
{
    CEffectProcessor proc;
    // The caller owns the returned picture; for a size of zero or less the result is null, as
    // checked at the end.
    std::unique_ptr<CDibImage> sky(proc.MakeSkyGradient(300, 100, 90.0f));
    ASSERT_TRUE(sky);
    ASSERT_TRUE(sky->AlphaIsValid());
    // GDI+ runs the alpha from 255 at the top edge toward 0 at the bottom;
    // renderers differ in where exactly the ends fall.
    for (LONG y = 0; y + 10 < 100; y += 10) EXPECT_GT(sky->AlphaGet(150, y + 10), sky->AlphaGet(150, y)) << y;
    EXPECT_GT(sky->AlphaGet(150, 99), 128);
    EXPECT_LT(sky->AlphaGet(150, 0), 128);
    const RGBQUAD top = sky->GetPixelColor(150, 99);
    EXPECT_EQ(top.rgbRed, 0);
    EXPECT_EQ(top.rgbGreen, 162);
    EXPECT_EQ(top.rgbBlue, 255);
    EXPECT_EQ(proc.MakeSkyGradient(0, 100, 90.0f), nullptr);
    EXPECT_EQ(proc.MakeSkyGradient(10, -1, 90.0f), nullptr);
}

TEST_F(SkyGradient, RenderTilesOrStretches)
{
    // The 100 by 100 tile fits 300 by 200 exactly three times across and twice up, so the pattern
    // lines up from whichever edge the tiling starts, and % 100 finds the matching tile pixel.
    auto tile = MakePicture(Kind::Noise, 100, 100, 3);
    CDibImage out;
    CEffectProcessor proc;
    ASSERT_TRUE(proc.RenderImageToDib(tile.get(), &out, 300, 200));
    ASSERT_EQ(out.GetWidth(), 300u);
    ASSERT_EQ(out.GetHeight(), 200u);
    // Steps of 37 and 23 do not divide 100, so the samples fall at different places within the
    // repeated tiles.
    for (LONG y = 0; y < 200; y += 37)
        for (LONG x = 0; x < 300; x += 23) {
            const RGBQUAD a = out.GetPixelColor(x, y), b = tile->GetPixelColor(x % 100, y % 100);
            ASSERT_EQ(a.rgbRed, b.rgbRed) << x << "," << y;
            ASSERT_EQ(a.rgbBlue, b.rgbBlue) << x << "," << y;
        }
    // Larger than the target in both directions, so it is scaled instead of tiled. One flat colour
    // keeps the expected value free of the scaling method. The same output picture is used again
    // and must take the new content.
    auto big = Solid(400, 400, Pixel(30, 140, 220));
    ASSERT_TRUE(proc.RenderImageToDib(big.get(), &out, 300, 200));
    ASSERT_EQ(out.GetWidth(), 300u);
    EXPECT_EQ(out.GetPixelColor(150, 100).rgbGreen, 140);
    EXPECT_EQ(proc.RenderImageToDib(big.get(), &out, 0, 200).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.RenderImageToDib(nullptr, &out, 10, 10).Error(), EffectError::NoImage);
}

}  // namespace
