// The soft brush: its profile for the three hardnesses the panels use, the
// mask for a radius, and the stamp's alpha rule over two pictures.
#include "brushpanels/BrushStamp.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace {

BYTE ProfileAt(const CDibImage& profile, int x, int y) { return profile.GetPixelColor(x, y).rgbRed; }

TEST(BrushProfile, HardnessSetsTheSolidCoreAndTheLinearRim)
{
    // Values worked by hand: the core radius is trunc(h x 257 / 10), a
    // pixel's distance trunc(sqrt(di^2 + dj^2)) from (257, 257) in the
    // quarter it is mirrored from.
    struct Case {
        int hardness;
        int x, y;
        int value;
    };
    const Case cases[] = {
        // Hard disc: 0 inside distance 257, 255 from there on.
        {10, 256, 256, 0}, {10, 1, 256, 0}, {10, 0, 256, 255}, {10, 0, 0, 255}, {10, 512, 256, 255},
        // Linear cone: distance 129 gives 129 x 255 / 257 = 127.
        {0, 256, 256, 0}, {0, 128, 256, 127}, {0, 384, 256, 127}, {0, 256, 384, 127}, {0, 0, 256, 255},
        // Core 128: distance 128 is 0, 129 is 255 / 129 = 1, 200 is 72 x 255 / 129 = 142.
        {5, 129, 256, 0}, {5, 128, 256, 1}, {5, 57, 256, 142}, {5, 455, 256, 142}, {5, 0, 0, 255},
        // Out-of-range hardness is clamped.
        {-4, 128, 256, 127}, {99, 1, 256, 0},
    };
    CDibImage profile;
    for (const Case& c : cases) {
        ASSERT_TRUE(FillBrushProfile(profile, c.hardness));
        ASSERT_EQ(profile.GetWidth(), 513u);
        ASSERT_EQ(profile.GetHeight(), 513u);
        const RGBQUAD p = profile.GetPixelColor(c.x, c.y);
        EXPECT_EQ(int(p.rgbRed), c.value) << "hardness " << c.hardness << " at " << c.x << "," << c.y;
        EXPECT_TRUE(p.rgbRed == p.rgbGreen && p.rgbGreen == p.rgbBlue);
    }
}

TEST(BrushMask, IsMadeOnlyForARadiusTheLibraryCanHold)
{
    CDibImage profile;
    ASSERT_TRUE(FillBrushProfile(profile, 3));
    CDibImage mask;
    ASSERT_TRUE(MakeBrushMask(profile, 1, mask));
    EXPECT_EQ(mask.GetWidth(), 2u);
    EXPECT_EQ(mask.GetHeight(), 2u);
    ASSERT_TRUE(MakeBrushMask(profile, 60, mask));
    EXPECT_EQ(mask.GetWidth(), 120u);
    // The middle of the mask is the profile's core, the corner its outside.
    EXPECT_EQ(ProfileAt(mask, 60, 60), 0);
    EXPECT_EQ(ProfileAt(mask, 0, 0), 255);

    for (int radius : {0, -5, INT_MAX / 2 + 1, INT_MAX}) {
        EXPECT_FALSE(MakeBrushMask(profile, radius, mask)) << radius;
        EXPECT_FALSE(mask.IsValid()) << radius;
    }
    // Too large to hold: no brush rather than a failed allocation.
    EXPECT_FALSE(MakeBrushMask(profile, 200000, mask));
    EXPECT_FALSE(mask.IsValid());
}

const BYTE kColour = 77;

// Four 8 x 8 pictures with alpha planes and a mask of one value.
struct StampPictures {
    CDibImage overlay{8, 8, 24}, overlayBackup{8, 8, 24}, base{8, 8, 24}, baseBackup{8, 8, 24};
    CDibImage mask;

    StampPictures(int radius, BYTE m, BYTE overlayAlpha, BYTE backupAlpha, BYTE baseAlpha)
    {
        for (CDibImage* p : {&overlay, &overlayBackup, &base, &baseBackup}) {
            p->Clear(kColour);
            p->AlphaCreate();
        }
        overlay.AlphaSet(overlayAlpha);
        overlayBackup.AlphaSet(backupAlpha);
        base.AlphaSet(baseAlpha);
        baseBackup.AlphaSet(BYTE(255));
        mask.Create(DWORD(2 * radius), DWORD(2 * radius), 24);
        for (int y = 0; y < 2 * radius; ++y)
            for (int x = 0; x < 2 * radius; ++x) mask.SetPixelColor(x, y, RGBQUAD{m, m, m, 0});
    }
    void Stamp(LONG x, LONG y, int radius)
    {
        StampBrush(&overlay, &overlayBackup, &base, &baseBackup, &mask, x, y, radius);
    }
};

TEST(BrushStamp, AlphaRuleOverAnOpaqueOrPartialOverlay)
{
    struct Case {
        const char* name;
        BYTE m, overlayAlpha, backupAlpha, baseAlpha;
        int overlayAfter, baseAfter;
    };
    const Case cases[] = {
        // Untouched pixel of an opaque overlay: the overlay turns opaque at once.
        {"opaque overlay, untouched", 100, 0, 255, 255, 255, 100},
        // Base already lowered: the overlay rises to 255 - m.
        {"opaque overlay, touched base", 100, 0, 255, 150, 155, 100},
        // The overlay's own partial alpha caps it: (255 - 100) x 128 / 255.
        {"partial overlay alpha", 100, 0, 128, 255, 77, 100},
        // A cleared pixel stays cleared; the overlay never falls.
        {"cleared pixel stays cleared", 200, 255, 255, 0, 255, 0},
        // A stamp never undoes a deeper one.
        {"weaker stamp over a deeper one", 200, 180, 255, 40, 180, 40},
        {"full effect at the core", 0, 0, 255, 255, 255, 0},
    };
    for (const Case& c : cases) {
        StampPictures p(2, c.m, c.overlayAlpha, c.backupAlpha, c.baseAlpha);
        p.Stamp(4, 4, 2);
        EXPECT_EQ(int(p.overlay.AlphaGet(4, 4)), c.overlayAfter) << c.name;
        EXPECT_EQ(int(p.base.AlphaGet(4, 4)), c.baseAfter) << c.name;
        // Beyond the disc nothing changes.
        EXPECT_EQ(p.overlay.AlphaGet(7, 7), c.overlayAlpha) << c.name;
        EXPECT_EQ(p.base.AlphaGet(7, 7), c.baseAlpha) << c.name;
        // Only alpha is painted.
        EXPECT_EQ(p.base.GetPixelColor(4, 4).rgbRed, kColour) << c.name;
        EXPECT_EQ(p.overlay.GetPixelColor(4, 4).rgbRed, kColour) << c.name;
    }
}

TEST(BrushStamp, DiscOfRadiusOneAndTheBorders)
{
    // Radius 1: mask pixels (i, j) with (i - 1)^2 + (j - 1)^2 <= 1 of the
    // square from (x - 1, y - 1): the centre, its left and its lower
    // neighbour, not the corner.
    StampPictures one(1, 0, 0, 255, 255);
    one.Stamp(4, 4, 1);
    EXPECT_EQ(one.base.AlphaGet(4, 4), 0);
    EXPECT_EQ(one.base.AlphaGet(3, 4), 0);
    EXPECT_EQ(one.base.AlphaGet(4, 3), 0);
    EXPECT_EQ(one.base.AlphaGet(3, 3), 255);
    EXPECT_EQ(one.base.AlphaGet(5, 4), 255);
    EXPECT_EQ(one.base.AlphaGet(4, 5), 255);

    // A stamp across the corner changes only pixels inside the pictures.
    StampPictures corner(3, 0, 0, 255, 255);
    corner.Stamp(0, 0, 3);
    EXPECT_EQ(corner.base.AlphaGet(0, 0), 0);
    EXPECT_EQ(corner.base.AlphaGet(2, 0), 0);
    EXPECT_EQ(corner.base.AlphaGet(3, 3), 255);
    StampPictures outside(3, 0, 0, 255, 255);
    outside.Stamp(-20, 30, 3);  // wholly outside: nothing, and no stray write
    for (LONG y = 0; y < 8; ++y)
        for (LONG x = 0; x < 8; ++x) ASSERT_EQ(outside.base.AlphaGet(x, y), 255);
}

TEST(BrushStamp, RefusesAMaskOfAnotherRadiusOrMissingPictures)
{
    StampPictures p(2, 0, 0, 255, 255);
    p.Stamp(4, 4, 3);  // the mask is 4 x 4, the radius asks for 6 x 6
    p.Stamp(4, 4, 0);
    StampBrush(&p.overlay, &p.overlayBackup, &p.base, nullptr, &p.mask, 4, 4, 2);
    CDibImage empty;
    StampBrush(&p.overlay, &empty, &p.base, &p.baseBackup, &p.mask, 4, 4, 2);
    EXPECT_EQ(p.base.AlphaGet(4, 4), 255);
    EXPECT_EQ(p.overlay.AlphaGet(4, 4), 0);
}

// The stamp's rule pixel by pixel through the picture's own accessors.
void PlainStamp(CDibImage& a, const CDibImage& b, CDibImage& c, const CDibImage& d, const CDibImage& mask, LONG x,
                LONG y, int r)
{
    for (int j = 0; j < 2 * r; ++j)
        for (int i = 0; i < 2 * r; ++i) {
            if ((i - r) * (i - r) + (j - r) * (j - r) > r * r) continue;
            const LONG px = x - r + i, py = y - r + j;
            const int m = mask.GetPixelColor(i, j).rgbRed;
            const int aA = a.AlphaGet(px, py), aB = b.AlphaGet(px, py), aC = c.AlphaGet(px, py),
                      aD = d.AlphaGet(px, py);
            const int nC = m * aD / 255;
            const int nA = aB < 255 ? (255 - m) * aB / 255 : aC == 255 ? 255 : 255 - m;
            if (aC > nC) c.AlphaSet(px, py, BYTE(nC));
            if (aA < nA) a.AlphaSet(px, py, BYTE(nA));
        }
}

TEST(BrushStamp, MatchesThePlainRuleOnRandomPlanes)
{
    std::mt19937 random(37);
    auto randomAlpha = [&](CDibImage& p, int opaqueShare) {
        p.AlphaCreate();
        for (LONG y = 0; y < LONG(p.GetHeight()); ++y)
            for (LONG x = 0; x < LONG(p.GetWidth()); ++x)
                p.AlphaSet(x, y, int(random() % 100) < opaqueShare ? BYTE(255) : BYTE(random() % 256));
    };
    // Centres inside (whole rows at once), across each border and a corner.
    const POINT centres[] = {{20, 15}, {1, 15}, {38, 15}, {20, 0}, {20, 29}, {0, 29}};
    for (const POINT& at : centres) {
        CDibImage a(40, 30, 24), b(40, 30, 24), c(40, 30, 24), d(40, 30, 24), mask(12, 12, 24);
        randomAlpha(a, 20);
        randomAlpha(b, 60);
        randomAlpha(c, 60);
        randomAlpha(d, 80);
        for (LONG y = 0; y < 12; ++y)
            for (LONG x = 0; x < 12; ++x) {
                const BYTE m = BYTE(random() % 256);
                mask.SetPixelColor(x, y, RGBQUAD{m, m, m, 0});
            }
        CDibImage plainA(a), plainC(c);
        PlainStamp(plainA, b, plainC, d, mask, at.x, at.y, 6);
        StampBrush(&a, &b, &c, &d, &mask, at.x, at.y, 6);
        for (LONG y = 0; y < 30; ++y)
            for (LONG x = 0; x < 40; ++x) {
                ASSERT_EQ(a.AlphaGet(x, y), plainA.AlphaGet(x, y)) << at.x << "," << at.y << " overlay " << x << "," << y;
                ASSERT_EQ(c.AlphaGet(x, y), plainC.AlphaGet(x, y)) << at.x << "," << at.y << " base " << x << "," << y;
            }
    }
}

}  // namespace
