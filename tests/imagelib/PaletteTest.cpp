// Palettes: the standard and grey palettes, edits, the important-colour count
// and the nearest-colour search with its cache.
#include "DibImage.h"
#include "DibTestPictures.h"

#include <gtest/gtest.h>

#include <random>

using dibtest::Quad;

namespace {

void ExpectEntry(const CDibImage& img, BYTE i, BYTE r, BYTE g, BYTE b)
{
    // The reserved byte is not compared. The indexes are cast to int below because a BYTE would be
    // printed as a character.
    const RGBQUAD c = img.GetPaletteColor(i);
    EXPECT_EQ(c.rgbRed, r) << "entry " << int(i);
    EXPECT_EQ(c.rgbGreen, g) << "entry " << int(i);
    EXPECT_EQ(c.rgbBlue, b) << "entry " << int(i);
}

TEST(StdPalette, EightBitEntriesOfTheRule)
{
    CDibImage img(1, 1, 8);
    img.SetStdPalette();
    ExpectEntry(img, 0, 0, 0, 0);
    ExpectEntry(img, 9, 166, 202, 240);
    // Entries 10 to 225 form groups of twelve: six tints, the full colour at place 6, then five
    // shades. Entry 16 is 10 + 6, the full colour of group 0, and 21 is its darkest shade, where
    // 255 has become 255 - 5 * 35 = 80.
    ExpectEntry(img, 10, 255, 240, 212);
    ExpectEntry(img, 16, 255, 170, 0);
    ExpectEntry(img, 21, 80, 50, 0);
    ExpectEntry(img, 40, 254, 0, 0);
    ExpectEntry(img, 45, 80, 0, 0);
    ExpectEntry(img, 225, 80, 80, 0);
    // The twenty greys from 226 to 245 fall in steps of 12, from 242 to 242 - 19 * 12 = 14.
    ExpectEntry(img, 226, 242, 242, 242);
    ExpectEntry(img, 245, 14, 14, 14);
    ExpectEntry(img, 246, 255, 251, 240);
    ExpectEntry(img, 255, 255, 255, 255);
    // A group with an 85 channel: tint 227 - 28k, shade 85 - 12k.
    ExpectEntry(img, 22 + 1, 255, 199, 177);   // group 1 (255,85,0), tint k=1
    ExpectEntry(img, 22 + 8, 185, 61, 0);      // shade k=2
}

TEST(StdPalette, FourBitAndOtherDepths)
{
    CDibImage img(1, 1, 4);
    img.SetStdPalette();
    ExpectEntry(img, 7, 192, 192, 192);
    ExpectEntry(img, 8, 128, 128, 128);
    ExpectEntry(img, 13, 255, 0, 255);
    CDibImage bw(1, 1, 1);
    bw.SetPaletteColor(1, 9, 9, 9);
    bw.SetStdPalette();   // nothing at 1 bit
    ExpectEntry(bw, 1, 9, 9, 9);
}

TEST(GrayPalette, StepsByDepthAndGreyTest)
{
    CDibImage g4(1, 1, 4), g1(1, 1, 1), g8(1, 1, 8);
    g4.SetGrayPalette();
    g1.SetGrayPalette();
    g8.SetGrayPalette();
    // Sixteen entries cover 0 to 255 in steps of 255 / 15 = 17; with two entries the only step is
    // 255.
    ExpectEntry(g4, 1, 17, 17, 17);
    ExpectEntry(g4, 15, 255, 255, 255);
    ExpectEntry(g1, 1, 255, 255, 255);
    // IsGrayScale asks that entry i be grey i, not merely that all entries be grey. Only the 8-bit
    // ramp meets this, since entry 1 is 17 at 4 bits and 255 at 1 bit.
    EXPECT_TRUE(g8.IsGrayScale());
    EXPECT_FALSE(g1.IsGrayScale());
    EXPECT_FALSE(g4.IsGrayScale());
    g8.SetPaletteColor(200, 200, 200, 201);
    EXPECT_FALSE(g8.IsGrayScale());
    CDibImage rgb(1, 1, 24);
    EXPECT_FALSE(rgb.IsGrayScale());
}

TEST(PaletteEdits, SetPaletteForms)
{
    CDibImage img(1, 1, 4);
    BYTE r[20];
    // Twenty values are offered to a palette of sixteen, so entry 15, with 15 * 3 = 45, is the
    // last one taken.
    for (int i = 0; i < 20; i++) r[i] = BYTE(i * 3);
    img.SetPalette(20, r);   // green and blue take red; 16 entries only
    ExpectEntry(img, 15, 45, 45, 45);
    BYTE g[2] = {7, 8};
    img.SetPalette(2, r, g);   // blue takes green
    // Red comes from r[1] = 3, while g[1] = 8 serves for both green and blue.
    ExpectEntry(img, 1, 3, 8, 8);

    CDibImage::rgb_color recs[2] = {{1, 2, 3}, {4, 5, 6}};
    img.SetPalette(recs, 2);
    ExpectEntry(img, 1, 4, 5, 6);

    RGBQUAD quads[300];
    for (int i = 0; i < 300; i++) quads[i] = Quad(BYTE(i), 0, 0, 9);
    img.SetPalette(quads, 300);   // no more than the palette holds
    EXPECT_EQ(img.GetPaletteColor(15).rgbRed, 15);
    EXPECT_EQ(img.GetPaletteColor(15).rgbReserved, 9);
    // The cast picks the RGBQUAD overload, which a bare NULL would not settle. A null source must
    // leave the palette as it was.
    img.SetPalette(static_cast<RGBQUAD*>(NULL), 4);
    img.SetPalette(4, NULL);
    EXPECT_EQ(img.GetPaletteColor(15).rgbRed, 15);
}

TEST(PaletteEdits, IndexPastTheEntriesIsRefused)
{
    CDibImage img(1, 1, 4);
    img.SetPaletteColor(20, 1, 2, 3);   // ignored
    // Reading past the sixteen entries gives a black colour; the form with pointers reports the
    // same case by returning false.
    EXPECT_EQ(img.GetPaletteColor(20).rgbRed, 0);
    BYTE r = 1, g = 1, b = 1;
    EXPECT_FALSE(img.GetPaletteColor(20, &r, &g, &b));
    img.SetPaletteColor(2, RGB(10, 20, 30));
    EXPECT_TRUE(img.GetPaletteColor(2, &r, &g, &b));
    EXPECT_EQ(r, 10);
    EXPECT_EQ(b, 30);
    CDibImage rgb(1, 1, 24);
    EXPECT_EQ(rgb.GetPalette(), nullptr);
    EXPECT_FALSE(rgb.GetPaletteColor(0, &r, &g, &b));
    EXPECT_EQ(rgb.GetPaletteSize(), 0u);
    // Sixteen entries of four bytes make 64; a 24-bit picture has no palette and reports 0.
    EXPECT_EQ(img.GetPaletteSize(), 64u);
}

TEST(PaletteEdits, BlendTowardsAColour)
{
    CDibImage img(1, 1, 1);
    img.SetPaletteColor(0, 0, 0, 0);
    img.SetPaletteColor(1, 100, 100, 100);
    // Each channel moves 25 percent of the way to the target and drops the fraction. For entry 1,
    // blue is 100 * 0.75 + 50 * 0.25 = 87.5, stored as 87.
    img.BlendPalette(RGB(200, 0, 50), 25);
    ExpectEntry(img, 0, 50, 0, 12);
    ExpectEntry(img, 1, 125, 75, 87);
    img.BlendPalette(RGB(200, 0, 50), 500);   // counts as 100
    ExpectEntry(img, 1, 200, 0, 50);
    img.BlendPalette(RGB(0, 0, 0), -20);   // counts as 0
    ExpectEntry(img, 1, 200, 0, 50);
}

TEST(PaletteEdits, SwapIndexSwapsEntriesAndPixels)
{
    CDibImage img(5, 3, 4);
    img.Clear(0);
    img.SetPaletteColor(2, 20, 20, 20);
    img.SetPaletteColor(9, 90, 90, 90);
    img.SetPixelIndex(4, 2, 2);
    img.SetPixelIndex(1, 1, 9);
    // Entries and pixel indexes are exchanged together, so the picture looks the same afterwards:
    // pixel (4, 2) now has index 9, and entry 9 holds the grey 20 that was in entry 2.
    img.SwapIndex(2, 9);
    EXPECT_EQ(img.GetPixelIndex(4, 2), 9);
    EXPECT_EQ(img.GetPixelIndex(1, 1), 2);
    EXPECT_EQ(img.GetPixelIndex(0, 0), 0);
    ExpectEntry(img, 9, 20, 20, 20);
    // An index outside the palette must stop both halves of the swap. Changing only the pixels or
    // only the entries would alter the picture.
    img.SwapIndex(2, 200);   // no entry 200 at 4 bits: nothing
    EXPECT_EQ(img.GetPixelIndex(4, 2), 9);
    ExpectEntry(img, 2, 90, 90, 90);
}

struct ImportantCase { DWORD bpp, n, expected; };

class ClrImportant : public ::testing::TestWithParam<ImportantCase> {};

TEST_P(ClrImportant, KeptToTheDepth)
{
    const ImportantCase& c = GetParam();
    CDibImage img(1, 1, c.bpp);
    img.SetClrImportant(7);   // a value to see being kept at 24 bits
    img.SetClrImportant(c.n);
    EXPECT_EQ(img.GetClrImportant(), c.expected);
}

// At 8 bits a count above 256 becomes 0, which in a bitmap header means that all colours matter.
// At 4 and 1 bits the count is cut to the palette's 16 or 2 entries, and at 24 bits it ends as 0.
INSTANTIATE_TEST_SUITE_P(Counts, ClrImportant,
                         ::testing::Values(ImportantCase{8, 300, 0}, ImportantCase{8, 0, 0}, ImportantCase{8, 20, 20},
                                           ImportantCase{4, 20, 16}, ImportantCase{1, 5, 2}, ImportantCase{1, 1, 1},
                                           ImportantCase{24, 20, 0}));

TEST(NearestIndex, FirstOfTheNearestAndStopAtExact)
{
    CDibImage img(1, 1, 8);   // palette all black
    img.SetPaletteColor(3, 255, 0, 0);
    img.SetPaletteColor(7, 254, 0, 0);
    EXPECT_EQ(img.GetNearestIndex(Quad(254, 0, 0)), 7);
    // Red 250 is 4 away from entry 7 and 5 away from entry 3, so the later entry wins by distance.
    EXPECT_EQ(img.GetNearestIndex(Quad(250, 0, 0)), 7);
    EXPECT_EQ(img.GetNearestIndex(Quad(255, 0, 0)), 3);
    EXPECT_EQ(img.GetNearestIndex(Quad(1, 0, 0)), 0);   // many black entries: the first
}

TEST(NearestIndex, CacheSurvivesGrayPaletteButNotPaletteEdits)
{
    CDibImage img(1, 1, 8);
    img.SetPaletteColor(5, 100, 100, 100);
    // This first search also fills the cache that the next lines depend on.
    EXPECT_EQ(img.GetNearestIndex(Quad(100, 100, 100)), 5);
    img.SetGrayPalette();
    EXPECT_EQ(img.GetNearestIndex(Quad(100, 100, 100)), 5);   // the cached answer
    // The entry gets the black it already had, so the palette does not change. The call alone
    // drops the cached answer, and the new search finds the exact grey at 100.
    img.SetPaletteColor(0, 0, 0, 0);
    EXPECT_EQ(img.GetNearestIndex(Quad(100, 100, 100)), 100);
}

TEST(NearestIndex, ImportantColoursLimitTheScan)
{
    CDibImage img(1, 1, 8);
    img.SetGrayPalette();
    img.SetClrImportant(16);
    // With 16 important colours only entries 0 to 15 are searched, so the nearest to 200 is the
    // brightest of them, 15, although entry 200 matches exactly.
    EXPECT_EQ(img.GetNearestIndex(Quad(200, 200, 200)), 15);
    CDibImage rgb(1, 1, 24);
    // Without a palette there is nothing to search, and the answer is 0.
    EXPECT_EQ(rgb.GetNearestIndex(Quad(200, 200, 200)), 0);
}

}  // namespace
