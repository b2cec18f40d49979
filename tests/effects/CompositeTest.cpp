// Alpha composites onto and behind a picture at an offset.
#include "EffectPictures.h"
#include "Reference.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace effecttest;

namespace {

// A picture whose alpha plane mixes 0, 255 and partial values.
std::unique_ptr<CDibImage> AlphaPicture(Kind kind, DWORD w, DWORD h, uint32_t seed)
{
    auto img = MakePicture(kind, w, h, seed);
    img->AlphaCreate();
    // The generator starts again from the same seed, so a given kind, size and seed gives the same
    // colours as MakePicture and the same alpha on each call.
    std::mt19937 rng(seed);
    for (LONG y = 0; y < LONG(h); y++)
        for (LONG x = 0; x < LONG(w); x++) {
            // About a quarter of the pixels become clear, a quarter opaque and half take 1 to 254,
            // so the special cases at both ends and the general mix are all reached.
            const int pick = int(rng() % 4);
            img->AlphaSet(x, y, BYTE(pick == 0 ? 0 : pick == 1 ? 255 : 1 + rng() % 254));
        }
    return img;
}

struct Offset {
    LONG x, y;
};
// For the 23 x 17 picture on the 41 x 29 base, the first two lie inside, the next two are cut at
// opposite corners, and (-7, 12) is cut on the left while ending exactly on the base's last row
// (12 + 17 = 29). The last two miss the base entirely.
const Offset kOffsets[] = {{0, 0}, {5, 3}, {-10, -4}, {30, 20}, {-7, 12}, {200, 0}, {0, -100}};

struct PlacedPicture {
    Kind kind;
    DWORD w, h;
    uint32_t seed;
};

using FastComposite = EffectResult (CEffectProcessor::*)(const CDibImage*, const CDibImage*, CDibImage*, LONG, LONG);
using PlainComposite = void (*)(const CDibImage&, const CDibImage&, CDibImage&, LONG, LONG);

// The composite of the placed picture onto the base against its plain
// version, with and without alpha planes on either, at every offset; with
// inPlace also written over the base itself.
void CompareEveryPlaneCombination(FastComposite fast, PlainComposite plain, const PlacedPicture& placed,
                                  const PlacedPicture& base, bool inPlace)
{
    // Four plane combinations at seven offsets make 28 rounds for each call.
    for (bool placedAlpha : {false, true})
        for (bool baseAlpha : {false, true})
            for (const Offset& o : kOffsets) {
                // The trace reads like "01 at 5,3": no alpha on the placed picture, alpha on the
                // base, then the offset.
                SCOPED_TRACE(std::to_string(placedAlpha) + std::to_string(baseAlpha) + " at " +
                             std::to_string(o.x) + "," + std::to_string(o.y));
                auto make = [](const PlacedPicture& p, bool alpha) {
                    return alpha ? AlphaPicture(p.kind, p.w, p.h, p.seed) : MakePicture(p.kind, p.w, p.h, p.seed);
                };
                // Both are rebuilt from their seeds each round, so no round sees what an earlier
                // one wrote.
                auto top = make(placed, placedAlpha), bottom = make(base, baseAlpha);
                // The outputs start without a size; both versions have to set it up themselves,
                // and the comparison checks size before pixels.
                CDibImage fastOut, plainOut;
                CEffectProcessor proc;
                ASSERT_TRUE((proc.*fast)(top.get(), bottom.get(), &fastOut, o.x, o.y));
                plain(*top, *bottom, plainOut, o.x, o.y);
                EXPECT_EQ(ColourDifference(fastOut, plainOut), "");
                if (!inPlace) continue;
                // The base is copied because the call overwrites it. The result must equal the one
                // written to a separate output, which fails if a pixel is read after it was
                // replaced.
                CDibImage sameAsBase(*bottom);
                ASSERT_TRUE((proc.*fast)(top.get(), &sameAsBase, &sameAsBase, o.x, o.y));
                EXPECT_EQ(ColourDifference(sameAsBase, plainOut), "") << "in place";
            }
}

TEST(AlphaCompositeAt, MatchesPlainVersionForEveryPlaneCombination)
{
    CompareEveryPlaneCombination(&CEffectProcessor::AlphaCompositeAt, &ref::AlphaCompositeAt,
                                 {Kind::Noise, 23, 17, 1}, {Kind::Photo, 41, 29, 2}, true);
}

TEST(CompositeBehindAt, MatchesPlainVersionForEveryPlaneCombination)
{
    // There is no in-place run here: CompositeBehindAt refuses an output that is its second
    // picture, as the refusal test at the end pins down.
    CompareEveryPlaneCombination(&CEffectProcessor::CompositeBehindAt, &ref::CompositeBehindAt,
                                 {Kind::Photo, 41, 29, 3}, {Kind::Noise, 23, 17, 4}, false);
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
    // Two half-transparent layers add up: 127 x 127 >> 8 is 63, so the combined alpha is 255 - 63
    // = 192, and f below is one more.
    EXPECT_EQ(int(out.AlphaGet(1, 1)), 255 - (127 * 127 >> 8));
    // (T x c + (B x (256 - c) x e >> 8)) / f with c = e = 129, f = 193.
    EXPECT_EQ(int(out.GetPixelColor(1, 1).rgbRed), (200 * 129) / 193);
    // Blue comes only from the bottom and is weighted by both alphas: 3276600 >> 8 is 12799, and
    // 12799 / 193 gives 66.
    EXPECT_EQ(int(out.GetPixelColor(1, 1).rgbBlue), ((200 * 127 * 129) >> 8) / 193);
}

TEST(AlphaCompositeAt, TransparentTopLeavesBottomAndNegativeOffsetSkipsColumns)
{
    auto top = Solid(20, 5, Pixel(9, 9, 9));
    // Only the right half of the topmost row is red, so one red pixel in the output shows both the
    // column and the row that landed there.
    for (LONG x = 10; x < 20; x++) top->SetPixelColor(x, 4, Pixel(255, 0, 0), false);
    auto bottom = MakePicture(Kind::Photo, 30, 10, 6);
    CDibImage out;
    CEffectProcessor proc;
    // The test relies on a new plane starting at 0, fully transparent; no AlphaSet follows.
    top->AlphaCreate();
    ASSERT_TRUE(proc.AlphaCompositeAt(top.get(), bottom.get(), &out, 0, 0));
    EXPECT_EQ(ColourDifference(out, *bottom), "");
    // Without its plane the same picture counts as opaque.
    top->AlphaDelete();
    // Columns 0 to 9 fall off the left side and 10 to 19 land on 0 to 9. An offset of 0 lines up
    // the top edges, not the bottom ones, although rows count upwards.
    ASSERT_TRUE(proc.AlphaCompositeAt(top.get(), bottom.get(), &out, -10, 0));
    // top's row 4 (its top row) lands on bottom's top row; column 10 on 0.
    EXPECT_EQ(int(out.GetPixelColor(0, 9).rgbRed), 255);
    // Column 10 is the first one the shifted picture no longer covers, so the base shows.
    EXPECT_EQ(int(out.GetPixelColor(10, 9).rgbRed), bottom->GetPixelColor(10, 9).rgbRed);
}

TEST(CompositeBehindAt, TransparentWindowShowsTheBackWithItsAlpha)
{
    auto front = Solid(10, 10, Pixel(50, 50, 50));
    front->AlphaCreate();
    front->AlphaSet(BYTE(255));
    // A clear 6 x 6 window, columns and rows 2 to 7, inside an opaque frame.
    for (LONG y = 2; y < 8; y++)
        for (LONG x = 2; x < 8; x++) front->AlphaSet(x, y, 0);
    auto back = Solid(10, 10, Pixel(1, 2, 3));
    back->AlphaCreate();
    back->AlphaSet(BYTE(77));
    CDibImage out;
    CEffectProcessor proc;
    ASSERT_TRUE(proc.CompositeBehindAt(front.get(), back.get(), &out, 0, 0));
    EXPECT_EQ(int(out.GetPixelColor(5, 5).rgbBlue), 3);
    // Inside the window the output takes over the alpha of the back as well as its colour; on the
    // frame the front's 255 wins over 77.
    EXPECT_EQ(int(out.AlphaGet(5, 5)), 77);
    EXPECT_EQ(int(out.GetPixelColor(0, 0).rgbBlue), 50);
    EXPECT_EQ(int(out.AlphaGet(0, 0)), 255);
}

TEST(Composite, AnOutputThatIsTheOtherPictureIsRefused)
{
    auto a = MakePicture(Kind::Photo, 8, 8, 1), b = MakePicture(Kind::Photo, 9, 9, 2);
    // The copy proves that both refusals leave the picture as it was, even though it was named as
    // the output.
    const CDibImage before(*a);
    CEffectProcessor proc;
    EXPECT_EQ(proc.AlphaCompositeAt(a.get(), b.get(), a.get(), 0, 0).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.CompositeBehindAt(b.get(), a.get(), a.get(), 0, 0).Error(), EffectError::BadParameter);
    EXPECT_EQ(ColourDifference(*a, before), "");
}

}  // namespace
