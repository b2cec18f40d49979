// The alpha plane: creation, copies between pictures, flips, splits and
// flattening onto the background colour.
#include "DibImage.h"
#include "DibTestPictures.h"

#include <gtest/gtest.h>

#include <memory>

using dibtest::Quad;

namespace {

// Walks one plane through its whole life. Setters act only on a plane that exists, so AlphaCreate
// has to come first. Reads outside the picture give 0 and writes there are dropped, with no error.
TEST(AlphaPlane, CreateGivesTransparentPlaneAndSetNeedsOne)
{
    CDibImage img(3, 2, 24);
    img.AlphaSet(BYTE(128));   // no plane: nothing made
    EXPECT_FALSE(img.AlphaIsValid());
    img.AlphaCreate();
    img.AlphaSet(BYTE(255));
    // Creating again over a plane filled with 255 starts it afresh: the read below gives 0, not
    // 255.
    img.AlphaCreate();
    ASSERT_TRUE(img.AlphaIsValid());
    EXPECT_EQ(img.AlphaGet(2, 1), 0);
    img.AlphaSet(2, 1, 40);
    EXPECT_EQ(img.AlphaGet(2, 1), 40);
    EXPECT_EQ(img.AlphaGet(3, 1), 0);   // outside
    img.AlphaSet(3, 1, 99);            // outside: ignored
    // Inverting maps a to 255 - a, so the 40 set above becomes 215.
    img.AlphaInvert();
    EXPECT_EQ(img.AlphaGet(2, 1), 215);
    img.AlphaClear();
    EXPECT_EQ(img.AlphaGet(2, 1), 0);
    img.AlphaDelete();
    EXPECT_EQ(img.AlphaGetBits(), nullptr);
    // A picture without dimensions gets no plane, and the call reports nothing; callers have to
    // ask AlphaIsValid.
    CDibImage empty;
    empty.AlphaCreate();
    EXPECT_FALSE(empty.AlphaIsValid());
}

// Depth plays no part in the match: an 8-bit picture takes the plane of a 24-bit one. The global
// opacity (70 here) travels with the plane, and a refused copy leaves a target that had no plane
// without one.
TEST(AlphaPlane, CopyNeedsSameWidthAndEnoughRows)
{
    std::unique_ptr<CDibImage> src(dibtest::NewRandom(5, 4, 24, 1, true));
    src->AlphaSetMax(70);
    CDibImage same(5, 4, 8), narrow(4, 4, 24), tall(5, 6, 24), none(5, 4, 24);
    EXPECT_TRUE(same.AlphaCopy(*src));
    EXPECT_EQ(same.AlphaGet(4, 3), src->AlphaGet(4, 3));
    EXPECT_EQ(same.AlphaGetMax(), 70);
    EXPECT_FALSE(narrow.AlphaCopy(*src));
    EXPECT_FALSE(tall.AlphaCopy(*src));   // src has fewer rows
    EXPECT_FALSE(tall.AlphaIsValid());
    EXPECT_FALSE(same.AlphaCopy(none));
}

TEST(AlphaPlane, SetFromAGreyMask)
{
    CDibImage mask(3, 2, 8);
    mask.SetGrayPalette();
    mask.Clear(0);
    mask.SetPixelIndex(2, 1, 200);
    CDibImage img(3, 2, 24);
    EXPECT_TRUE(img.AlphaSet(mask));
    EXPECT_EQ(img.AlphaGet(2, 1), 200);
    // Size and grey palette would fit, so only the depth of 1 bit can cause the refusal.
    CDibImage bw(3, 2, 1);
    bw.SetGrayPalette();
    EXPECT_FALSE(img.AlphaSet(bw));
    CDibImage ramp4(3, 2, 4);   // a 4-bit identity ramp: not an 8-bit mask
    for (int i = 0; i < 16; i++) ramp4.SetPaletteColor(BYTE(i), BYTE(i), BYTE(i), BYTE(i));
    EXPECT_FALSE(img.AlphaSet(ramp4));
    CDibImage shortMask(3, 1, 8);
    shortMask.SetGrayPalette();
    EXPECT_FALSE(img.AlphaSet(shortMask));
}

// The two marks sit in opposite corners, so a mix-up of the axes shows. Flip turns y into 1 - y:
// (0,0) goes to (0,1) and (2,1) to (2,0). Mirror then works on that result and turns x into 2 - x,
// giving (2,1) and (0,0).
TEST(AlphaPlane, FlipAndMirror)
{
    CDibImage img(3, 2, 24);
    EXPECT_FALSE(img.AlphaFlip());
    EXPECT_FALSE(img.AlphaMirror());
    img.AlphaCreate();
    img.AlphaSet(0, 0, 1);
    img.AlphaSet(2, 1, 9);
    EXPECT_TRUE(img.AlphaFlip());
    EXPECT_EQ(img.AlphaGet(0, 1), 1);
    EXPECT_EQ(img.AlphaGet(2, 0), 9);
    EXPECT_TRUE(img.AlphaMirror());
    EXPECT_EQ(img.AlphaGet(2, 1), 1);
    EXPECT_EQ(img.AlphaGet(0, 0), 9);
}

TEST(AlphaPlane, SplitGivesAGreyPicture)
{
    // Width 5 is chosen so that row padding matters: rows of an 8-bit bitmap take 8 bytes, those
    // of the plane 5. The mark at (4,2) would land elsewhere if the plane were copied as one run.
    CDibImage img(5, 3, 24);
    CDibImage out;
    EXPECT_FALSE(img.AlphaSplit(&out));
    img.AlphaCreate();
    img.AlphaSet(4, 2, 123);
    EXPECT_FALSE(img.AlphaSplit(NULL));
    ASSERT_TRUE(img.AlphaSplit(&out));
    EXPECT_EQ(out.GetBpp(), 8);
    EXPECT_TRUE(out.IsGrayScale());
    EXPECT_EQ(out.GetPixelIndex(4, 2), 123);
    EXPECT_EQ(out.GetPixelIndex(0, 0), 0);
}

TEST(AlphaPalette, ValidClearAndSplit)
{
    CDibImage img(2, 1, 4);
    img.Clear(0);
    EXPECT_FALSE(img.AlphaPaletteIsValid());
    CDibImage out;
    EXPECT_FALSE(img.AlphaPaletteSplit(&out));
    // One entry with a non-zero alpha is enough to make the palette alpha valid. The split looks
    // up each pixel's entry, so pixel 1 gives 77 and pixel 0, still on entry 0, gives 0.
    img.SetPaletteColor(1, 1, 2, 3, 77);
    img.SetPixelIndex(1, 0, 1);
    EXPECT_TRUE(img.AlphaPaletteIsValid());
    ASSERT_TRUE(img.AlphaPaletteSplit(&out));
    EXPECT_EQ(out.GetPixelIndex(1, 0), 77);
    EXPECT_EQ(out.GetPixelIndex(0, 0), 0);
    // Clearing wipes the entries' alpha but keeps their colours.
    img.AlphaPaletteClear();
    EXPECT_FALSE(img.AlphaPaletteIsValid());
    EXPECT_EQ(img.GetPaletteColor(1).rgbRed, 1);
}

struct StripCase { BYTE alpha; BYTE r, g, b; };

class AlphaStripRed : public ::testing::TestWithParam<StripCase> {};

// Each channel becomes (colour * a + background * (255 - a)) / 255, with the transparent colour as
// background. At alpha 128 green is 255 * 127 / 255 = 127, while red is 255 in both and stays so.
TEST_P(AlphaStripRed, FlattensOntoWhite)
{
    const StripCase& c = GetParam();
    CDibImage img(1, 1, 24);
    img.SetPixelColor(0, 0, Quad(255, 0, 0));
    img.SetTransColor(Quad(255, 255, 255));
    img.AlphaCreate();
    img.AlphaSet(BYTE(c.alpha));
    img.AlphaStrip();
    EXPECT_FALSE(img.AlphaIsValid());
    const RGBQUAD p = img.GetPixelColor(0, 0);
    EXPECT_EQ(p.rgbRed, c.r);
    EXPECT_EQ(p.rgbGreen, c.g);
    EXPECT_EQ(p.rgbBlue, c.b);
}

INSTANTIATE_TEST_SUITE_P(Levels, AlphaStripRed,
                         ::testing::Values(StripCase{0, 255, 255, 255}, StripCase{255, 255, 0, 0},
                                           StripCase{128, 255, 127, 127}));

TEST(AlphaStrip, GlobalOpacityScalesThePlane)
{
    CDibImage img(1, 1, 24);
    img.SetPixelColor(0, 0, Quad(200, 100, 0));
    // A black background adds nothing, so the results are the scaled colour alone: 40 and 20.
    img.SetTransColor(Quad(0, 0, 0));
    img.AlphaCreate();
    img.AlphaSet(BYTE(255));
    img.AlphaSetMax(51);   // o = 255 * 51 / 255 = 51
    img.AlphaStrip();
    EXPECT_EQ(img.GetPixelColor(0, 0).rgbRed, 200 * 51 / 255);
    EXPECT_EQ(img.GetPixelColor(0, 0).rgbGreen, 100 * 51 / 255);
}

// Pixels of entries 0 to 3 onto black: white of alpha 255, white of alpha
// 0, green (0, 200, 0) of alpha 102 and white again. A pixel is flattened
// as the view shows it: the entries' alpha only where switched on, none for
// the transparent index while its twin entry 0 shows, and the plane's
// alpha times the entry's.
TEST(AlphaStrip, PalettePictureFlattensAsTheViewShowsIt)
{
    // The green pixel shows the arithmetic: 200 * 102 / 255 = 80 with the entry's alpha alone.
    // With a plane of 128 the alphas multiply first, 128 * 102 / 255 = 51, and 200 * 51 / 255 =
    // 40.
    const struct {
        const char* name;
        bool paletteAlpha;
        LONG transIndex;
        int plane;   // -1 for none
        BYTE red[4], green[4];
    } cases[] = {
        {"entry alpha", true, -1, -1, {255, 0, 0, 255}, {255, 0, 80, 255}},
        {"entry alpha switched off", false, -1, -1, {255, 255, 0, 255}, {255, 255, 200, 255}},
        {"a transparent index and a plane", false, 3, 255, {255, 255, 0, 0}, {255, 255, 200, 0}},
        {"entry alpha and a plane", true, -1, 128, {128, 0, 0, 128}, {128, 0, 40, 128}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImage img(4, 1, 8);
        img.SetXDPI(300);
        img.SetTransColor(Quad(0, 0, 0));
        img.SetPaletteColor(0, 255, 255, 255, 255);
        img.SetPaletteColor(1, 255, 255, 255, 0);
        img.SetPaletteColor(2, 0, 200, 0, 102);
        // Same white as entry 0, so the case with transparent index 3 shows that the index decides
        // and not the colour.
        img.SetPaletteColor(3, 255, 255, 255, 255);
        // Pixel x uses entry x, so each expected column belongs to the entry of that number.
        for (LONG x = 0; x < 4; x++) img.SetPixelIndex(x, 0, BYTE(x));
        img.AlphaPaletteEnable(c.paletteAlpha);
        img.SetTransIndex(c.transIndex);
        if (c.plane >= 0) {
            img.AlphaCreate();
            img.AlphaSet(BYTE(c.plane));
        }
        img.AlphaStrip();
        // Flattening yields a 24-bit picture with neither plane nor transparent index; the 300 dpi
        // set above is not carried over.
        EXPECT_EQ(img.GetBpp(), 24);
        EXPECT_EQ(img.GetXDPI(), 96);
        EXPECT_EQ(img.GetTransIndex(), -1);
        EXPECT_FALSE(img.AlphaIsValid());
        for (LONG x = 0; x < 4; x++) {
            const RGBQUAD p = img.GetPixelColor(x, 0);
            EXPECT_EQ(p.rgbRed, c.red[x]) << x;
            EXPECT_EQ(p.rgbGreen, c.green[x]) << x;
        }
    }
}

// With no plane and no alpha set on an entry the call leaves the picture alone, so it keeps its 8
// bits instead of becoming 24-bit.
TEST(AlphaStrip, NothingToFlatten)
{
    CDibImage img(1, 1, 8);
    img.Clear(0);
    img.AlphaStrip();
    EXPECT_EQ(img.GetBpp(), 8);
}

}  // namespace
