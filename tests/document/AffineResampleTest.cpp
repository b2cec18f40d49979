// TransformImage: the fixed-point inverse walk and its three samplers.
#include "AffineResample.h"
#include "AffineMatrix.h"
#include "imagelib/WorkerPool.h"
#include "PixelQuad.h"
#include "AffineIdentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// Scaled and turned as layers are: up, down, and up along one axis only.
const float kPlacements[][6] = {
    {1.359f, 0.634f, -0.528f, 1.133f, 3.2f, -1.7f},   // 1.5 x 1.25, turned 25 degrees
    {0.564f, 0.205f, -0.205f, 0.564f, 0.4f, 0.9f},    // 0.6, turned 20 degrees
    {2.3f, 0, 0, 0.7f, 0, 0},
};

// A flat picture stays flat wherever it shows: every weight's share of each
// axis sums to one, whatever the fraction of a pixel, with an alpha plane
// (opaque or not) and without.
TEST(AffineResample, AFlatPictureStaysFlat)
{
    for (const int quality : {int(kAffineBilinear), int(kAffineBicubic)})
        for (const BYTE level : {BYTE(200), BYTE(230), BYTE(255), BYTE(1)})
            for (const int alpha : {-1, 255, 90})
                for (const auto& m : kPlacements) {
                    SCOPED_TRACE("quality " + std::to_string(quality) + ", level " + std::to_string(level) +
                                 ", alpha " + std::to_string(alpha));
                    CDibImage src(23, 17, 24);
                    src.Clear(level);
                    if (alpha >= 0) {
                        src.AlphaCreate();
                        src.AlphaSet(BYTE(alpha));
                    }
                    CDibImage dst;
                    TransformImage(&src, &dst, m, quality, kAffineGridCentred);
                    ASSERT_TRUE(dst.IsValid());
                    int shown = 0, off = 0;
                    for (LONG y = 0; y < LONG(dst.GetHeight()); y++)
                        for (LONG x = 0; x < LONG(dst.GetWidth()); x++) {
                            if (!dst.AlphaGet(x, y)) continue;
                            ++shown;
                            const RGBQUAD c = dst.GetPixelColor(x, y);
                            off += c.rgbRed != level || c.rgbGreen != level || c.rgbBlue != level;
                        }
                    EXPECT_GT(shown, 100);
                    EXPECT_EQ(0, off) << "pixels off the level";
                }
}

// The cubic convolution kernel (a = -1) and the tent.
double Cubic(double x)
{
    x = std::fabs(x);
    if (x <= 1.0) return x * x * x - 2.0 * x * x + 1.0;
    if (x <= 2.0) return -x * x * x + 5.0 * x * x - 8.0 * x + 4.0;
    return 0.0;
}
double Tent(double x) { return std::max(0.0, 1.0 - std::fabs(x)); }

// Colour and alpha of a pixel of the centred grid as plain arithmetic in
// doubles gives them, rounded only at the end: the middle of destination
// pixel (i, k) mapped back, held to the middles of the edge pixels, the
// kernel's pixels around it mixed by their alpha (none outside the
// picture); false where the pixel maps outside the picture.
bool Reference(const CDibImage& src, const float m[6], const RECT& box, LONG i, LONG k, int quality, double out[4])
{
    const double X = box.left + i + 0.5 - m[4], Y = box.top + k + 0.5 - m[5];
    const double det = double(m[0]) * m[3] - double(m[1]) * m[2];
    const double px = (X * m[3] - Y * m[2]) / det, py = (Y * m[0] - X * m[1]) / det;
    const LONG W = LONG(src.GetWidth()), H = LONG(src.GetHeight());
    if (std::floor(px) < 0 || std::floor(py) < 0 || std::floor(px) >= W || std::floor(py) >= H) return false;
    const double qx = std::clamp(px - 0.5, 0.0, double(W - 1)), qy = std::clamp(py - 0.5, 0.0, double(H - 1));
    const LONG sx = LONG(std::floor(qx)), sy = LONG(std::floor(qy));
    const int reach = quality == kAffineBicubic ? 2 : 1;
    double sum[4] = {0, 0, 0, 0};
    for (LONG y = sy - reach + 1; y <= sy + reach; y++)
        for (LONG x = sx - reach + 1; x <= sx + reach; x++) {
            if (x < 0 || y < 0 || x >= W || y >= H) continue;
            const double w = quality == kAffineBicubic ? Cubic(qx - x) * Cubic(qy - y) : Tent(qx - x) * Tent(qy - y);
            const RGBQUAD c = TopDown(src, x, y);
            const double a = src.AlphaIsValid() ? AlphaTopDown(src, x, y) : 255.0;
            sum[0] += w * a * c.rgbRed;
            sum[1] += w * a * c.rgbGreen;
            sum[2] += w * a * c.rgbBlue;
            sum[3] += w * a;
        }
    for (int ch = 0; ch < 3; ch++) out[ch] = sum[3] > 0 ? std::clamp(sum[ch] / sum[3], 0.0, 255.0) : 0.0;
    out[3] = src.AlphaIsValid() ? std::clamp(sum[3], 0.0, 255.0) : 255.0;
    return true;
}

// A row of full contrast moved by every 256th of a pixel: each set of four
// neighbours, black or white (a sequence holding every such four), mixed
// as plain arithmetic mixes them, within the final rounding and a tenth:
// weights coarser than a 256th of their sum drift further. Along x and
// along y, opaque and with an alpha plane.
TEST(AffineResample, BicubicOfAFullContrastRowAsPlainArithmetic)
{
    const char kEveryFour[] = "0000100110101111000";
    const LONG n = LONG(sizeof kEveryFour - 1);
    for (const bool alongY : {false, true})
        for (const bool alpha : {false, true}) {
            SCOPED_TRACE(std::string(alongY ? "along y" : "along x") + (alpha ? ", alpha plane" : ""));
            CDibImage src(alongY ? 5 : DWORD(n), alongY ? DWORD(n) : 5, 24);
            for (LONG y = 0; y < LONG(src.GetHeight()); y++)
                for (LONG x = 0; x < LONG(src.GetWidth()); x++) {
                    const BYTE v = kEveryFour[alongY ? y : x] == '1' ? 255 : 0;
                    src.SetPixelColor(x, LONG(src.GetHeight()) - 1 - y, Q(v, v, v));
                }
            if (alpha) {
                src.AlphaCreate();
                src.AlphaSet(BYTE(255));
            }
            double worst = 0;
            for (int f = 0; f < 256; f++) {
                const float shift = float(f) / 256.0f;
                const float m[6] = {1, 0, 0, 1, alongY ? 0 : shift, alongY ? shift : 0};
                CDibImage dst;
                TransformImage(&src, &dst, m, kAffineBicubic, kAffineGridCentred);
                ASSERT_TRUE(dst.IsValid());
                RECT box = {0, 0, LONG(src.GetWidth()), LONG(src.GetHeight())};
                TransformRectBoundsExact(&box, m);
                for (LONG k = 0; k < LONG(dst.GetHeight()); k++)
                    for (LONG i = 0; i < LONG(dst.GetWidth()); i++) {
                        double ref[4];
                        if (!Reference(src, m, box, i, k, kAffineBicubic, ref)) continue;
                        worst = std::max(worst, std::fabs(TopDown(dst, i, k).rgbRed - ref[0]));
                    }
            }
            EXPECT_LE(worst, 0.6);
        }
}

// A sticker of soft alpha: smooth colours, its four left columns pure green
// under alpha 0, then alpha rising in steps of 60 to opaque.
CDibImage SoftSticker()
{
    CDibImage img(21, 15, 24);
    img.AlphaCreate();
    for (LONG y = 0; y < 15; y++)
        for (LONG x = 0; x < 21; x++) {
            const bool hidden = x < 4;
            img.SetPixelColor(x, y, hidden ? Q(0, 255, 0) : Q(BYTE(60 + 7 * x), BYTE(40 + 5 * y), BYTE(200 - 6 * x)));
            img.AlphaSet(x, y, BYTE(hidden ? 0 : std::min<LONG>(255, (x - 3) * 60)));
        }
    return img;
}

// Against the plain reference: alpha within a level, and each colour within
// a level as it shows (times its alpha), so that the green under alpha 0
// never shows at the sticker's soft edge; an opaque photo's colours within
// a level outright.
TEST(AffineResample, ColoursAndAlphaAsAPlainReferenceMixesThem)
{
    const CDibImage sticker = SoftSticker();
    const std::unique_ptr<CDibImage> photo = Numbered(19, 14);
    for (const int quality : {int(kAffineBilinear), int(kAffineBicubic)})
        for (const CDibImage* src : {&sticker, static_cast<const CDibImage*>(photo.get())})
            for (const auto& m : kPlacements) {
                SCOPED_TRACE("quality " + std::to_string(quality) + (src == &sticker ? ", sticker" : ", photo"));
                CDibImage dst;
                TransformImage(const_cast<CDibImage*>(src), &dst, m, quality, kAffineGridCentred);
                ASSERT_TRUE(dst.IsValid());
                RECT box = {0, 0, LONG(src->GetWidth()), LONG(src->GetHeight())};
                TransformRectBoundsExact(&box, m);
                double worstAlpha = 0, worstColour = 0;
                for (LONG k = 0; k < LONG(dst.GetHeight()); k++)
                    for (LONG i = 0; i < LONG(dst.GetWidth()); i++) {
                        double ref[4];
                        if (!Reference(*src, m, box, i, k, quality, ref)) continue;
                        const RGBQUAD c = TopDown(dst, i, k);
                        const double a = AlphaTopDown(dst, i, k);
                        worstAlpha = std::max(worstAlpha, std::fabs(a - ref[3]));
                        const double got[3] = {double(c.rgbRed), double(c.rgbGreen), double(c.rgbBlue)};
                        for (int ch = 0; ch < 3; ch++)
                            worstColour = std::max(worstColour, std::fabs(got[ch] - ref[ch]) * std::max(a, ref[3]) / 255.0);
                    }
                EXPECT_LE(worstAlpha, 1.0);
                EXPECT_LE(worstColour, 1.0);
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

// Through a view: the pixels of the whole resample that the view's nearest
// walk picks, byte for byte, with any sampler, on every kind of source the
// walk reads (palette and direct, with alpha and without), through views
// that shrink (at a corner off the whole pixels, as a layer's is) and one
// that enlarges.
TEST(AffineResample, ThroughAViewPicksThePixelsOfTheWholeResample)
{
    const float views[][6] = {
        {0.25f, 0, 0, 0.25f, 3.5f, 1.25f},
        {0.37f, 0, 0, 0.37f, 0, 0},
        {1.7f, 0, 0, 1.7f, 0.3f, 0.6f},
    };
    for (const bool alpha : {false, true})
        for (const int quality : {kAffineNearest, kAffineBilinear, kAffineBicubic})
            for (const auto& m : kPlacements)
                for (const auto& view : views) {
                    SCOPED_TRACE("quality " + std::to_string(quality) + ", view " + std::to_string(view[0]) +
                                 (alpha ? ", alpha" : ""));
                    CDibImage indexed, direct;
                    RandomPair(41, 33, alpha ? 11u : 5u, alpha, indexed, direct);
                    for (CDibImage* src : {&indexed, &direct}) {
                        CDibImage whole, picked, through;
                        TransformImage(src, &whole, m, quality, kAffineGridCentred);
                        TransformImage(&whole, &picked, view, kAffineNearest, kAffineGridCentred);
                        TransformImageThrough(src, &through, m, quality, view);
                        ASSERT_TRUE(picked.IsValid());
                        ASSERT_EQ(through.GetWidth(), picked.GetWidth());
                        ASSERT_EQ(through.GetHeight(), picked.GetHeight());
                        ASSERT_TRUE(through.AlphaIsValid());
                        const size_t bytes = size_t(picked.GetEffWidth()) * picked.GetHeight();
                        const size_t alphas = size_t(picked.GetWidth()) * picked.GetHeight();
                        EXPECT_TRUE(std::equal(picked.GetBits(0), picked.GetBits(0) + bytes, through.GetBits(0)));
                        EXPECT_TRUE(std::equal(picked.AlphaGetBits(), picked.AlphaGetBits() + alphas,
                                               through.AlphaGetBits()));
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
