// TransformImage: the fixed-point inverse walk and its three samplers.
#include "AffineResample.h"
#include "imagelib/WorkerPool.h"
#include "PixelQuad.h"
#include "AffineIdentity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::Q;

// Colour of (x, y) with y counted from the top.
RGBQUAD TopDown(const CDibImage& img, LONG x, LONG y) { return img.GetPixelColor(x, LONG(img.GetHeight()) - 1 - y); }
BYTE AlphaTopDown(const CDibImage& img, LONG x, LONG y) { return img.AlphaGet(x, LONG(img.GetHeight()) - 1 - y); }

// A picture whose pixel (x, y from the top) has red 10x + 1 and green 10y + 1.
std::unique_ptr<CDibImage> Numbered(DWORD w, DWORD h)
{
    std::unique_ptr<CDibImage> img(new CDibImage(w, h, 24));
    for (LONG y = 0; y < LONG(h); y++)
        for (LONG x = 0; x < LONG(w); x++) img->SetPixelColor(x, LONG(h) - 1 - y, Q(BYTE(10 * x + 1), BYTE(10 * y + 1), 7));
    return img;
}

TEST(AffineResample, IdentityShiftsByOnePixelAndLeavesTheLastColumnAndRowEmpty)
{
    for (int quality : {kAffineNearest, kAffineBilinear, kAffineBicubic}) {
        auto src = Numbered(4, 3);
        CDibImage dst;
        TransformImage(src.get(), &dst, kIdentity, quality);
        ASSERT_EQ(dst.GetWidth(), 4u);
        ASSERT_EQ(dst.GetHeight(), 3u);
        ASSERT_TRUE(dst.AlphaIsValid());
        EXPECT_EQ(TopDown(dst, 0, 0).rgbRed, 11) << quality;   // source (1, 1)
        EXPECT_EQ(TopDown(dst, 0, 0).rgbGreen, 11) << quality;
        EXPECT_EQ(AlphaTopDown(dst, 0, 0), 255) << quality;
        for (LONG y = 0; y < 3; y++) {
            EXPECT_EQ(AlphaTopDown(dst, 3, y), 0);
            EXPECT_EQ(TopDown(dst, 3, y).rgbRed, 0);
        }
        for (LONG x = 0; x < 4; x++) EXPECT_EQ(AlphaTopDown(dst, x, 2), 0);
    }
}

// On the centred grid every pixel lands where the matrix puts it: the
// identity copies, a doubling repeats each pixel twice, and a bright pixel
// moved by a fraction lies that fraction away. The shifted grid reads a
// pixel further right and down: source (1, 1) at (0, 0), a doubling's odd
// columns from the next pixel, the bright one a whole pixel short.
TEST(AffineResample, TheCentredGridPutsEveryPixelWhereTheMatrixPutsIt)
{
    for (int quality : {kAffineNearest, kAffineBilinear, kAffineBicubic}) {
        auto src = Numbered(4, 3);
        CDibImage dst;
        TransformImage(src.get(), &dst, kIdentity, quality, kAffineGridCentred);
        for (LONG y = 0; y < 3; y++)
            for (LONG x = 0; x < 4; x++) {
                EXPECT_EQ(TopDown(dst, x, y).rgbRed, 10 * x + 1) << quality << " " << x << "," << y;
                EXPECT_EQ(TopDown(dst, x, y).rgbGreen, 10 * y + 1) << quality << " " << x << "," << y;
                EXPECT_EQ(AlphaTopDown(dst, x, y), 255) << quality << " " << x << "," << y;
            }
    }
    // An opaque picture doubled, also turned by a quarter (by whole numbers
    // or with a cosine's 1.2e-16 where 0 is meant), keeps every row and
    // column and stays opaque to its edges: the reads there stop at the edge
    // pixels' middles instead of blending in the outside.
    auto src = Numbered(3, 2);
    src->AlphaCreate();
    src->AlphaSet(BYTE(255));
    const struct {
        const char* what;
        float m[6];
        DWORD w, h;
        // The source pixel that destination pixel (x, y) shows.
        POINT (*from)(LONG x, LONG y);
    } doublings[] = {
        {"doubled", {2, 0, 0, 2, 0, 0}, 6, 4, [](LONG x, LONG y) { return POINT{x / 2, y / 2}; }},
        {"doubled and turned", {0, 2, -2, 0, 0, 0}, 4, 6, [](LONG x, LONG y) { return POINT{y / 2, 1 - x / 2}; }},
        {"doubled and turned, from a cosine", {1.2e-16f, 2, -2, 1.2e-16f, 0, 0}, 4, 6,
         [](LONG x, LONG y) { return POINT{y / 2, 1 - x / 2}; }},
    };
    for (const auto& d : doublings)
        for (int quality : {kAffineNearest, kAffineBilinear}) {
            SCOPED_TRACE(std::string(d.what) + (quality == kAffineNearest ? ", nearest" : ", bilinear"));
            CDibImage doubled;
            TransformImage(src.get(), &doubled, d.m, quality, kAffineGridCentred);
            ASSERT_EQ(doubled.GetWidth(), d.w);
            ASSERT_EQ(doubled.GetHeight(), d.h);
            for (LONG y = 0; y < LONG(d.h); y++)
                for (LONG x = 0; x < LONG(d.w); x++) {
                    EXPECT_EQ(AlphaTopDown(doubled, x, y), 255) << x << "," << y;
                    if (quality != kAffineNearest) continue;
                    const POINT p = d.from(x, y);
                    EXPECT_EQ(TopDown(doubled, x, y).rgbRed, 10 * p.x + 1) << x << "," << y;
                    EXPECT_EQ(TopDown(doubled, x, y).rgbGreen, 10 * p.y + 1) << x << "," << y;
                }
        }

    CDibImage dark(12, 12, 24), moved;
    dark.Clear(0);
    dark.SetPixelColor(5, 12 - 1 - 5, Q(255, 255, 255));
    const float fraction[6] = {1, 0, 0, 1, 0.5f, 0.25f};
    for (int quality : {kAffineBilinear, kAffineBicubic}) {
        TransformImage(&dark, &moved, fraction, quality, kAffineGridCentred);
        double sx = 0, sy = 0, sum = 0;
        for (LONG y = 0; y < LONG(moved.GetHeight()); y++)
            for (LONG x = 0; x < LONG(moved.GetWidth()); x++) {
                const int v = TopDown(moved, x, y).rgbRed;
                sx += v * (x + 0.5);
                sy += v * (y + 0.5);
                sum += v;
            }
        ASSERT_GT(sum, 0) << quality;
        EXPECT_NEAR(sx / sum, 5.5 + 0.5, 0.05) << quality;
        EXPECT_NEAR(sy / sum, 5.5 + 0.25, 0.05) << quality;
    }
}

TEST(AffineResample, ScaleTwoDoublesTheSize)
{
    auto src = Numbered(2, 2);
    CDibImage dst;
    const float m[6] = {2, 0, 0, 2, 0, 0};
    TransformImage(src.get(), &dst, m, kAffineNearest);
    EXPECT_EQ(dst.GetWidth(), 4u);
    EXPECT_EQ(dst.GetHeight(), 4u);
    // Destination (0, 0) reads source position (0.5, 0.5): pixel (0, 0).
    EXPECT_EQ(TopDown(dst, 0, 0).rgbRed, 1);
    EXPECT_EQ(TopDown(dst, 1, 0).rgbRed, 11);
    EXPECT_EQ(TopDown(dst, 0, 1).rgbGreen, 11);
}

TEST(AffineResample, RefusedInputsLeaveTheDestinationAlone)
{
    auto src = Numbered(4, 3);
    CDibImage dst(5, 5, 8);
    const float thin[6] = {0.1f, 0, 0, 1, 0, 0};
    const float singular[6] = {1, 2, 2, 4, 0, 0};
    TransformImage(src.get(), &dst, thin, kAffineBicubic);
    TransformImage(src.get(), &dst, singular, kAffineBicubic);
    TransformImage(src.get(), &dst, nullptr, kAffineBicubic);
    TransformImage(src.get(), src.get(), kIdentity, kAffineBicubic);
    TransformImage(nullptr, &dst, kIdentity, kAffineBicubic);
    CDibImage empty;
    TransformImage(&empty, &dst, kIdentity, kAffineBicubic);
    EXPECT_EQ(dst.GetWidth(), 5u);
    EXPECT_EQ(dst.GetBpp(), 8);
    EXPECT_EQ(src->GetWidth(), 4u);
}

TEST(AffineResample, AHugeScaleFailsTheMemoryGuardWithoutWriting)
{
    auto src = Numbered(4, 3);
    CDibImage dst;
    const float huge[6] = {1e6f, 0, 0, 1e6f, 0, 0};
    TransformImage(src.get(), &dst, huge, kAffineNearest);
    EXPECT_FALSE(dst.IsValid());
    EXPECT_STREQ(dst.GetLastError(), "DIBIMAGE_MAX_MEMORY exceeded");
}

TEST(AffineResample, BicubicWeightTable)
{
    const int* T = BicubicWeights();
    EXPECT_EQ(T[0], 256);
    EXPECT_EQ(T[256], 0);
    EXPECT_EQ(T[512], 0);
    for (int t = 257; t < 512; t++) EXPECT_LE(T[t], 0) << t;
    for (int f = 0; f < 256; f++) {
        const int sum = T[256 + f] + T[f] + T[256 - f] + T[512 - f];
        EXPECT_GE(sum, 256) << f;
        EXPECT_LE(sum, 258) << f;
        if (f == 0) {
            EXPECT_EQ(sum, 256);
        }
    }
}

TEST(AffineResample, BicubicKeepsWhiteAndMayBrightenGrey)
{
    for (BYTE level : {BYTE(255), BYTE(128)}) {
        CDibImage src(20, 20, 24);
        src.Clear(level);
        CDibImage dst;
        const float m[6] = {1.3f, 0.2f, -0.2f, 1.3f, 0, 0};
        TransformImage(&src, &dst, m, kAffineBicubic);
        // The middle of the destination lies well inside the source.
        const LONG cx = LONG(dst.GetWidth()) / 2, cy = LONG(dst.GetHeight()) / 2;
        const RGBQUAD c = TopDown(dst, cx, cy);
        EXPECT_EQ(AlphaTopDown(dst, cx, cy), 255);
        if (level == 255) {
            EXPECT_EQ(c.rgbRed, 255);
        } else {
            EXPECT_GE(c.rgbRed, 128);
            EXPECT_LE(c.rgbRed, 131);
        }
    }
}

TEST(AffineResample, BilinearBlendsTheSourceEdgeTowardTransparency)
{
    CDibImage src(4, 4, 24);
    src.Clear(200);
    src.AlphaCreate();
    src.AlphaSet(BYTE(255));
    CDibImage dst;
    const float half[6] = {1, 0, 0, 1, -0.5f, -0.5f};
    TransformImage(&src, &dst, half, kAffineBilinear);
    ASSERT_TRUE(dst.IsValid());
    // Inside: opaque; in the last sampled column the right neighbour lies
    // outside, alpha 0, so the blend is partly transparent.
    const LONG w = LONG(dst.GetWidth());
    EXPECT_EQ(AlphaTopDown(dst, 0, 0), 255);
    bool partial = false;
    for (LONG x = 0; x < w; x++) {
        const BYTE a = AlphaTopDown(dst, x, 0);
        if (a > 0 && a < 255) partial = true;
    }
    EXPECT_TRUE(partial);
}

TEST(AffineResample, PaletteSourcesGiveTheirColours)
{
    CDibImage src(3, 3, 8);
    src.SetPaletteColor(0, 0, 0, 0);
    src.SetPaletteColor(5, 250, 20, 30);
    for (LONG y = 0; y < 3; y++)
        for (LONG x = 0; x < 3; x++) src.SetPixelIndex(x, y, 5);
    CDibImage dst;
    TransformImage(&src, &dst, kIdentity, kAffineNearest);
    EXPECT_EQ(dst.GetBpp(), 24);
    EXPECT_EQ(TopDown(dst, 0, 0).rgbRed, 250);
    EXPECT_EQ(TopDown(dst, 0, 0).rgbBlue, 30);
}

// The same random picture twice: 8-bit with a random palette (read through
// the palette, pixel by pixel) and 24-bit (read straight from its rows).
void RandomPair(DWORD w, DWORD h, unsigned seed, bool alpha, CDibImage& indexed, CDibImage& direct)
{
    indexed.Create(w, h, 8);
    direct.Create(w, h, 24);
    unsigned state = seed;
    const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
    RGBQUAD palette[256];
    for (int i = 0; i < 256; i++) {
        palette[i] = RGBQUAD{BYTE(next()), BYTE(next()), BYTE(next()), 0};
        indexed.SetPaletteColor(BYTE(i), palette[i]);
    }
    if (alpha) {
        indexed.AlphaCreate();
        direct.AlphaCreate();
    }
    for (LONG y = 0; y < LONG(h); y++)
        for (LONG x = 0; x < LONG(w); x++) {
            const BYTE index = BYTE(next());
            indexed.SetPixelIndex(x, y, index);
            direct.SetPixelColor(x, y, palette[index]);
            if (alpha) {
                const BYTE a = BYTE(next());
                indexed.AlphaSet(x, y, a);
                direct.AlphaSet(x, y, a);
            }
        }
}

TEST(AffineResample, BicubicOfRowsMatchesThePixelByPixelSampler)
{
    const float matrices[][6] = {
        {0.37f, 0, 0, 0.41f, 0, 0},          // the sheet's shrink into a cell
        {2.3f, 0, 0, 1.7f, 0, 0},
        {0.8f, 0.3f, -0.25f, 0.9f, 3, -2},   // turned and sheared
    };
    for (bool alpha : {false, true})
        for (const auto& m : matrices) {
            CDibImage indexed, direct, a, b;
            RandomPair(37, 29, alpha ? 7u : 3u, alpha, indexed, direct);
            TransformImage(&indexed, &a, m, kAffineBicubic);
            TransformImage(&direct, &b, m, kAffineBicubic);
            ASSERT_EQ(a.GetWidth(), b.GetWidth());
            ASSERT_EQ(a.GetHeight(), b.GetHeight());
            for (LONG y = 0; y < LONG(a.GetHeight()); y++)
                for (LONG x = 0; x < LONG(a.GetWidth()); x++) {
                    const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
                    ASSERT_EQ(p.rgbRed, q.rgbRed) << x << "," << y;
                    ASSERT_EQ(p.rgbGreen, q.rgbGreen) << x << "," << y;
                    ASSERT_EQ(p.rgbBlue, q.rgbBlue) << x << "," << y;
                    ASSERT_EQ(a.AlphaGet(x, y), b.AlphaGet(x, y)) << x << "," << y;
                }
        }
}

}  // namespace

// The walk runs in bands of rows: the same bytes with one thread, a few, and
// more threads than rows, on pictures of one row, one column and more.
TEST(AffineResample, SameBytesWithAnyNumberOfThreads)
{
    const float turned[6] = {1.3f, 0.4f, -0.55f, 0.9f, 3.0f, -2.0f};
    const DWORD sizes[][2] = {{37, 29}, {23, 1}, {1, 19}};
    for (const auto& size : sizes) {
        auto src = Numbered(size[0], size[1]);
        src->AlphaCreate();
        for (LONG y = 0; y < LONG(size[1]); y++)
            for (LONG x = 0; x < LONG(size[0]); x++) src->AlphaSet(x, y, BYTE(x * 7 + y * 13));
        for (int quality : {kAffineNearest, kAffineBilinear, kAffineBicubic}) {
            std::vector<BYTE> one;
            for (const int threads : {1, 3, 64}) {
                workerpool::ScopedThreads forced(threads);
                CDibImage dst;
                TransformImage(src.get(), &dst, turned, quality);
                ASSERT_TRUE(dst.AlphaIsValid());
                std::vector<BYTE> bytes(dst.GetBits(0), dst.GetBits(0) + size_t(dst.GetEffWidth()) * dst.GetHeight());
                bytes.insert(bytes.end(), dst.AlphaGetBits(), dst.AlphaGetBits() + size_t(dst.GetWidth()) * dst.GetHeight());
                if (threads == 1) one = bytes;
                else EXPECT_EQ(bytes, one) << size[0] << " x " << size[1] << ", quality " << quality << ", " << threads;
            }
        }
    }
}
