// Bit depths: grey pictures, deeper and shallower pixels with and without
// error diffusion, dithers, thresholds and negatives, against plain
// pixel-by-pixel references.
#include "DibImage.h"
#include "DibTestPictures.h"
#include "TrueColour.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

using dibtest::Quad;

namespace {

// The weights add up to 1024, so the shift is an exact division and white stays 255. Pure red
// gives 255 * 306 = 78030, and 78030 >> 10 = 76.
BYTE Luma(const RGBQUAD& c) { return BYTE((c.rgbRed * 306 + c.rgbGreen * 601 + c.rgbBlue * 117) >> 10); }

// Has to come before the casts to BYTE in the error spreading below, where a plain cast would wrap
// 260 to 4.
int Clamp(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

struct GreyCase { BYTE r, g, b, index; };

class GreyLevels : public ::testing::TestWithParam<GreyCase> {};

TEST_P(GreyLevels, TwentyFourBitPixel)
{
    const GreyCase& c = GetParam();
    CDibImage img(1, 1, 24);
    img.SetPixelColor(0, 0, Quad(c.r, c.g, c.b));
    ASSERT_TRUE(img.GrayScale());
    EXPECT_EQ(img.GetBpp(), 8);
    EXPECT_TRUE(img.IsGrayScale());
    EXPECT_EQ(img.GetPixelIndex(0, 0), c.index);
}

INSTANTIATE_TEST_SUITE_P(Primaries, GreyLevels,
                         ::testing::Values(GreyCase{255, 0, 0, 76}, GreyCase{0, 255, 0, 149}, GreyCase{0, 0, 255, 29},
                                           GreyCase{255, 255, 255, 255}));

class GreyPictures : public ::testing::TestWithParam<DWORD> {};

TEST_P(GreyPictures, EveryDepthGivesTheGreyOfEachPixel)
{
    const DWORD bpp = GetParam();
    uint32_t seed = 500;
    for (const dibtest::Size& s : dibtest::AwkwardSizes()) {
        std::unique_ptr<CDibImage> img(dibtest::NewRandom(s.w, s.h, bpp, seed++, true));
        // Gives the picture a selection, so that the check at the end can tell whether it survives
        // the change of depth.
        img->SelectionAddPixel(0, 0);
        CDibImage before(*img);
        ASSERT_TRUE(img->GrayScale());
        ASSERT_EQ(img->GetBpp(), 8);
        EXPECT_TRUE(img->IsGrayScale());
        for (LONG y = 0; y < LONG(s.h); y++)
            for (LONG x = 0; x < LONG(s.w); x++)
                ASSERT_EQ(img->GetPixelIndex(x, y), Luma(before.GetPixelColor(x, y))) << dibtest::Name(s.w, s.h, bpp);
        EXPECT_EQ(img->AlphaGet(0, 0), before.AlphaGet(0, 0));
        EXPECT_TRUE(img->SelectionIsValid());
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, GreyPictures, ::testing::ValuesIn(dibtest::AllDepths()));

TEST(GrayScale, TransparentIndexFollowsItsGrey)
{
    CDibImage img(2, 1, 4);
    img.Clear(0);
    img.SetPaletteColor(5, 255, 0, 0);
    img.SetTransIndex(5);
    ASSERT_TRUE(img.GrayScale());
    // Entry 5 is pure red, whose grey is 76. Pixels of index 5 become 76, so the transparent index
    // has to move along or it would name another grey.
    EXPECT_EQ(img.GetTransIndex(), 76);
    CDibImage odd(2, 1, 8);
    odd.SetTransIndex(300);   // names no entry: left alone, nothing read past the palette
    ASSERT_TRUE(odd.GrayScale());
    EXPECT_EQ(odd.GetTransIndex(), 300);
}

TEST(IncreaseBpp, SameColoursAtEveryDeeperDepth)
{
    uint32_t seed = 600;
    for (DWORD from : {1u, 4u, 8u}) {
        for (DWORD to : {4u, 8u, 24u}) {
            if (to <= from) continue;
            for (const dibtest::Size& s : dibtest::AwkwardSizes()) {
                std::unique_ptr<CDibImage> img(dibtest::NewRandom(s.w, s.h, from, seed++));
                CDibImage before(*img);
                ASSERT_TRUE(img->IncreaseBpp(to));
                ASSERT_EQ(img->GetBpp(), to);
                for (LONG y = 0; y < LONG(s.h); y++) {
                    for (LONG x = 0; x < LONG(s.w); x++) {
                        const RGBQUAD a = img->GetPixelColor(x, y), b = before.GetPixelColor(x, y);
                        ASSERT_TRUE(a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue)
                            << from << "->" << to << " " << dibtest::Name(s.w, s.h, from) << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(IncreaseBpp, PaletteAlphaAndTransparencyReachTheNewPlane)
{
    CDibImage img(2, 1, 8);
    img.Clear(0);
    img.SetPaletteColor(0, 1, 2, 3, 200);
    img.SetPaletteColor(1, 4, 5, 6, 10);
    img.SetPixelIndex(1, 0, 1);
    img.SetTransIndex(1);
    ASSERT_TRUE(img.IncreaseBpp(24));
    ASSERT_TRUE(img.AlphaIsValid());
    EXPECT_EQ(img.AlphaGet(0, 0), 200);
    // Entry 1 has alpha 10 but is also the transparent index, and that wins: its pixel gets 0.
    // Entry 0 just hands on its palette alpha of 200. The 24-bit picture has no indices, so the
    // transparent index is reset to -1.
    EXPECT_EQ(img.AlphaGet(1, 0), 0);
    EXPECT_EQ(img.GetTransIndex(), -1);
}

// A palette whose transparent entry shares its colour with another, as
// encoders often leave it: raised to true colour, the transparent index's
// pixels alone go see-through, with an alpha plane or without, at each
// depth; a 1-bit picture's smooth resize goes through that raise.
TEST(IncreaseBpp, OnlyTheTransparentIndexGoesSeeThrough)
{
    const std::pair<const char*, std::function<bool(CDibImage&)>> raises[] = {
        {"IncreaseBpp(24)", [](CDibImage& p) { return p.IncreaseBpp(24); }},
        {"IncreaseToTrueColour", [](CDibImage& p) { return IncreaseToTrueColour(p); }},
    };
    for (const WORD bpp : {1, 4, 8})
        for (const bool plane : {false, true})
            for (const auto& raise : raises) {
                SCOPED_TRACE(testing::Message() << bpp << " bits, " << (plane ? "an alpha plane, " : "") << raise.first);
                // Left half entry 0, right half entry 1, both black; 1 is transparent.
                CDibImage img(8, 4, bpp);
                img.SetPaletteColor(0, 0, 0, 0);
                img.SetPaletteColor(1, 0, 0, 0);
                for (LONG y = 0; y < 4; y++)
                    for (LONG x = 0; x < 8; x++) img.SetPixelIndex(x, y, BYTE(x < 4 ? 0 : 1));
                // Both entries are black, so a raise that turned the transparent index into a
                // transparent colour would make the left half see-through too.
                img.SetTransIndex(1);
                if (plane) {
                    img.AlphaCreate();
                    img.AlphaSet(BYTE(90));
                }
                ASSERT_TRUE(raise.second(img));
                ASSERT_EQ(img.GetBpp(), 24);
                for (LONG y = 0; y < 4; y++)
                    for (LONG x = 0; x < 8; x++) {
                        EXPECT_EQ(img.IsTransparent(x, y), x >= 4) << x << "," << y;
                        if (x < 4) {
                            // The opaque half must keep the 90 of its plane. If the source had no
                            // plane, the result may have none or one holding 255 here; both count
                            // as opaque.
                            EXPECT_EQ(img.AlphaIsValid() ? img.AlphaGet(x, y) : 255, plane ? 90 : 255);
                        }
                    }
            }

    CDibImage bits(16, 4, 1);
    bits.SetPaletteColor(0, 0, 0, 0);
    bits.SetPaletteColor(1, 0, 0, 0);
    for (LONG y = 0; y < 4; y++)
        for (LONG x = 0; x < 16; x++) bits.SetPixelIndex(x, y, BYTE(x < 8 ? 0 : 1));
    bits.SetTransIndex(1);
    CDibImage half;
    ASSERT_TRUE(bits.ResampleTo(8, 2, 0, half));
    // The edge at x = 8 falls at 4 after halving. Columns 3 and 4 are left out, as smoothing may
    // mix the two halves there.
    for (LONG x = 0; x < 3; x++) EXPECT_FALSE(half.IsTransparent(x, 1)) << x;
    for (LONG x = 5; x < 8; x++) EXPECT_TRUE(half.IsTransparent(x, 1)) << x;
}

TEST(IncreaseBpp, RefusedDepths)
{
    CDibImage rgb(2, 2, 24), pal(2, 2, 8);
    EXPECT_FALSE(rgb.IncreaseBpp(8));
    EXPECT_FALSE(rgb.IncreaseBpp(16));
    // Asking for the depth the picture already has succeeds; the refused targets are the shallower
    // ones.
    EXPECT_TRUE(rgb.IncreaseBpp(24));
    EXPECT_FALSE(pal.IncreaseBpp(4));
    EXPECT_TRUE(pal.IncreaseBpp(8));
    EXPECT_FALSE(pal.IncreaseBpp(2));
}

// DecreaseBpp walked pixel by pixel through the per-pixel calls.
std::unique_ptr<CDibImage> ReferenceDecrease(const CDibImage& original, DWORD nbit, bool diffusion, RGBQUAD* palette,
                                             DWORD important)
{
    // The walk spreads its errors into this copy, so the caller's picture stays as it was and can
    // still go through DecreaseBpp.
    CDibImage src(original);
    std::unique_ptr<CDibImage> out(new CDibImage(src.GetWidth(), src.GetHeight(), nbit, 0));
    if (important) out->SetClrImportant(important);
    // Asks the picture for its depth instead of using nbit, since the constructor need not take a
    // depth such as 2 as given.
    if (out->GetBpp() == 1) {
        if (palette) out->SetPalette(palette, 2);
        else {
            out->SetPaletteColor(0, 0, 0, 0);
            out->SetPaletteColor(1, 255, 255, 255);
        }
    } else if (palette) {
        out->SetPalette(palette, out->GetNumColors());
    } else {
        out->SetStdPalette();
    }
    const LONG w = LONG(src.GetWidth()), h = LONG(src.GetHeight());
    // The columns are x step, y step and sixteenths. These weights add up to 14, so two sixteenths
    // of each error are dropped, while those in ReferenceDither add up to 16. The results are
    // compared exactly, so the weights must agree with DecreaseBpp.
    const int spread[4][3] = {{1, 0, 7}, {-1, 1, 2}, {0, 1, 4}, {1, 1, 1}};
    for (LONG y = 0; y < h; y++) {
        for (LONG x = 0; x < w; x++) {
            const RGBQUAD c = src.GetPixelColor(x, y);
            out->SetPixelColor(x, y, c);
            if (!diffusion) continue;
            // Reading the pixel back gives the palette colour it really got, and the difference is
            // the error. A channel of 100 stored as black leaves 100, of which the right neighbour
            // receives 100 * 7 / 16 = 43.
            const RGBQUAD t = out->GetPixelColor(x, y);
            const int er = c.rgbRed - t.rgbRed, eg = c.rgbGreen - t.rgbGreen, eb = c.rgbBlue - t.rgbBlue;
            for (const auto& sp : spread) {
                const LONG nx = x + sp[0], ny = y + sp[1];
                if (!src.IsInside(nx, ny)) continue;
                RGBQUAD n = src.GetPixelColor(nx, ny);
                // Multiplying first keeps the precision, and int division cuts toward zero: -10 *
                // 7 / 16 is -4. A right shift would give -5 and change the pixels.
                n.rgbRed = BYTE(Clamp(n.rgbRed + er * sp[2] / 16));
                n.rgbGreen = BYTE(Clamp(n.rgbGreen + eg * sp[2] / 16));
                n.rgbBlue = BYTE(Clamp(n.rgbBlue + eb * sp[2] / 16));
                src.SetPixelColor(nx, ny, n);
            }
        }
    }
    // A 1-bit source ends up black and white whatever palette was asked for. This has to follow
    // the walk, because the indices are chosen with the requested palette.
    if (original.GetBpp() == 1) {
        out->SetPaletteColor(0, 0, 0, 0);
        out->SetPaletteColor(1, 255, 255, 255);
    }
    return out;
}

struct DecreaseCase {
    DWORD from, to;
    bool diffusion, ownPalette;
    DWORD important;
};

class DecreasePixels : public ::testing::TestWithParam<DecreaseCase> {};

TEST_P(DecreasePixels, MatchesTheWalkAtAwkwardSizes)
{
    const DecreaseCase& c = GetParam();
    // Seeded from the case, so each run repeats. Both sides get the same palette, so its actual
    // colours do not matter.
    std::mt19937 rng(c.from * 100 + c.to + c.diffusion * 7 + c.important);
    RGBQUAD palette[256];
    for (RGBQUAD& q : palette) q = Quad(BYTE(rng()), BYTE(rng()), BYTE(rng()));
    uint32_t seed = 700;
    for (const dibtest::Size& s : dibtest::AwkwardSizes()) {
        std::unique_ptr<CDibImage> img(dibtest::NewRandom(s.w, s.h, c.from, seed++));
        // Has to be built before the next call, which changes img in place.
        const std::unique_ptr<CDibImage> expected =
            ReferenceDecrease(*img, c.to, c.diffusion, c.ownPalette ? palette : NULL, c.important);
        ASSERT_TRUE(img->DecreaseBpp(c.to, c.diffusion, c.ownPalette ? palette : NULL, c.important));
        EXPECT_EQ(dibtest::Difference(*img, *expected), "") << dibtest::Name(s.w, s.h, c.from) << " to " << c.to;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecreasePixels,
    ::testing::Values(DecreaseCase{24, 8, true, false, 0}, DecreaseCase{24, 8, false, false, 0},
                      DecreaseCase{24, 8, true, true, 0}, DecreaseCase{24, 8, true, true, 40},
                      DecreaseCase{24, 4, true, false, 0}, DecreaseCase{24, 4, false, true, 0},
                      DecreaseCase{24, 1, true, false, 0}, DecreaseCase{24, 1, false, true, 0},
                      DecreaseCase{8, 4, true, false, 0}, DecreaseCase{8, 1, true, true, 0},
                      DecreaseCase{8, 8, true, true, 16}, DecreaseCase{4, 1, false, false, 0},
                      DecreaseCase{1, 1, true, true, 2}, DecreaseCase{24, 2, true, false, 0},
                      DecreaseCase{8, 4, false, true, 0}, DecreaseCase{8, 8, false, false, 16}));

TEST(DecreaseBpp, LargerDepthsRefusedAndSameDepthKept)
{
    CDibImage four(3, 3, 4), eight(3, 3, 8), rgb(3, 3, 24);
    EXPECT_FALSE(four.DecreaseBpp(8, false));
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(5, 5, 8, 1));
    CDibImage before(*img);
    // With neither a palette nor a colour limit there is nothing to do at the same depth; the 8 to
    // 8 cases above give a limit and do remap.
    EXPECT_TRUE(img->DecreaseBpp(8, false, NULL, 0));
    EXPECT_EQ(dibtest::Difference(*img, before), "");
    EXPECT_FALSE(rgb.DecreaseBpp(16, false, NULL, 5));   // becomes 24 bits: refused
    EXPECT_TRUE(rgb.DecreaseBpp(24, false));
    EXPECT_EQ(rgb.GetBpp(), 24);
}

TEST(DecreaseBpp, ImportantColoursRemapToTheFirstEntries)
{
    CDibImage img(16, 16, 8);
    img.SetStdPalette();
    // Puts each of the 256 indices in the picture once, index i at column i % 16 and row i / 16,
    // so the remap is tried on the whole palette.
    for (LONG i = 0; i < 256; i++) img.SetPixelIndex(i % 16, i / 16, BYTE(i));
    ASSERT_TRUE(img.DecreaseBpp(8, false, NULL, 16));
    for (LONG y = 0; y < 16; y++)
        for (LONG x = 0; x < 16; x++) EXPECT_LT(img.GetPixelIndex(x, y), 16);
    EXPECT_EQ(img.GetPixelIndex(0, 0), 0);
}

TEST(DecreaseBpp, BlackOrWhiteByDistance)
{
    CDibImage img(3, 1, 24);
    img.SetPixelColor(0, 0, Quad(127, 127, 127));
    img.SetPixelColor(1, 0, Quad(128, 128, 128));
    // The grey 127 is nearer to black and 128 nearer to white. For (250, 0, 250) the squared
    // distances are 125000 to black and 65075 to white, so it turns white, although its Luma is
    // only 103. A threshold on the grey would give another answer.
    img.SetPixelColor(2, 0, Quad(250, 0, 250));
    ASSERT_TRUE(img.DecreaseBpp(1, false));
    EXPECT_EQ(img.GetPixelIndex(0, 0), 0);
    EXPECT_EQ(img.GetPixelIndex(1, 0), 1);
    EXPECT_EQ(img.GetPixelIndex(2, 0), 1);
}

TEST(DecreaseBpp, EscapeLeavesDefinedRows)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(9, 9, 24, 2));
    // The stop request is already set when the conversion starts, yet the call must succeed and
    // leave an 8-bit picture. Pixels it did not get to must hold index 0, not leftover memory.
    img->SetEscape(1);
    ASSERT_TRUE(img->DecreaseBpp(8, true));
    EXPECT_EQ(img->GetBpp(), 8);
    EXPECT_EQ(img->GetPixelIndex(5, 5), 0);
}

// Dither walked pixel by pixel on a grey copy.
std::unique_ptr<CDibImage> ReferenceDither(const CDibImage& original, LONG method)
{
    CDibImage grey(original);
    grey.GrayScale();
    const LONG w = LONG(grey.GetWidth()), h = LONG(grey.GetHeight());
    std::unique_ptr<CDibImage> out(new CDibImage(w, h, 1, 0));
    out->SetPaletteColor(0, 0, 0, 0);
    out->SetPaletteColor(1, 255, 255, 255);
    const int m[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    for (LONG y = 0; y < h; y++) {
        for (LONG x = 0; x < w; x++) {
            const int g = grey.GetPixelIndex(x, y);
            if (method == 1) {
                // A pixel turns white when its cell in the 4 x 4 tile is below its grey in
                // sixteenths. Grey 128 gives 128 * 16 / 255 = 8, so cells 0 to 7, half the tile,
                // are white. Grey 254 gives 15 and leaves cell 15 black; only 255 fills the tile.
                out->SetPixelIndex(x, y, g == 255 || m[(y & 3) * 4 + (x & 3)] < g * 16 / 255);
                continue;
            }
            // The error is the grey minus what is written: 200 written as white gives -55, which
            // darkens the neighbours, while 128 still counts as black and passes on 128.
            const int e = g > 128 ? g - 255 : g;
            out->SetPixelIndex(x, y, g > 128);
            // Later pixels read the grey copy after these writes, so the order of the walk, left
            // to right and row by row from y = 0, is part of the result.
            const int spread[4][3] = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};
            for (const auto& sp : spread)
                if (grey.IsInside(x + sp[0], y + sp[1]))
                    grey.SetPixelIndex(x + sp[0], y + sp[1],
                                       BYTE(Clamp(grey.GetPixelIndex(x + sp[0], y + sp[1]) + e * sp[2] / 16)));
        }
    }
    return out;
}

class DitherPixels : public ::testing::TestWithParam<std::tuple<DWORD, LONG>> {};

TEST_P(DitherPixels, MatchesTheWalkAtAwkwardSizes)
{
    const DWORD bpp = std::get<0>(GetParam());
    const LONG method = std::get<1>(GetParam());
    uint32_t seed = 800;
    for (const dibtest::Size& s : dibtest::AwkwardSizes()) {
        std::unique_ptr<CDibImage> img(dibtest::NewRandom(s.w, s.h, bpp, seed++));
        const std::unique_ptr<CDibImage> expected = ReferenceDither(*img, method);
        ASSERT_TRUE(img->Dither(method));
        EXPECT_EQ(dibtest::Difference(*img, *expected), "") << dibtest::Name(s.w, s.h, bpp);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DitherPixels,
                         ::testing::Combine(::testing::Values(4u, 8u, 24u), ::testing::Values(0, 1)));

TEST(Dither, UniformGreyExamples)
{
    CDibImage ordered(4, 4, 8);
    ordered.SetGrayPalette();
    ordered.Clear(128);
    ordered.SetXDPI(300);
    ASSERT_TRUE(ordered.Dither(1));
    int white = 0;
    for (LONG y = 0; y < 4; y++)
        for (LONG x = 0; x < 4; x++) white += ordered.GetPixelIndex(x, y);
    EXPECT_EQ(white, 8);
    EXPECT_EQ(ordered.GetXDPI(), 96);

    CDibImage diffused(4, 1, 8);
    diffused.SetGrayPalette();
    diffused.Clear(128);
    ASSERT_TRUE(diffused.Dither(0));
    EXPECT_EQ(diffused.GetPixelIndex(0, 0), 0);
    EXPECT_EQ(diffused.GetPixelIndex(1, 0), 1);   // 128 + 128 * 7 / 16 = 184
    CDibImage bw(3, 3, 1);
    EXPECT_TRUE(bw.Dither(0));
}

TEST(Threshold, AboveTheLevelIsWhite)
{
    CDibImage img(2, 1, 8);
    img.SetGrayPalette();
    img.SetPixelIndex(0, 0, 128);
    img.SetPixelIndex(1, 0, 129);
    img.SelectionCreate();
    // The comparison is strict: a pixel equal to the level stays black. The selection does not
    // survive the call.
    ASSERT_TRUE(img.Threshold(128));
    EXPECT_EQ(img.GetBpp(), 1);
    EXPECT_EQ(img.GetPixelIndex(0, 0), 0);
    EXPECT_EQ(img.GetPixelIndex(1, 0), 1);
    EXPECT_FALSE(img.SelectionIsValid());
    CDibImage before(img);
    // The picture already has 1 bit, so it is left as it is whatever the level, and the call still
    // succeeds.
    ASSERT_TRUE(img.Threshold(0));
    EXPECT_EQ(dibtest::Difference(img, before), "");
}

TEST(Negative, ByDepthAndPalette)
{
    CDibImage grey(2, 1, 8);
    grey.SetGrayPalette();
    grey.SetPixelIndex(0, 0, 0);
    grey.SetPixelIndex(1, 0, 200);
    // With a grey palette the indices are inverted, 200 to 255 - 200 = 55, and the palette stays
    // grey.
    ASSERT_TRUE(grey.Negative());
    EXPECT_EQ(grey.GetPixelIndex(0, 0), 255);
    EXPECT_EQ(grey.GetPixelIndex(1, 0), 55);
    EXPECT_TRUE(grey.IsGrayScale());

    CDibImage pal(2, 1, 4);
    pal.SetStdPalette();
    pal.SetPixelIndex(1, 0, 9);
    // Here the palette is inverted and the pixels keep their indices, so entry 9 goes from red
    // 255, green 0 to red 0, green 255.
    ASSERT_TRUE(pal.Negative());
    EXPECT_EQ(pal.GetPixelIndex(1, 0), 9);
    EXPECT_EQ(pal.GetPaletteColor(9).rgbRed, 0);
    EXPECT_EQ(pal.GetPaletteColor(9).rgbGreen, 255);

    CDibImage rgb(3, 1, 24);
    rgb.Clear(10);
    rgb.SetTransColor(Quad(1, 2, 3));
    // Left, top, right, bottom, with y growing upwards, so top is the larger one. The rectangle
    // takes in pixel (1, 0) but not (0, 0), which therefore keeps its 10.
    RECT r = {1, 1, 2, 0};
    rgb.SelectionAddRect(r);
    ASSERT_TRUE(rgb.Negative());
    EXPECT_EQ(rgb.GetPixelColor(1, 0).rgbRed, 245);
    EXPECT_EQ(rgb.GetPixelColor(0, 0).rgbRed, 10);
    // The transparent colour is inverted although a selection limits the pixels: 255 - 1 = 254.
    EXPECT_EQ(rgb.GetTransColor().rgbRed, 254);
    // Without a selection the next call reaches the whole picture, so (0, 0) now goes from 10 to
    // 245.
    rgb.SelectionDelete();
    ASSERT_TRUE(rgb.Negative());
    EXPECT_EQ(rgb.GetPixelColor(0, 0).rgbRed, 245);
}

}  // namespace
