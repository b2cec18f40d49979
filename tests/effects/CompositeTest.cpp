// Alpha composites onto and behind a picture at an offset.
#include "EffectPictures.h"
#include "Reference.h"

#include <gtest/gtest.h>

#include <random>

using namespace effecttest;

namespace {

// A picture whose alpha plane mixes 0, 255 and partial values.
std::unique_ptr<CDibImage> WithAlpha(Kind kind, DWORD w, DWORD h, uint32_t seed)
{
    auto img = MakePicture(kind, w, h, seed);
    img->AlphaCreate();
    std::mt19937 rng(seed);
    for (LONG y = 0; y < LONG(h); y++)
        for (LONG x = 0; x < LONG(w); x++) {
            const int pick = int(rng() % 4);
            img->AlphaSet(x, y, BYTE(pick == 0 ? 0 : pick == 1 ? 255 : 1 + rng() % 254));
        }
    return img;
}

struct Offset {
    LONG x, y;
};
const Offset kOffsets[] = {{0, 0}, {5, 3}, {-10, -4}, {30, 20}, {-7, 12}, {200, 0}, {0, -100}};

TEST(AlphaCompositeAt, MatchesPlainVersionForEveryPlaneCombination)
{
    for (bool topAlpha : {false, true})
        for (bool bottomAlpha : {false, true})
            for (const Offset& o : kOffsets) {
                SCOPED_TRACE(std::to_string(topAlpha) + std::to_string(bottomAlpha) + " at " + std::to_string(o.x) +
                             "," + std::to_string(o.y));
                auto top = topAlpha ? WithAlpha(Kind::Noise, 23, 17, 1) : MakePicture(Kind::Noise, 23, 17, 1);
                auto bottom = bottomAlpha ? WithAlpha(Kind::Photo, 41, 29, 2) : MakePicture(Kind::Photo, 41, 29, 2);
                CDibImage fast, plain;
                CEffectProcessor proc;
                ASSERT_TRUE(proc.AlphaCompositeAt(top.get(), bottom.get(), &fast, o.x, o.y));
                ref::AlphaCompositeAt(*top, *bottom, plain, o.x, o.y);
                EXPECT_EQ(ColourDifference(fast, plain), "");
                CDibImage inPlace(*bottom);
                ASSERT_TRUE(proc.AlphaCompositeAt(top.get(), &inPlace, &inPlace, o.x, o.y));
                EXPECT_EQ(ColourDifference(inPlace, plain), "") << "in place";
            }
}

TEST(CompositeBehindAt, MatchesPlainVersionForEveryPlaneCombination)
{
    for (bool frontAlpha : {false, true})
        for (bool backAlpha : {false, true})
            for (const Offset& o : kOffsets) {
                SCOPED_TRACE(std::to_string(frontAlpha) + std::to_string(backAlpha) + " at " + std::to_string(o.x) +
                             "," + std::to_string(o.y));
                auto front = frontAlpha ? WithAlpha(Kind::Photo, 41, 29, 3) : MakePicture(Kind::Photo, 41, 29, 3);
                auto back = backAlpha ? WithAlpha(Kind::Noise, 23, 17, 4) : MakePicture(Kind::Noise, 23, 17, 4);
                CDibImage fast, plain;
                CEffectProcessor proc;
                ASSERT_TRUE(proc.CompositeBehindAt(front.get(), back.get(), &fast, o.x, o.y));
                ref::CompositeBehindAt(*front, *back, plain, o.x, o.y);
                EXPECT_EQ(ColourDifference(fast, plain), "");
            }
}

TEST(AlphaCompositeAt, PartialAlphasCombine)
{
    auto top = Solid(4, 4, Pixel(200, 100, 0));
    auto bottom = Solid(4, 4, Pixel(0, 100, 200));
    top->AlphaCreate();
    top->AlphaSet(BYTE(128));
    bottom->AlphaCreate();
    bottom->AlphaSet(BYTE(128));
    CDibImage out;
    CEffectProcessor proc;
    ASSERT_TRUE(proc.AlphaCompositeAt(top.get(), bottom.get(), &out, 0, 0));
    EXPECT_EQ(int(out.AlphaGet(1, 1)), 255 - (127 * 127 >> 8));
    // (T x c + (B x (256 - c) x e >> 8)) / f with c = e = 129, f = 193.
    EXPECT_EQ(int(out.GetPixelColor(1, 1).rgbRed), (200 * 129) / 193);
    EXPECT_EQ(int(out.GetPixelColor(1, 1).rgbBlue), ((200 * 127 * 129) >> 8) / 193);
}

TEST(AlphaCompositeAt, TransparentTopLeavesBottomAndNegativeOffsetSkipsColumns)
{
    auto top = Solid(20, 5, Pixel(9, 9, 9));
    for (LONG x = 10; x < 20; x++) top->SetPixelColor(x, 4, Pixel(255, 0, 0), false);
    auto bottom = MakePicture(Kind::Photo, 30, 10, 6);
    CDibImage out;
    CEffectProcessor proc;
    top->AlphaCreate();
    ASSERT_TRUE(proc.AlphaCompositeAt(top.get(), bottom.get(), &out, 0, 0));
    EXPECT_EQ(ColourDifference(out, *bottom), "");
    top->AlphaDelete();
    ASSERT_TRUE(proc.AlphaCompositeAt(top.get(), bottom.get(), &out, -10, 0));
    // top's row 4 (its top row) lands on bottom's top row; column 10 on 0.
    EXPECT_EQ(int(out.GetPixelColor(0, 9).rgbRed), 255);
    EXPECT_EQ(int(out.GetPixelColor(10, 9).rgbRed), bottom->GetPixelColor(10, 9).rgbRed);
}

TEST(CompositeBehindAt, TransparentWindowShowsTheBackWithItsAlpha)
{
    auto front = Solid(10, 10, Pixel(50, 50, 50));
    front->AlphaCreate();
    front->AlphaSet(BYTE(255));
    for (LONG y = 2; y < 8; y++)
        for (LONG x = 2; x < 8; x++) front->AlphaSet(x, y, 0);
    auto back = Solid(10, 10, Pixel(1, 2, 3));
    back->AlphaCreate();
    back->AlphaSet(BYTE(77));
    CDibImage out;
    CEffectProcessor proc;
    ASSERT_TRUE(proc.CompositeBehindAt(front.get(), back.get(), &out, 0, 0));
    EXPECT_EQ(int(out.GetPixelColor(5, 5).rgbBlue), 3);
    EXPECT_EQ(int(out.AlphaGet(5, 5)), 77);
    EXPECT_EQ(int(out.GetPixelColor(0, 0).rgbBlue), 50);
    EXPECT_EQ(int(out.AlphaGet(0, 0)), 255);
}

TEST(Composite, AnOutputThatIsTheOtherPictureIsRefused)
{
    auto a = MakePicture(Kind::Photo, 8, 8, 1), b = MakePicture(Kind::Photo, 9, 9, 2);
    const CDibImage before(*a);
    CEffectProcessor proc;
    EXPECT_EQ(proc.AlphaCompositeAt(a.get(), b.get(), a.get(), 0, 0).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.CompositeBehindAt(b.get(), a.get(), a.get(), 0, 0).Error(), EffectError::BadParameter);
    EXPECT_EQ(ColourDifference(*a, before), "");
}

}  // namespace
