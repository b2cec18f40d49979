// Colour-key transparency: picks by distance, undo of one click, clearing,
// the box-relative marks of a selection and a mark table that is too small.
#include "EffectPictures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace effecttest;

namespace {

// Three columns: red, a red 10 levels off, and white.
std::unique_ptr<CDibImage> Stripes()
{
    // The picture is 3 wide and 2 high, so a mark table for it needs 6 entries, one row of three
    // after the other. The two reds differ by exactly 10 in one channel, which puts the edge
    // between picked and not picked at tolerance 10.
    auto img = std::make_unique<CDibImage>(3, 2, 24);
    for (LONG y = 0; y < 2; y++) {
        img->SetPixelColor(0, y, Pixel(200, 0, 0), false);
        img->SetPixelColor(1, y, Pixel(210, 0, 0), false);
        img->SetPixelColor(2, y, Pixel(255, 255, 255), false);
    }
    // The plane is set opaque so that a pixel cleared by a pick stands out as alpha 0 against 255.
    img->AlphaCreate();
    img->AlphaSet(BYTE(255));
    return img;
}

TEST(ColorKey, ToleranceDecidesWhatIsPicked)
{
    const struct {
        // The tolerance is inclusive: 9 misses the red at distance 10 and 10 takes it. White
        // differs by (55, 255, 255), about 365 as a straight-line distance, so even 255 leaves it
        // out; a measure by the largest single channel would have picked it.
        int tolerance;
        int picked;  // columns made clear, from the left
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {255, 2}};
    for (const auto& c : cases) {
        // Each case needs a new picture and new marks, since the pick writes its alpha into the
        // same picture it reads.
        auto img = Stripes();
        std::vector<int> marks(6, 0);
        CEffectProcessor proc;
        ASSERT_TRUE(proc.PickTransparentColor(img.get(), img.get(), 200, 0, 0, 0, c.tolerance, marks.data(), marks.size(), 1));
        for (LONG x = 0; x < 3; x++) {
            EXPECT_EQ(img->AlphaGet(x, 1), x < c.picked ? 0 : 255) << c.tolerance << " column " << x;
            // Row 1 starts at index 3 of the table. A picked pixel holds the number of the click,
            // here 1.
            EXPECT_EQ(marks[size_t(3 + x)], x < c.picked ? 1 : 0);
        }
    }
}

TEST(ColorKey, UndoRestoresOneClickAndClearEndsAll)
{
    auto untouched = Stripes();
    // The odd value 77 shows that an undo copies alpha back from the untouched picture; setting it
    // to 255 would fail here.
    untouched->AlphaSet(1, 0, 77);
    CDibImage work(*untouched);
    // The same table goes through all the calls below, because it is what tells a later undo which
    // click cleared which pixel.
    std::vector<int> marks(6, 0);
    CEffectProcessor proc;
    // With tolerance 0 the first click clears only column 0 and the second only column 1.
    ASSERT_TRUE(proc.PickTransparentColor(&work, &work, 200, 0, 0, 0, 0, marks.data(), marks.size(), 1));
    ASSERT_TRUE(proc.PickTransparentColor(&work, &work, 210, 0, 0, 0, 0, marks.data(), marks.size(), 2));
    // A second click on an area already clear marks nothing.
    ASSERT_TRUE(proc.PickTransparentColor(&work, &work, 200, 0, 0, 0, 0, marks.data(), marks.size(), 3));
    // Pixel 0 keeps the number of the click that cleared it, so undoing click 3 could not bring it
    // back by mistake.
    EXPECT_EQ(marks[0], 1);
    // Undoing click 2 touches only pixels marked 2: column 1 gets back 77 and 255, while column 0
    // of click 1 stays clear.
    ASSERT_TRUE(proc.UndoTransparentPick(untouched.get(), &work, marks.data(), marks.size(), 2));
    EXPECT_EQ(work.AlphaGet(1, 0), 77);
    EXPECT_EQ(work.AlphaGet(1, 1), 255);
    EXPECT_EQ(work.AlphaGet(0, 0), 0);
    EXPECT_EQ(marks[1], 0);
    // Clearing keeps the marked pixels transparent and sets the whole table to 0, which ends the
    // undo history.
    ASSERT_TRUE(proc.ClearMarkedPixels(&work, &work, marks.data(), marks.size()));
    EXPECT_EQ(work.AlphaGet(0, 1), 0);
    for (int m : marks) EXPECT_EQ(m, 0);
    // With no mark left equal to 1 this undo still succeeds but restores nothing.
    ASSERT_TRUE(proc.UndoTransparentPick(untouched.get(), &work, marks.data(), marks.size(), 1));
    EXPECT_EQ(work.AlphaGet(0, 1), 0);
}

TEST(ColorKey, SourceWithoutAlphaPicksNothing)
{
    auto img = Stripes();
    img->AlphaDelete();
    CDibImage dst(*img);
    std::vector<int> marks(6, 0);
    CEffectProcessor proc;
    // Tolerance 255 would reach column 0 if the source had an alpha plane. Without one the call
    // succeeds, gives the output an opaque plane and leaves the marks at 0.
    ASSERT_TRUE(proc.PickTransparentColor(img.get(), &dst, 200, 0, 0, 0, 255, marks.data(), marks.size(), 1));
    EXPECT_TRUE(dst.AlphaIsValid());
    EXPECT_EQ(dst.AlphaGet(0, 0), 255);
    EXPECT_EQ(marks[0], 0);
}

TEST(ColorKey, SelectionUsesBoxRelativeMarks)
{
    auto img = Solid(10, 8, Pixel(5, 5, 5));
    img->AlphaCreate();
    img->AlphaSet(BYTE(255));
    // The order is left, top, right, bottom, with top above bottom in value because rows count
    // upwards.
    RECT box = {2, 6, 7, 3};
    img->SelectionAddRect(box);
    RECT got;
    img->SelectionGetBox(got);
    const LONG bw = got.right - got.left, bh = got.top - got.bottom;
    // The table covers the selection box alone, not the 80 pixels of the picture, and its first
    // entry belongs to the box's lower left corner or another box pixel, never to one outside.
    std::vector<int> marks(size_t(bw * bh), 0);
    CEffectProcessor proc;
    // One entry too few is refused before any alpha is written, which the next check confirms.
    EXPECT_EQ(proc.PickTransparentColor(img.get(), img.get(), 5, 5, 5, 0, 0, marks.data(), marks.size() - 1, 1).Error(),
              EffectError::BadParameter);
    EXPECT_EQ(img->AlphaGet(got.left, got.bottom), 255);
    ASSERT_TRUE(proc.PickTransparentColor(img.get(), img.get(), 5, 5, 5, 0, 0, marks.data(), marks.size(), 4));
    for (int m : marks) EXPECT_EQ(m, 4);
    EXPECT_EQ(img->AlphaGet(0, 0), 255);
    EXPECT_EQ(img->AlphaGet(got.left, got.bottom), 0);
}

TEST(ColorKey, Refusals)
{
    auto img = Stripes();
    std::vector<int> marks(6, 0);
    CEffectProcessor proc;
    // Each call breaks one argument: no table, a tolerance above 255, and click number 0, which
    // would look the same as an unmarked pixel.
    EXPECT_EQ(proc.PickTransparentColor(img.get(), img.get(), 0, 0, 0, 0, 10, nullptr, 6, 1).Error(),
              EffectError::BadParameter);
    EXPECT_EQ(proc.PickTransparentColor(img.get(), img.get(), 0, 0, 0, 0, 256, marks.data(), 6, 1).Error(),
              EffectError::BadParameter);
    EXPECT_EQ(proc.PickTransparentColor(img.get(), img.get(), 0, 0, 0, 0, 10, marks.data(), 6, 0).Error(),
              EffectError::BadParameter);
    EXPECT_EQ(proc.UndoTransparentPick(nullptr, img.get(), marks.data(), 6, 1).Error(), EffectError::NoImage);
    // Five entries cannot cover the 6 pixels.
    EXPECT_EQ(proc.ClearMarkedPixels(img.get(), img.get(), marks.data(), 5).Error(), EffectError::BadParameter);
}

}  // namespace
