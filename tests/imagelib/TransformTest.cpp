// Flips, mirrors, quarter and half turns, crops, borders and thumbnails,
// checked against plain pixel-by-pixel references on random pictures of
// every depth.
#include "DibImage.h"
#include "DibTestPictures.h"

#include <gtest/gtest.h>

#include <memory>

using dibtest::Quad;
using dibtest::Remap;

namespace {

// Each turn is written down twice: Reference describes it as a destination-to-source pixel map,
// and Apply calls the image operation under test. The parameterized cases build the expected
// picture from the untouched source, run the operation, and expect the comparison text to be
// empty. Crop, border and thumbnail cases work the same way or probe single pixels whose position
// can be worked out by hand. Coordinates are in stored order, with row 0 at the bottom, so
// distances from the top edge have to be converted.
enum class Turn { Flip, Mirror, Left, Right, Half };

struct TurnCase {
    Turn turn;
    const char* name;
};

// The tuple holds the turn and the bit depth, so a failing case names both.
class TurnPixels : public ::testing::TestWithParam<std::tuple<TurnCase, DWORD>> {};

// The rule of each turn, as a map from destination to source.
std::unique_ptr<CDibImage> Reference(const CDibImage& src, Turn turn)
{
    const LONG w = LONG(src.GetWidth()), h = LONG(src.GetHeight());
    const bool swap = turn == Turn::Left || turn == Turn::Right;
    // Quarter turns exchange the sides: a 13 x 7 source gives a 7 x 13 result. The reference has
    // an alpha plane exactly when the source has one.
    return std::unique_ptr<CDibImage>(Remap(src, swap ? h : w, swap ? w : h, src.AlphaIsValid(),
        [&](LONG x, LONG y, LONG& sx, LONG& sy) {
            switch (turn) {
            case Turn::Flip: sx = x; sy = h - 1 - y; break;
            case Turn::Mirror: sx = w - 1 - x; sy = y; break;
            // With row 0 at the bottom, destination (0, 0) is the lower left corner. A left turn
            // fills it from source (0, h - 1), the upper left corner; a right turn fills it from
            // (w - 1, 0), the lower right one.
            case Turn::Left: sx = y; sy = h - 1 - x; break;
            case Turn::Right: sx = w - 1 - y; sy = x; break;
            case Turn::Half: sx = w - 1 - x; sy = h - 1 - y; break;
            }
            return true;
        }));
}

bool Apply(CDibImage& img, Turn turn, CDibImage* dst)
{
    // Flip and Mirror have no destination form, so dst has no effect for them. With a null dst the
    // other turns replace the image itself.
    switch (turn) {
    case Turn::Flip: return img.Flip();
    case Turn::Mirror: return img.Mirror();
    case Turn::Left: return img.RotateLeft(dst);
    case Turn::Right: return img.RotateRight(dst);
    default: return img.Rotate180(dst);
    }
}

TEST_P(TurnPixels, MatchesTheRuleAtAwkwardSizes)
{
    const TurnCase& tc = std::get<0>(GetParam());
    const DWORD bpp = std::get<1>(GetParam());
    uint32_t seed = 1;
    for (const dibtest::Size& s : dibtest::AwkwardSizes()) {
        for (bool withAlpha : {false, true}) {
            // The seed advances for each picture, so sizes and alpha variants do not share one
            // random sequence, yet a failure repeats exactly on the next run.
            std::unique_ptr<CDibImage> img(dibtest::NewRandom(s.w, s.h, bpp, seed++, withAlpha));
            // A selection has to exist beforehand, otherwise the later check that the turn dropped
            // it would prove nothing.
            img->SelectionAddPixel(0, 0);
            // The reference must be built before Apply, which overwrites the source in place.
            const std::unique_ptr<CDibImage> expected = Reference(*img, tc.turn);
            ASSERT_TRUE(Apply(*img, tc.turn, NULL));
            EXPECT_EQ(dibtest::Difference(*img, *expected), "") << dibtest::Name(s.w, s.h, bpp) << " alpha " << withAlpha;
            EXPECT_FALSE(img->SelectionIsValid());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, TurnPixels,
                         ::testing::Combine(::testing::Values(TurnCase{Turn::Flip, "Flip"}, TurnCase{Turn::Mirror, "Mirror"},
                                                              TurnCase{Turn::Left, "Left"}, TurnCase{Turn::Right, "Right"},
                                                              TurnCase{Turn::Half, "Half"}),
                                            ::testing::ValuesIn(dibtest::AllDepths())),
                         [](const ::testing::TestParamInfo<TurnPixels::ParamType>& info) {
                             // The suffix keeps names unique across the combinations: Left at
                             // depth 8 becomes Left_8.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(Turns, BackAndForthGivesThePictureBack)
{
    // At one bit per pixel, 13 columns fill one byte and five bits of the next, and after the
    // quarter turn 7 columns do not fill even one byte. Both directions thus cross partly used
    // bytes.
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(13, 7, 1, 5, true));
    CDibImage original(*img);
    ASSERT_TRUE(img->RotateLeft());
    ASSERT_TRUE(img->RotateRight());
    EXPECT_EQ(dibtest::Difference(*img, original), "");
    ASSERT_TRUE(img->Flip());
    ASSERT_TRUE(img->Flip());
    EXPECT_EQ(dibtest::Difference(*img, original), "");
}

TEST(Turns, DestinationLeavesTheImageAndCarriesItsInfo)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(5, 3, 24, 9));
    img->SetXDPI(300);
    img->SetTransIndex(2);
    img->SetJpegQuality(55);
    CDibImage before(*img), out;
    // Given a destination, the turn must leave the source alone and still hand its resolution,
    // transparent index and JPEG quality to the result.
    ASSERT_TRUE(img->RotateRight(&out));
    EXPECT_EQ(dibtest::Difference(*img, before), "");
    EXPECT_EQ(out.GetWidth(), 3u);
    EXPECT_EQ(out.GetXDPI(), 300);
    EXPECT_EQ(out.GetTransIndex(), 2);
    EXPECT_EQ(out.GetJpegQuality(), 55);
    EXPECT_FALSE(out.AlphaIsValid());   // no plane made by a quarter turn
}

TEST(Turns, FlipKeepsTheBoxButNotTheMask)
{
    CDibImage img(4, 4, 8);
    // The members are left, top, right, bottom. Rows count upward here, so top is the larger
    // number.
    RECT r = {1, 3, 3, 1};
    img.SelectionAddRect(r);
    img.SetClrImportant(20);
    ASSERT_TRUE(img.Mirror());
    RECT box;
    // The selection box can be read even when there is no mask; Mirror discards the mask but
    // leaves these bounds as they were.
    img.SelectionGetBox(box);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.top, 3);
    EXPECT_FALSE(img.SelectionIsValid());
    EXPECT_EQ(img.GetClrImportant(), 0u);
}

TEST(Turns, EmptyPictureRefuses)
{
    // A default-constructed image has no picture at all, unlike one created with a zero width or
    // height, on which most operations succeed.
    CDibImage img, out;
    EXPECT_FALSE(img.Flip());
    EXPECT_FALSE(img.Mirror());
    EXPECT_FALSE(img.RotateLeft(&out));
    EXPECT_FALSE(img.RotateRight());
    EXPECT_FALSE(img.Rotate180());
    EXPECT_FALSE(img.Rotate(10));
    EXPECT_FALSE(img.Crop(0, 0, 1, 1));
    EXPECT_FALSE(img.Expand(1, 1, 1, 1, Quad(0, 0, 0)));
    EXPECT_FALSE(img.Thumbnail(5, 5, Quad(0, 0, 0)));
    EXPECT_FALSE(img.Skew(1, 1));
    EXPECT_FALSE(out.IsValid());
}

// Crop: the rectangle's rows count from the top, the stored rows from the
// bottom.
struct CropCase { LONG l, t, r, b; };

class CropPixels : public ::testing::TestWithParam<DWORD> {};

TEST_P(CropPixels, MatchesTheRectangle)
{
    const DWORD bpp = GetParam();
    // In order: the whole picture, an inner part, the same part with its corners exchanged, a
    // rectangle past every edge, a single pixel, and a part touching the right and bottom edges.
    const CropCase cases[] = {{0, 0, 13, 11}, {1, 2, 12, 9}, {12, 9, 1, 2}, {-5, -5, 18, 16}, {3, 0, 4, 1}, {5, 4, 13, 11}};
    uint32_t seed = 20;
    for (const CropCase& c : cases) {
        std::unique_ptr<CDibImage> img(dibtest::NewRandom(13, 11, bpp, seed++, true));
        const LONG w = 13, h = 11;
        auto clamp = [](LONG v, LONG hi) { return v < 0 ? 0 : v > hi ? hi : v; };
        // Limits are edges rather than pixels, so w and h themselves are allowed. For {1, 2, 12,
        // 9} the rows become 11 - 2 = 9 and 11 - 9 = 2, which the swap below puts in order: the
        // result is 11 x 7 and its row 0 is stored row 2.
        LONG x0 = clamp(c.l, w), x1 = clamp(c.r, w), y0 = h - clamp(c.t, h), y1 = h - clamp(c.b, h);
        if (x0 > x1) std::swap(x0, x1);
        if (y0 > y1) std::swap(y0, y1);
        std::unique_ptr<CDibImage> expected(Remap(*img, x1 - x0, y1 - y0, true, [&](LONG x, LONG y, LONG& sx, LONG& sy) {
            sx = x + x0;
            sy = y + y0;
            return true;
        }));
        ASSERT_TRUE(img->Crop(c.l, c.t, c.r, c.b)) << c.l << "," << c.t << "," << c.r << "," << c.b;
        EXPECT_EQ(dibtest::Difference(*img, *expected), "") << c.l << "," << c.t << "," << c.r << "," << c.b;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, CropPixels, ::testing::ValuesIn(dibtest::AllDepths()));

TEST(Crop, TopRowsAsSeenOnScreen)
{
    CDibImage img(3, 20, 8);
    img.Clear(0);
    // Every row carries its own number. The ten upper rows are stored rows 10 to 19, so after the
    // crop row 0 holds 10 and row 9 holds 19.
    for (LONG y = 0; y < 20; y++) img.SetPixelIndex(0, y, BYTE(y));
    ASSERT_TRUE(img.Crop(0, 0, 3, 10));
    EXPECT_EQ(img.GetHeight(), 10u);
    EXPECT_EQ(img.GetPixelIndex(0, 9), 19);
    EXPECT_EQ(img.GetPixelIndex(0, 0), 10);
}

TEST(Crop, EmptyRectangleRefusedAndFreshInfo)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(6, 6, 8, 3));
    CDibImage before(*img);
    EXPECT_FALSE(img->Crop(2, 0, 2, 6));
    EXPECT_FALSE(img->Crop(0, 7, 6, 9));   // both rows clamp to the top
    EXPECT_EQ(dibtest::Difference(*img, before), "");
    img->SetXDPI(300);
    img->SetTransIndex(4);
    // This clamps to the full 6 x 6 area, so the pixels stay equal and only the picture's
    // information can differ: the resolution returns to its default while the transparent index is
    // carried over.
    RECT all = {-5, -5, 11, 11};
    ASSERT_TRUE(img->Crop(all));
    EXPECT_EQ(dibtest::Difference(*img, before), "");
    EXPECT_EQ(img->GetXDPI(), 96);   // a fresh picture
    EXPECT_EQ(img->GetTransIndex(), 4);
}

class ExpandPixels : public ::testing::TestWithParam<DWORD> {};

TEST_P(ExpandPixels, BordersInTheCanvasColour)
{
    const DWORD bpp = GetParam();
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(7, 5, bpp, 40, true));
    // Puts the exact canvas colour into the palette, so that a palette picture can show the border
    // without approximation.
    img->SetPaletteColor(0, 10, 200, 30);
    const RGBQUAD canvas = Quad(10, 200, 30);
    const LONG l = 3, t = 1, r = 2, b = 4;
    // The result is 12 x 10. Stored rows start at the bottom, so the offset is b, not t: rows 0 to
    // 3 are the lower border, 4 to 8 the picture, and 9 the upper border. No alpha plane is
    // expected in the result.
    std::unique_ptr<CDibImage> expected(Remap(*img, 7 + l + r, 5 + t + b, false, [&](LONG x, LONG y, LONG& sx, LONG& sy) {
        sx = x - l;
        sy = y - b;
        return sx >= 0 && sx < 7 && sy >= 0 && sy < 5;
    }));
    for (LONG y = 0; y < LONG(expected->GetHeight()); y++)
        for (LONG x = 0; x < LONG(expected->GetWidth()); x++)
            if (x < l || x >= l + 7 || y < b || y >= b + 5) expected->SetPixelColor(x, y, canvas);
    CDibImage out;
    ASSERT_TRUE(img->Expand(l, t, r, b, canvas, &out));
    EXPECT_EQ(dibtest::Difference(out, *expected), "");
    EXPECT_TRUE(img->AlphaIsValid());   // the image itself untouched
}

INSTANTIATE_TEST_SUITE_P(Depths, ExpandPixels, ::testing::ValuesIn(dibtest::AllDepths()));

TEST(Expand, CentringPutsTheOddColumnRightAndTheOddRowBottom)
{
    CDibImage img(2, 2, 24);
    img.Clear(255);
    // Three spare columns and rows split into one and two, which puts the picture at columns 1 and
    // 2, stored rows 2 and 3.
    ASSERT_TRUE(img.Expand(5, 5, Quad(0, 0, 0)));
    // One column on the left, two on the right, one row at the top, two at the bottom.
    EXPECT_EQ(img.GetPixelColor(1, 2).rgbRed, 255);
    EXPECT_EQ(img.GetPixelColor(2, 3).rgbRed, 255);
    EXPECT_EQ(img.GetPixelColor(0, 2).rgbRed, 0);
    EXPECT_EQ(img.GetPixelColor(3, 2).rgbRed, 0);
    EXPECT_EQ(img.GetPixelColor(1, 1).rgbRed, 0);
    EXPECT_EQ(img.GetPixelColor(1, 4).rgbRed, 0);
}

TEST(Expand, BadSizesAreRefused)
{
    CDibImage img(4, 4, 24);
    img.AlphaCreate();
    img.SelectionCreate();
    EXPECT_FALSE(img.Expand(-1, 0, 0, 0, Quad(0, 0, 0)));
    EXPECT_FALSE(img.Expand(3, 9, Quad(0, 0, 0)));
    // The true width is 4294967298, which would wrap to 2 in 32 bits and look like a valid size.
    EXPECT_FALSE(img.Expand(2147483647, 0, 2147483647, 0, Quad(0, 0, 0)));   // wider than a picture can be
    EXPECT_FALSE(img.Expand(0, 100000, 100000, 0, Quad(0, 0, 0)));           // beyond the memory guard
    EXPECT_EQ(img.GetWidth(), 4u);
    // A border of zero on all sides succeeds, but still produces a picture without the alpha plane
    // and the selection.
    ASSERT_TRUE(img.Expand(0, 0, 0, 0, Quad(0, 0, 0)));
    EXPECT_FALSE(img.AlphaIsValid());
    EXPECT_FALSE(img.SelectionIsValid());
}

TEST(Thumbnail, ShrinksCentresAndRefusesBadBoxes)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(40, 20, 24, 8));
    CDibImage before(*img), out;
    EXPECT_FALSE(img->Thumbnail(0, 10, Quad(0, 0, 0)));
    // 40 x 20 fits the box at a quarter of its size, 10 x 5. Of the five spare rows three go
    // below, so the picture's row 0 lands on row 3.
    ASSERT_TRUE(img->Thumbnail(10, 10, Quad(1, 2, 3), &out));
    EXPECT_EQ(dibtest::Difference(*img, before), "");
    EXPECT_EQ(out.GetWidth(), 10u);
    EXPECT_EQ(out.GetHeight(), 10u);
    // 10 x 5 picture centred: rows 0 to 2 (odd row at the bottom) and 8, 9 are canvas.
    EXPECT_EQ(out.GetPixelColor(0, 2).rgbRed, 1);
    EXPECT_EQ(out.GetPixelColor(0, 8).rgbRed, 1);
    CDibImage shrunk;
    before.Resample(10, 5, 0, &shrunk);
    EXPECT_EQ(out.GetPixelColor(4, 3).rgbRed, shrunk.GetPixelColor(4, 0).rgbRed);
}

TEST(Thumbnail, LineTooThinToShrinkIsDeliveredUnchanged)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(1000, 1, 8, 2));
    CDibImage before(*img);
    // Shrinking 1000 columns to 10 would leave a hundredth of a row. The call still reports
    // success, and the picture keeps its 1000 x 1 size instead of being centred in the box.
    ASSERT_TRUE(img->Thumbnail(10, 10, Quad(0, 0, 0)));
    EXPECT_EQ(dibtest::Difference(*img, before), "");
}

TEST(Thumbnail, SmallPictureIsOnlyCentred)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(3, 3, 4, 2));
    CDibImage before(*img);
    ASSERT_TRUE(img->Thumbnail(5, 5, Quad(0, 0, 0)));
    EXPECT_EQ(img->GetWidth(), 5u);
    // A picture smaller than the box is not enlarged. The two spare columns and rows give one on
    // each side, so (1, 1) moves to (2, 2) with its palette index unchanged.
    EXPECT_EQ(img->GetPixelIndex(2, 2), before.GetPixelIndex(1, 1));
}

}  // namespace

namespace {

// Pictures without columns or rows exist (Create accepts them): every
// operation must stay inside their empty buffers.
class EmptyAreaPictures : public ::testing::TestWithParam<DWORD> {};

TEST_P(EmptyAreaPictures, EveryOperationStaysInside)
{
    const DWORD none = 0, some = 5;
    for (const dibtest::Size s : {dibtest::Size{none, some}, dibtest::Size{some, none}}) {
        CDibImage img(s.w, s.h, GetParam());
        // A picture with one zero side still counts as valid, so the operations below cannot rely
        // on a validity check to turn it away.
        ASSERT_TRUE(img.IsValid());
        img.AlphaCreate();
        CDibImage out;
        EXPECT_TRUE(img.Flip());
        EXPECT_TRUE(img.Mirror());
        EXPECT_TRUE(img.RotateLeft(&out));
        EXPECT_TRUE(img.RotateRight(&out));
        EXPECT_TRUE(img.Rotate180(&out));
        EXPECT_TRUE(img.Rotate(33, &out));
        EXPECT_TRUE(img.Skew(0.5f, 0.5f));
        EXPECT_TRUE(img.Expand(1, 1, 1, 1, Quad(1, 2, 3), &out));
        // The one refusal in this list: a rectangle with no area is rejected, just as it is on an
        // ordinary picture.
        EXPECT_FALSE(img.Crop(0, 0, LONG(s.w), LONG(s.h), &out));
        for (int mode : {0, 1, 2}) EXPECT_TRUE(img.Resample(3, 4, mode, &out)) << mode;
        EXPECT_TRUE(img.Thumbnail(4, 4, Quad(0, 0, 0), &out));
        // The rectangle and the triangle reach across the side that has no pixels, so they must be
        // clipped to nothing and still report success.
        EXPECT_TRUE(img.SelectionAddRect(RECT{0, 5, 5, 0}));
        POINT tri[3] = {{0, 0}, {4, 0}, {2, 4}};
        EXPECT_TRUE(img.SelectionAddPolygon(tri, 3));
        img.DrawLine(0, 4, 0, 4, Quad(1, 1, 1));
        // Each conversion gets its own copy, so every one starts from the depth being tested and
        // not from the result of the one before.
        CDibImage copy(img);
        EXPECT_TRUE(copy.GrayScale());
        CDibImage deeper(img);
        EXPECT_TRUE(deeper.IncreaseBpp(24));
        CDibImage shallower(img);
        EXPECT_TRUE(shallower.DecreaseBpp(1, true));
        CDibImage dithered(img);
        EXPECT_TRUE(dithered.Dither(0));
        EXPECT_TRUE(img.Negative());
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, EmptyAreaPictures, ::testing::ValuesIn(dibtest::AllDepths()));

}  // namespace
