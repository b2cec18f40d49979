// The retouch brushes' pixel rules on small pictures: the blur patch's
// clipped box and its disc paste, a blur dab changing only its disc and
// nothing at all when the crop is refused, the spacing of drag dabs, the
// kept copy of the warps, and shrink and enlarge near the border.
#include "brushpanels/RetouchBrush.h"
#include "effects/EffectProcessor.h"
#include "imagelib/BlockCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace {

// A w x h picture whose every pixel has its own colour; with an alpha plane
// of `alpha` unless it is below 0.
CDibImage Pattern(DWORD w, DWORD h, int alpha = -1)
{
    CDibImage p(w, h, 24);
    for (LONG y = 0; y < LONG(h); ++y)
        for (LONG x = 0; x < LONG(w); ++x)
            p.SetPixelColor(x, y, RGBQUAD{BYTE((x * 7 + y * 3) % 256), BYTE(x * 40 % 256), BYTE(y * 30 % 256), 0});
    if (alpha >= 0) {
        p.AlphaCreate();
        p.AlphaSet(BYTE(alpha));
    }
    return p;
}

CDibImage Flat(DWORD w, DWORD h, RGBQUAD colour, int alpha)
{
    CDibImage p(w, h, 24);
    for (LONG y = 0; y < LONG(h); ++y)
        for (LONG x = 0; x < LONG(w); ++x) p.SetPixelColor(x, y, colour);
    if (alpha >= 0) {
        p.AlphaCreate();
        p.AlphaSet(BYTE(alpha));
    }
    return p;
}

bool SamePixel(const CDibImage& a, const CDibImage& b, LONG x, LONG y)
{
    const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
    return p.rgbRed == q.rgbRed && p.rgbGreen == q.rgbGreen && p.rgbBlue == q.rgbBlue &&
           a.AlphaGet(x, y) == b.AlphaGet(x, y);
}

// The pixels of two pictures of one size that differ.
std::set<std::pair<LONG, LONG>> Changed(const CDibImage& a, const CDibImage& b)
{
    std::set<std::pair<LONG, LONG>> changed;
    for (LONG y = 0; y < LONG(a.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(a.GetWidth()); ++x)
            if (!SamePixel(a, b, x, y)) changed.insert({x, y});
    return changed;
}

bool InDisc(LONG x, LONG y, LONG cx, LONG cy, int r)
{
    const LONG dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy < (r + 1) * (r + 1);
}

TEST(RetouchBlurPatch, TheDabSquareClippedToThePicture)
{
    struct Case {
        const char* name;
        LONG x, y;
        int r;
        bool any;
        RetouchPatch box;
    };
    const Case cases[] = {
        {"inside", 20, 15, 4, true, {16, 11, 24, 19}},
        {"over the bottom-left corner", 2, 1, 4, true, {0, 0, 6, 5}},
        {"over the top-right corner", 38, 29, 4, true, {34, 25, 40, 30}},
        {"larger than the picture", 20, 15, 100, true, {0, 0, 40, 30}},
        {"radius 1: two by two", 5, 5, 1, true, {4, 4, 6, 6}},
        {"beside the picture", 45, 15, 4, false, {}},
        {"no radius", 20, 15, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RetouchPatch box{-1, -1, -1, -1};
        ASSERT_EQ(c.any, BlurPatchBox(c.x, c.y, c.r, 40, 30, box));
        if (!c.any) continue;
        EXPECT_EQ(c.box.left, box.left);
        EXPECT_EQ(c.box.bottom, box.bottom);
        EXPECT_EQ(c.box.right, box.right);
        EXPECT_EQ(c.box.top, box.top);
    }
}

TEST(RetouchBlurPatch, TheDiscWeightIsFullInsideAndFadesToNothingAtTheEdge)
{
    // Radius 9: the edge lies at distance 10, the full inner quarter to
    // 2.5; between them 3t^2 - 2t^3 of t = (10 - d) / 7.5, out of 256.
    struct Case {
        int64_t d2;
        int weight;
    };
    const Case cases[] = {{0, 256}, {4, 256}, {9, 253}, {25, 190}, {36, 141}, {49, 90}, {64, 45}, {81, 12}, {99, 0}, {100, 0}};
    for (const Case& c : cases) EXPECT_EQ(c.weight, DiscWeight(c.d2, 9)) << "d2 " << c.d2;
    EXPECT_EQ(kFullDiscWeight, DiscWeight(0, 0)) << "radius 0 keeps its one pixel";
    for (int64_t d2 = 1; d2 <= 100; ++d2) ASSERT_LE(DiscWeight(d2, 9), DiscWeight(d2 - 1, 9)) << d2;
}

TEST(RetouchBlurPatch, PasteBlendsTheDiscOfThePatchOnly)
{
    // A patch of one colour over a patterned picture: the inner quarter of the
    // disc takes it whole, its outer ring a blend between the two, alpha
    // only where both pictures carry it; nothing outside the disc, the
    // patch or the picture changes.
    struct Case {
        const char* name;
        LONG ox, oy, x, y;
        int r;
        DWORD pw, ph;
        int pictureAlpha, patchAlpha;
    };
    const Case cases[] = {
        {"whole disc, alpha both", 6, 6, 10, 10, 4, 8, 8, 255, 40},
        {"patch clipped at the corner", 0, 0, 2, 1, 4, 6, 5, 255, 40},
        {"picture without alpha", 6, 6, 10, 10, 4, 8, 8, -1, 40},
        {"patch without alpha", 6, 6, 10, 10, 4, 8, 8, 200, -1},
        {"patch past the top-right edge", 16, 10, 20, 14, 4, 8, 8, 255, 40},
        {"radius 0: the centre pixel", 10, 10, 10, 10, 0, 1, 1, 255, 40},
    };
    const RGBQUAD marker{1, 2, 3, 0};
    const auto between = [](int value, int a, int b) { return value >= std::min(a, b) && value <= std::max(a, b); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CDibImage before = Pattern(20, 16, c.pictureAlpha);
        CDibImage picture(before);
        const CDibImage patch = Flat(c.pw, c.ph, marker, c.patchAlpha);
        PasteDisc(patch, c.ox, c.oy, c.x, c.y, c.r, picture);
        int blended = 0;
        for (LONG y = 0; y < 16; ++y)
            for (LONG x = 0; x < 20; ++x) {
                const bool inPatch = x >= c.ox && x < c.ox + LONG(c.pw) && y >= c.oy && y < c.oy + LONG(c.ph);
                const LONG dx = x - c.x, dy = y - c.y;
                // Inside a quarter of the edge distance (r + 1) / 4.
                const bool whole = inPatch && 16 * (dx * dx + dy * dy) <= (c.r + 1) * (c.r + 1);
                const RGBQUAD now = picture.GetPixelColor(x, y), was = before.GetPixelColor(x, y);
                const int wantAlpha = c.pictureAlpha < 0 ? 255 : c.patchAlpha < 0 ? c.pictureAlpha : c.patchAlpha;
                const int alpha = c.pictureAlpha < 0 ? 255 : picture.AlphaGet(x, y);
                if (whole) {
                    ASSERT_EQ(1, now.rgbBlue) << x << "," << y;
                    ASSERT_EQ(3, now.rgbRed) << x << "," << y;
                    ASSERT_EQ(wantAlpha, alpha) << x << "," << y;
                } else if (inPatch && InDisc(x, y, c.x, c.y, c.r)) {
                    ASSERT_TRUE(between(now.rgbBlue, was.rgbBlue, 1)) << x << "," << y;
                    ASSERT_TRUE(between(now.rgbGreen, was.rgbGreen, 2)) << x << "," << y;
                    ASSERT_TRUE(between(now.rgbRed, was.rgbRed, 3)) << x << "," << y;
                    ASSERT_TRUE(between(alpha, c.pictureAlpha < 0 ? 255 : before.AlphaGet(x, y), wantAlpha));
                    if (now.rgbBlue != was.rgbBlue && now.rgbBlue != 1) ++blended;
                } else {
                    ASSERT_TRUE(SamePixel(before, picture, x, y)) << x << "," << y;
                }
            }
        if (c.r > 0) {
            EXPECT_GT(blended, 4) << "the ring blends the two";
        }
    }
}

TEST(RetouchBlurDab, BlursTheDiscAndNothingElse)
{
    struct Case {
        const char* name;
        LONG x, y;
        int r;
    };
    const Case cases[] = {
        {"inside", 20, 15, 6},
        {"over the left border", 1, 15, 6},
        {"over the top-right corner", 39, 29, 6},
        {"larger than the picture", 20, 15, 60},
    };
    CEffectProcessor fx;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CDibImage before = Pattern(40, 30, 255);
        CDibImage picture(before), copy;
        ASSERT_TRUE(RetouchDab(fx, kRetouchBlur, picture, copy, c.x, c.y, c.r, 3));
        const auto changed = Changed(before, picture);
        EXPECT_GT(changed.size(), 10u);
        for (const auto& p : changed) ASSERT_TRUE(InDisc(p.first, p.second, c.x, c.y, c.r)) << p.first << "," << p.second;
        // The pixel at the disc's centre is the blurred patch's.
        RetouchPatch box;
        ASSERT_TRUE(BlurPatchBox(c.x, c.y, c.r, 40, 30, box));
        CDibImage source(before), patch;
        ASSERT_TRUE(source.Crop(box.left, 30 - box.top, box.right, 30 - box.bottom, &patch));
        ASSERT_TRUE(fx.GaussianBlur(&patch, &patch, 3.0, 0, 1));
        const RGBQUAD want = patch.GetPixelColor(c.x - box.left, c.y - box.bottom), got = picture.GetPixelColor(c.x, c.y);
        EXPECT_EQ(want.rgbRed, got.rgbRed);
        EXPECT_EQ(want.rgbGreen, got.rgbGreen);
        EXPECT_EQ(want.rgbBlue, got.rgbBlue);
    }
}

// A picture of 2 x 2 black and white squares: a pixel and the one two
// columns or rows on are opposites until a blur evens them out.
CDibImage Checks(DWORD w, DWORD h)
{
    CDibImage p(w, h, 24);
    for (LONG y = 0; y < LONG(h); ++y)
        for (LONG x = 0; x < LONG(w); ++x) {
            const BYTE v = ((x / 2 + y / 2) % 2) ? 255 : 0;
            p.SetPixelColor(x, y, RGBQUAD{v, v, v, 0});
        }
    return p;
}

// How much of the squares' contrast is left around (x, y): the mean green
// difference to the pixels two on across `span` pixels of the row (along)
// or of the column (across). 255 untouched, 0 blurred flat.
double Contrast(const CDibImage& p, LONG x, LONG y, LONG span, bool alongRow)
{
    double sum = 0;
    for (LONG i = 0; i < span; ++i) {
        const LONG px = alongRow ? x + i : x, py = alongRow ? y : y + i;
        const LONG qx = alongRow ? px + 2 : px, qy = alongRow ? py : py + 2;
        sum += std::abs(int(p.GetPixelColor(px, py).rgbGreen) - int(p.GetPixelColor(qx, qy).rgbGreen));
    }
    return sum / double(span);
}

TEST(RetouchBlurDab, AStrokeFadesIntoItsSurroundingsWithoutRings)
{
    // A drag to the right at the strongest blur, a dab every quarter
    // radius, as the canvas spaces them. Across the stroke and past its
    // end the contrast left grows steadily from blurred flat to untouched:
    // no hard band edge, no ring of a stamp's rim.
    const int r = 16, s = 10;
    const LONG y0 = 40, firstX = 30, lastX = 90;
    CEffectProcessor fx;
    CDibImage picture = Checks(140, 80), copy;
    const CDibImage before(picture);
    for (LONG x = firstX; x <= lastX; x += r / 4) ASSERT_TRUE(RetouchDab(fx, kRetouchBlur, picture, copy, x, y0, r, s));
    struct Profile {
        const char* name;
        LONG dx, dy;
    };
    const Profile profiles[] = {{"across the stroke, upwards", 0, 1}, {"across the stroke, downwards", 0, -1},
                                {"past its end", 1, 0}};
    for (const Profile& p : profiles) {
        SCOPED_TRACE(p.name);
        std::vector<double> left;
        for (LONG d = 0; d <= r + 2; ++d) {
            // Across: a row segment inside the stroke's length; past the
            // end: a column segment over the stroke's middle.
            left.push_back(p.dx ? Contrast(picture, lastX + d, y0 - 8, 16, false)
                                : Contrast(picture, 44, y0 + p.dy * d, 32, true));
        }
        EXPECT_LT(left.front(), 40.0) << "the stroke's middle is blurred";
        EXPECT_GT(left.back(), 250.0) << "beyond the radius the squares are untouched";
        for (size_t d = 1; d < left.size(); ++d) {
            EXPECT_GE(left[d], left[d - 1] - 2.0) << "contrast falls again at distance " << d << ": a ring";
            EXPECT_LE(left[d] - left[d - 1], 0.25 * 255) << "a hard edge at distance " << d;
        }
    }
}

TEST(RetouchBlurDab, ACropWithoutMemoryBlursAndPastesNothing)
{
    CEffectProcessor fx;
    const CDibImage before = Pattern(40, 30);
    CDibImage picture(before), copy;
    blockcache::Release();
    blockcache::SetAllocator([](size_t, bool) -> void* { return nullptr; });
    const bool dabbed = RetouchDab(fx, kRetouchBlur, picture, copy, 20, 15, 6, 3);
    blockcache::SetAllocator(nullptr);
    EXPECT_FALSE(dabbed);
    EXPECT_TRUE(Changed(before, picture).empty());
}

TEST(RetouchDabSpacing, AQuarterRadiusInPicturePixels)
{
    struct Case {
        CPoint last, now;
        int r;
        bool due;
    };
    const Case cases[] = {
        {{10, 10}, {19, 10}, 40, false},  // 9 of 10
        {{10, 10}, {20, 10}, 40, true},
        {{10, 10}, {16, 18}, 40, true},   // exactly 10 on the diagonal
        {{10, 10}, {16, 17}, 40, false},  // 9.2 truncates to 9
        {{10, 10}, {10, 3}, 30, true},    // quarter 7, upwards
        {{10, 10}, {10, 10}, 3, true},    // below 4 every move dabs
        {{10, 10}, {11, 10}, 4, true},
        {{10, 10}, {30, 10}, 0, false},   // no brush
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.due, DabTravelled(c.last, c.now, c.r)) << c.last.x << "," << c.last.y << " to " << c.now.x << ","
                                                           << c.now.y << " r " << c.r;
}

TEST(RetouchWarps, TheCopyKeepsItsBuffersAndTakesOnlyTheRowsAsked)
{
    const CDibImage first = Pattern(40, 30), second = Flat(40, 30, RGBQUAD{9, 8, 7, 0}, -1);
    CDibImage kept;
    ASSERT_TRUE(KeepCopy(first, kept, 15, 3));
    EXPECT_TRUE(Changed(first, kept).empty()) << "a new copy is whole";
    const BYTE* bits = kept.GetBits(0);
    ASSERT_TRUE(KeepCopy(second, kept, 15, 3));
    EXPECT_EQ(bits, kept.GetBits(0));
    for (LONG y = 0; y < 30; ++y)
        EXPECT_EQ(y >= 12 && y <= 18, SamePixel(second, kept, 0, y)) << y;
    ASSERT_TRUE(KeepCopy(second, kept, 1, 100));
    EXPECT_TRUE(Changed(second, kept).empty());
    const CDibImage wider = Pattern(50, 30);
    ASSERT_TRUE(KeepCopy(wider, kept, 15, 0));
    EXPECT_EQ(50u, kept.GetWidth());
    EXPECT_TRUE(Changed(wider, kept).empty());
}

TEST(RetouchWarps, AWarpReadsNoFurtherThanTheRowsItsCopyTakes)
{
    // The kept copy holds another picture outside the rows it brings up to
    // date: a warp through it must equal the warp through a full copy.
    struct Case {
        int mode, r, s;
        LONG x, y;
    };
    const Case cases[] = {
        {kRetouchEnlarge, 1, 100, 20, 15},  {kRetouchEnlarge, 6, 0, 20, 15},   {kRetouchEnlarge, 6, 100, 20, 15},
        {kRetouchEnlarge, 9, 50, 3, 1},     {kRetouchEnlarge, 9, 50, 38, 28},  {kRetouchEnlarge, 40, 100, 20, 15},
        {kRetouchShrink, 1, 100, 20, 15},   {kRetouchShrink, 6, 100, 20, 15},  {kRetouchShrink, 8, 30, 20, 15},
        {kRetouchShrink, 6, 0, 20, 15},
    };
    CEffectProcessor fx;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " r " << c.r << " s " << c.s << " at " << c.x << ","
                                        << c.y);
        const CDibImage before = Pattern(40, 30, 255);
        CDibImage full(before), expected(before);
        const bool ran = c.mode == kRetouchEnlarge ? bool(fx.MagnifyDab(&full, &expected, c.x, c.y, c.r, c.s))
                                                   : bool(fx.ShrinkDab(&full, &expected, c.x, c.y, c.r, c.s));
        ASSERT_TRUE(ran);
        CDibImage picture(before), kept = Flat(40, 30, RGBQUAD{0, 255, 0, 0}, -1);
        ASSERT_TRUE(RetouchDab(fx, c.mode, picture, kept, c.x, c.y, c.r, c.s));
        EXPECT_TRUE(Changed(expected, picture).empty());
    }
}

TEST(RetouchWarps, ShrinkNearTheBorderChangesNothingEnlargeWorksClipped)
{
    // Radius 6 on a 40 x 30 picture: a shrink needs 11 pixels of room on
    // every side of its centre.
    struct Case {
        const char* name;
        int mode;
        LONG x, y;
        bool changes;
    };
    const Case cases[] = {
        {"shrink in the middle", kRetouchShrink, 20, 15, true},
        {"shrink 11 from the left", kRetouchShrink, 11, 15, false},
        {"shrink 12 from the left", kRetouchShrink, 12, 15, true},
        {"shrink near the top", kRetouchShrink, 20, 19, false},
        {"shrink near the right", kRetouchShrink, 29, 15, false},
        {"shrink at the bottom-left corner", kRetouchShrink, 0, 0, false},
        {"enlarge in the middle", kRetouchEnlarge, 20, 15, true},
        {"enlarge at the left border", kRetouchEnlarge, 2, 15, true},
    };
    CEffectProcessor fx;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CDibImage before = Pattern(40, 30, 255);
        CDibImage picture(before), copy;
        ASSERT_TRUE(RetouchDab(fx, c.mode, picture, copy, c.x, c.y, 6, 80));
        const auto changed = Changed(before, picture);
        EXPECT_EQ(c.changes, !changed.empty());
        for (const auto& p : changed) ASSERT_TRUE(InDisc(p.first, p.second, c.x, c.y, 6)) << p.first << "," << p.second;
    }
}

TEST(RetouchDab, RefusedDabsLeaveThePicture)
{
    struct Case {
        const char* name;
        int mode, r;
        bool valid;
    };
    const Case cases[] = {
        {"no mode", kRetouchNone, 6, true},
        {"radius 0 whitens nothing", kRetouchWhiten, 0, true},
        {"radius beyond the routines' range", kRetouchEnlarge, 301, true},
        {"a picture without pixels", kRetouchBlur, 6, false},
    };
    CEffectProcessor fx;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CDibImage before = Pattern(40, 30);
        CDibImage picture, copy;
        if (c.valid) picture = before;
        EXPECT_FALSE(RetouchDab(fx, c.mode, picture, copy, 20, 15, c.r, 50));
        if (c.valid) {
            EXPECT_TRUE(Changed(before, picture).empty());
        }
    }
}

}  // namespace
