// Colour balance: the known channel mappings of each tone range, with and
// without lightness kept, and its refusals.
#include "EffectPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace effecttest;

namespace {

// Checks colour balance against tables of known input and output levels, then against its own
// rules: a selection limits the change, one pass over the three tone ranges equals three chained
// calls, and refused calls leave the destination alone. A call takes three amounts from -100 to
// 100, a range (1 shadows, 2 midtones, 3 highlights) and a flag that keeps lightness. The one-pass
// form takes a table with a row of amounts for each range, in that same order.
struct BalanceCase {
    const char* name;
    int cyanRed, magentaGreen, yellowBlue, range, keep;
    int channel;  // 0 red, 1 green, 2 blue: the one checked
    std::vector<int> in, out;
};

// Any number other than 0 or 1 gives blue.
BYTE ChannelOf(const RGBQUAD& c, int channel) { return channel == 0 ? c.rgbRed : channel == 1 ? c.rgbGreen : c.rgbBlue; }

// The levels are exact, and the ends of the scale are not fixed points: midtones +100 takes 255 to
// 253 and highlights +100 takes 0 to 2. With lightness kept, a channel also moves when its own
// amount is 0: in the first keep row only green and blue are raised, yet red falls from 128 to 47.
// In and out must have the same length, as they are read by one index.
const BalanceCase kBalanceCases[] = {
    {"shadows red +100", 100, 0, 0, 1, 0, 0, {0, 10, 30, 31, 64, 128, 200, 255}, {0, 22, 54, 59, 93, 155, 214, 254}},
    {"shadows red -50", -50, 0, 0, 1, 0, 0, {0, 40, 50, 64, 128, 255}, {0, 0, 0, 19, 80, 255}},
    {"midtones green +100", 0, 100, 0, 2, 0, 1, {0, 10, 30, 31, 64, 128, 200, 255}, {0, 36, 87, 88, 127, 180, 225, 253}},
    {"midtones green -100", 0, -100, 0, 2, 0, 1, {10, 64, 128, 200}, {0, 15, 63, 155}},
    {"highlights blue +100", 0, 0, 100, 3, 0, 2, {0, 128, 155, 200, 255}, {2, 222, 255, 255, 255}},
    {"highlights blue -100", 0, 0, -100, 3, 0, 2, {128, 255}, {97, 255}},
    {"keep shadows red q 1", 0, 100, 100, 1, 1, 0, {64, 100, 128, 200}, {0, 1, 47, 165}},
    {"keep shadows green q 0", 0, 100, 100, 1, 1, 1, {128}, {127}},
    {"keep highlights red q 1", 100, 0, 0, 3, 1, 0, {64, 128, 155}, {104, 209, 253}},
    {"all amounts 0", 0, 0, 0, 2, 0, 0, {0, 77, 255}, {0, 77, 255}},
};

TEST(ColorBalance, KnownMappings)
{
    for (const BalanceCase& c : kBalanceCases) {
        SCOPED_TRACE(c.name);
        CDibImage img(LONG(c.in.size()), 1, 24);
        // One pixel for each input level, side by side in a single row. The two channels not under
        // test stay at 128, so only the checked one varies along the row.
        for (size_t i = 0; i < c.in.size(); i++) {
            const int v = c.in[i];
            img.SetPixelColor(LONG(i), 0, Pixel(c.channel == 0 ? v : 128, c.channel == 1 ? v : 128, c.channel == 2 ? v : 128),
                              false);
        }
        CEffectProcessor proc;
        ASSERT_TRUE(proc.ColorBalance(&img, &img, c.cyanRed, c.magentaGreen, c.yellowBlue, c.range, c.keep));
        for (size_t i = 0; i < c.in.size(); i++)
            EXPECT_EQ(ChannelOf(img.GetPixelColor(LONG(i), 0), c.channel), c.out[i]) << "input " << c.in[i];
    }
}

TEST(ColorBalance, KeepingMidtonesLiftsTheLargestAmount)
{
    // (29, 0, 0): red takes the lift with D = 0.29, green and blue the drop.
    CDibImage img(1, 1, 24);
    // A grey start makes the directions easy to read: red must end above 100, the others below.
    // Green and blue have the same level and the same amount, so they must also stay equal.
    img.SetPixelColor(0, 0, Pixel(100, 100, 100), false);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.ColorBalance(&img, &img, 29, 0, 0, 2, 1));
    const RGBQUAD c = img.GetPixelColor(0, 0);
    EXPECT_GT(c.rgbRed, 100);
    EXPECT_LT(c.rgbGreen, 100);
    EXPECT_EQ(c.rgbGreen, c.rgbBlue);
}

TEST(ColorBalance, SelectionConfinesTheChange)
{
    auto src = MakePicture(Kind::Photo, 40, 30, 4);
    AddSelection(*src);
    CDibImage dst(*src);
    // Fills the destination with a level of its own, so that pixels outside the selection show
    // whether they were left alone or overwritten with the source's colours.
    dst.Clear(9);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.ColorBalance(src.get(), &dst, 60, -20, 0, 2, 0));
    bool changedInside = false;
    for (LONG y = 0; y < 30; y++)
        for (LONG x = 0; x < 40; x++) {
            const RGBQUAD c = dst.GetPixelColor(x, y);
            if (!src->SelectionIsInside(x, y)) {
                // Outside the selection the destination keeps its 9; the source's pixel is not
                // copied there.
                ASSERT_EQ(c.rgbRed, 9) << x << "," << y;
            } else if (c.rgbRed != src->GetPixelColor(x, y).rgbRed) {
                // One differing pixel is enough, since an input level may map to itself.
                changedInside = true;
            }
        }
    EXPECT_TRUE(changedInside);
}

// The dialog's one pass over the three tone ranges equals the routine for
// the shadows, midtones and highlights in turn, pixel for pixel: on 24-bit
// pictures with and without a selection, in place and into another
// picture, and on a palette picture, which rounds to its colours between
// the ranges.
TEST(ColorBalance, TheThreeRangesInOnePassAreTheThreeCalls)
{
    // Rows are ranges, columns the cyan-red, magenta-green and yellow-blue amounts. The third
    // table pushes up, down and up again, so levels cut off at 0 or 255 in one range must enter
    // the next already cut. The second has a row of zeros in the middle.
    const int tables[][3][3] = {
        {{100, -100, 50}, {-100, 100, -50}, {30, -70, 100}},
        {{-40, 0, 25}, {0, 0, 0}, {-100, -100, -100}},
        {{100, 100, 100}, {-100, -100, -100}, {100, 100, 100}},
        {{-7, 63, -88}, {45, -12, 0}, {0, 81, -33}},
    };
    struct Picture {
        Kind kind;
        bool selection, inPlace;
    } pictures[] = {
        {Kind::Noise, false, true}, {Kind::Noise, true, true},    {Kind::Photo, false, true},
        {Kind::Noise, true, false}, {Kind::Palette, false, true}, {Kind::Palette, true, false},
    };
    for (const Picture& picture : pictures) {
        auto src = MakePicture(picture.kind, 64, 48, 11);
        if (picture.selection) AddSelection(*src);
        CDibImage start(*src);
        // When the result goes into another picture, the 9s show what happens outside the
        // selection; in place, the start has to be the picture itself.
        if (!picture.inPlace) start.Clear(9);
        for (const auto& table : tables)
            for (int keep = 0; keep <= 1; keep++) {
                SCOPED_TRACE(CaseName(picture.kind, picture.selection) + (picture.inPlace ? " in place" : " into another") +
                             " keep " + std::to_string(keep) + " shadows " + std::to_string(table[0][0]));
                CDibImage three(start), one(start);
                const CDibImage* from = picture.inPlace ? &three : src.get();
                CEffectProcessor proc;
                // Ranges count from 1, table rows from 0. The first call may read the source
                // picture, but from then on each range reads what the one before it wrote, so the
                // order shadows, midtones, highlights is part of the result.
                for (int range = 1; range <= 3; range++) {
                    const int* row = table[range - 1];
                    ASSERT_TRUE(proc.ColorBalance(from, &three, row[0], row[1], row[2], range, keep));
                    from = &three;
                }
                ASSERT_TRUE(proc.ColorBalanceRanges(picture.inPlace ? &one : src.get(), &one, table, keep));
                EXPECT_EQ(ColourDifference(one, three), "");
            }
    }
    // A refused row leaves the picture as it was.
    auto src = MakePicture(Kind::Photo, 20, 10, 1);
    CDibImage dst(*src);
    // The bad amount stands in the last row. A routine that applied the shadows row before
    // checking the highlights would already have moved red by the time it refused, and the
    // comparison below would show it.
    const int beyond[3][3] = {{10, 0, 0}, {0, 0, 0}, {0, 0, 101}};
    EXPECT_EQ(CEffectProcessor().ColorBalanceRanges(src.get(), &dst, beyond, 0).Error(), EffectError::BadParameter);
    EXPECT_EQ(CEffectProcessor().ColorBalanceRanges(src.get(), &dst, tables[0], 2).Error(), EffectError::BadParameter);
    EXPECT_EQ(ColourDifference(dst, *src), "");
}

TEST(ColorBalance, RefusesWhatItCannotDo)
{
    auto src = MakePicture(Kind::Photo, 20, 10, 1);
    // Each of these differs from the source in one respect, one column less or 8 bits instead of
    // 24, so the error names that cause.
    CDibImage dst(*src), small(19, 10, 24), grey(20, 10, 8);
    const CDibImage before(dst);
    CEffectProcessor proc;
    // Values just past the limits: ranges 0 and 4, keep 2, amounts 101 and -101. Each case has a
    // single bad argument and is otherwise valid.
    struct Refusal {
        int cr, range, keep;
        EffectError error;
    } refusals[] = {
        {0, 4, 0, EffectError::BadParameter},   {0, 0, 1, EffectError::BadParameter},
        {0, 2, 2, EffectError::BadParameter},   {101, 2, 0, EffectError::BadParameter},
        {-101, 1, 0, EffectError::BadParameter},
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(proc.ColorBalance(src.get(), &dst, r.cr, 0, 0, r.range, r.keep).Error(), r.error)
            << r.cr << " " << r.range << " " << r.keep;
    EXPECT_EQ(proc.ColorBalance(nullptr, &dst, 10, 0, 0, 1, 0).Error(), EffectError::NoImage);
    EXPECT_EQ(proc.ColorBalance(src.get(), nullptr, 10, 0, 0, 1, 0).Error(), EffectError::NoImage);
    EXPECT_EQ(proc.ColorBalance(src.get(), &small, 10, 0, 0, 1, 0).Error(), EffectError::SizeMismatch);
    EXPECT_EQ(proc.ColorBalance(src.get(), &grey, 10, 0, 0, 1, 0).Error(), EffectError::DepthMismatch);
    EXPECT_EQ(ColourDifference(dst, before), "");
}

}  // namespace
