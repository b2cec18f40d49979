// Colour balance: the known channel mappings of each tone range, with and
// without lightness kept, and its refusals.
#include "EffectPictures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace effecttest;

namespace {

struct BalanceCase {
    const char* name;
    int cyanRed, magentaGreen, yellowBlue, range, keep;
    int channel;  // 0 red, 1 green, 2 blue: the one checked
    std::vector<int> in, out;
};

BYTE ChannelOf(const RGBQUAD& c, int channel) { return channel == 0 ? c.rgbRed : channel == 1 ? c.rgbGreen : c.rgbBlue; }

const BalanceCase kCases[] = {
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
    for (const BalanceCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CDibImage img(LONG(c.in.size()), 1, 24);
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
    dst.Clear(9);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.ColorBalance(src.get(), &dst, 60, -20, 0, 2, 0));
    bool changedInside = false;
    for (LONG y = 0; y < 30; y++)
        for (LONG x = 0; x < 40; x++) {
            const RGBQUAD c = dst.GetPixelColor(x, y);
            if (!src->SelectionIsInside(x, y)) {
                ASSERT_EQ(c.rgbRed, 9) << x << "," << y;
            } else if (c.rgbRed != src->GetPixelColor(x, y).rgbRed) {
                changedInside = true;
            }
        }
    EXPECT_TRUE(changedInside);
}

TEST(ColorBalance, RefusesWhatItCannotDo)
{
    auto src = MakePicture(Kind::Photo, 20, 10, 1);
    CDibImage dst(*src), small(19, 10, 24), grey(20, 10, 8);
    const CDibImage before(dst);
    CEffectProcessor proc;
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
