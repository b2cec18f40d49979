// Resample: each method against a plain evaluation of its arithmetic on
// random pictures, and worked examples.
#include "DibImage.h"
#include "DibResample.h"
#include "DibTestPictures.h"
#include "WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

using dibtest::Quad;

namespace {

float Spline(float x)
{
    auto cube = [](float t) { return t > 0.0f ? t * t * t : 0.0f; };
    return (cube(x + 2.0f) - 4.0f * cube(x + 1.0f) + 6.0f * cube(x) - 4.0f * cube(x - 1.0f)) * 0.16666667f;
}

std::unique_ptr<CDibImage> Blank(const CDibImage& src, LONG nw, LONG nh)
{
    std::unique_ptr<CDibImage> out(new CDibImage(nw, nh, src.GetBpp(), 0));
    out->Clear(0);
    if (src.GetNumColors()) out->SetPalette(src.GetPalette(), src.GetNumColors());
    return out;
}

std::unique_ptr<CDibImage> ReferenceNearest(const CDibImage& src, LONG nw, LONG nh)
{
    const float xs = float(src.GetWidth()) / float(nw), ys = float(src.GetHeight()) / float(nh);
    std::unique_ptr<CDibImage> out = Blank(src, nw, nh);
    for (LONG y = 0; y < nh; y++)
        for (LONG x = 0; x < nw; x++) out->SetPixelColor(x, y, src.GetPixelColor(LONG(x * xs), LONG(y * ys)));
    return out;
}

// A mixed level as a byte: truncated, but a level within 1/1024 below a
// whole one counts as it (sums of single-precision weights that add up to
// one fall that short of a flat picture's level).
BYTE Level(float v) { return BYTE(int(v + 1.0f / 1024.0f)); }

std::unique_ptr<CDibImage> ReferenceBicubic(const CDibImage& src, LONG nw, LONG nh)
{
    const LONG w = LONG(src.GetWidth()), h = LONG(src.GetHeight());
    const float xs = float(w) / float(nw), ys = float(h) / float(nh);
    std::unique_ptr<CDibImage> out = Blank(src, nw, nh);
    for (LONG y = 0; y < nh; y++) {
        const float fy = y * ys - 0.5f;
        const LONG iy = LONG(std::floor(fy));
        const float a = fy - iy;
        for (LONG x = 0; x < nw; x++) {
            const float fx = x * xs - 0.5f;
            const LONG ix = LONG(std::floor(fx));
            const float b = fx - ix;
            float r = 0, g = 0, bl = 0;
            for (int m = -1; m <= 2; m++) {
                const float w1 = Spline(m - a);
                const LONG yy = std::min(std::max(iy + m, LONG(0)), h - 1);
                for (int n = -1; n <= 2; n++) {
                    const float wt = w1 * Spline(b - n);
                    const LONG xx = std::min(std::max(ix + n, LONG(0)), w - 1);
                    const RGBQUAD c = src.GetPixelColor(xx, yy);
                    r += wt * c.rgbRed;
                    g += wt * c.rgbGreen;
                    bl += wt * c.rgbBlue;
                }
            }
            out->SetPixelColor(x, y, Quad(Level(r), Level(g), Level(bl)));
        }
    }
    return out;
}

std::unique_ptr<CDibImage> ReferenceBilinear(const CDibImage& src, LONG nw, LONG nh)
{
    const LONG w = LONG(src.GetWidth()), h = LONG(src.GetHeight());
    const float xs = float(w) / float(nw), ys = float(h) / float(nh);
    std::unique_ptr<CDibImage> out = Blank(src, nw, nh);
    for (LONG y = 0; y < nh; y++) {
        const float fy = y * ys;
        const LONG iy = LONG(fy), iy1 = std::min(iy + 1, h - 1);
        const float dy = fy - iy;
        for (LONG x = 0; x < nw; x++) {
            const float fx = x * xs;
            const LONG ix = LONG(fx), ix1 = std::min(ix + 1, w - 1);
            const float dx = fx - ix;
            const RGBQUAD c1 = src.GetPixelColor(ix, iy), c2 = src.GetPixelColor(ix1, iy);
            const RGBQUAD c3 = src.GetPixelColor(ix, iy1), c4 = src.GetPixelColor(ix1, iy1);
            auto mix = [&](BYTE p1, BYTE p2, BYTE p3, BYTE p4) {
                const float ra = p1 * (1 - dy) + p3 * dy, rb = p2 * (1 - dy) + p4 * dy;
                return Level(ra * (1 - dx) + rb * dx);
            };
            out->SetPixelColor(x, y, Quad(mix(c1.rgbRed, c2.rgbRed, c3.rgbRed, c4.rgbRed),
                                          mix(c1.rgbGreen, c2.rgbGreen, c3.rgbGreen, c4.rgbGreen),
                                          mix(c1.rgbBlue, c2.rgbBlue, c3.rgbBlue, c4.rgbBlue)));
        }
    }
    return out;
}

// The area averaging step by step, with sums wide enough for any shrink.
std::unique_ptr<CDibImage> ReferenceArea(const CDibImage& src, LONG nw, LONG nh)
{
    const LONG w = LONG(src.GetWidth()), h = LONG(src.GetHeight());
    const float xs = float(w) / float(nw), ys = float(h) / float(nh);
    const long long A = 1000, scale = (long long)(A * xs * ys);
    std::vector<long long> accu(3 * nw + 3, 0), carry(3 * nw + 3, 0);
    std::unique_ptr<CDibImage> out = Blank(src, nw, nh);
    std::vector<BYTE> bytes;   // destination bytes in writing order
    LONG v = 0;
    float endY = ys - 1;
    for (LONG y = 0; y < h; y++) {
        LONG i = 0, u = 0;
        float endX = xs - 1;
        auto px = [&](LONG x, int j) { return (long long)((src.GetBits(0) + y * src.GetEffWidth())[x * 3 + j]); };
        if (y < endY) {
            for (LONG x = 0; x < w; x++) {
                if (x < endX) {
                    for (int j = 0; j < 3; j++) accu[i + j] += px(x, j) * A;
                } else {
                    const long long wx = (long long)((x - endX) * A);
                    for (int j = 0; j < 3; j++) {
                        accu[i] += (A - wx) * px(x, j);
                        accu[i + 3] += wx * px(x, j);
                        i++;
                    }
                    endX += xs;
                    u++;
                }
            }
        } else {
            const long long wy = (long long)((y - endY) * A);
            for (LONG x = 0; x < w; x++) {
                if (x < endX) {
                    for (int j = 0; j < 3; j++) {
                        accu[i + j] += (A - wy) * px(x, j);
                        carry[i + j] += wy * px(x, j);
                    }
                } else {
                    const long long wx = (long long)((x - endX) * A);
                    for (int j = 0; j < 3; j++) {
                        const long long s = px(x, j);
                        accu[i] += s * (A - wy) * (A - wx) / A;
                        bytes.push_back(BYTE(accu[i] / scale));
                        carry[i] += s * wy * (A - wx) / A;
                        accu[i + 3] += s * wx * (A - wy) / A;
                        carry[i + 3] = s * wy * wx / A;
                        i++;
                    }
                    endX += xs;
                    u++;
                }
            }
            if (u < nw)
                for (int j = 0; j < 3; j++) bytes.push_back(BYTE(accu[i + j] / scale));
            std::swap(accu, carry);
            carry[0] = carry[1] = carry[2] = 0;
            endY += ys;
            v++;
        }
    }
    if (v < nh)
        for (LONG k = 0; k < 3 * nw; k++) bytes.push_back(BYTE(accu[k] / scale));
    EXPECT_EQ(bytes.size(), size_t(3 * nw * nh));
    for (size_t k = 0; k < bytes.size() && k < size_t(3 * nw * nh); k++)
        (out->GetBits(0) + (k / (3 * nw)) * out->GetEffWidth())[k % (3 * nw)] = bytes[k];
    return out;
}

struct ResizeCase { DWORD w, h; LONG nw, nh; };

const ResizeCase kResizes[] = {{13, 11, 6, 5},  {13, 11, 27, 23}, {13, 11, 5, 30}, {31, 9, 7, 3},  {9, 33, 4, 16},
                               {17, 3, 40, 1},  {5, 7, 1, 1},     {1, 1, 3, 5},    {2, 5, 2, 11},  {64, 48, 21, 17},
                               {3, 2, 2, 1},    {100, 7, 9, 2}};

// The alpha plane: nearest neighbour in every mode.
void ExpectNearestAlpha(const CDibImage& src, const CDibImage& out)
{
    const float xs = float(src.GetWidth()) / float(out.GetWidth()), ys = float(src.GetHeight()) / float(out.GetHeight());
    for (LONG y = 0; y < LONG(out.GetHeight()); y++)
        for (LONG x = 0; x < LONG(out.GetWidth()); x++)
            ASSERT_EQ(out.AlphaGet(x, y), src.AlphaGet(LONG(x * xs), LONG(y * ys))) << x << "," << y;
}

// One axis of a method, worked in doubles: for each destination position
// the source positions it mixes and their weights.
using AxisWeights = std::vector<std::vector<std::pair<LONG, double>>>;

AxisWeights SplineAxis(LONG n, LONG size)
{
    auto b = [](double t) {
        t = std::fabs(t);
        return t < 1 ? (4 - 6 * t * t + 3 * t * t * t) / 6 : t < 2 ? (2 - t) * (2 - t) * (2 - t) / 6 : 0.0;
    };
    AxisWeights axis(static_cast<size_t>(n));
    for (LONG i = 0; i < n; i++) {
        const double f = double(i) * size / n - 0.5;
        for (LONG p = LONG(std::floor(f)) - 1; p <= LONG(std::floor(f)) + 2; p++)
            axis[size_t(i)].push_back({std::clamp<LONG>(p, 0, size - 1), b(double(p) - f)});
    }
    return axis;
}

AxisWeights LinearAxis(LONG n, LONG size)
{
    AxisWeights axis(static_cast<size_t>(n));
    for (LONG i = 0; i < n; i++) {
        const double p = double(i) * size / n, f = p - std::floor(p);
        const LONG i0 = std::min<LONG>(LONG(p), size - 1);
        axis[size_t(i)] = {{i0, 1 - f}, {std::min<LONG>(i0 + 1, size - 1), f}};
    }
    return axis;
}

AxisWeights AreaAxis(LONG n, LONG size)
{
    AxisWeights axis(static_cast<size_t>(n));
    const double s = double(size) / n;
    for (LONG i = 0; i < n; i++)
        for (LONG p = LONG(i * s); p < size && p < (i + 1) * s; p++)
            axis[size_t(i)].push_back({p, (std::min((i + 1) * s, p + 1.0) - std::max(i * s, double(p))) / s});
    return axis;
}


// A picture whose alpha plane hides something scales its colours weighed by
// alpha: the sums of weight x alpha x colour over the sums of weight x
// alpha, in doubles, rounded once; where only hidden pixels met, the colour
// of the source pixel the alpha comes from.
std::unique_ptr<CDibImage> WeighedReference(const CDibImage& src, LONG nw, LONG nh, const AxisWeights& ax,
                                            const AxisWeights& ay)
{
    std::unique_ptr<CDibImage> out = Blank(src, nw, nh);
    const double xs = double(src.GetWidth()) / nw, ys = double(src.GetHeight()) / nh;
    for (LONG y = 0; y < nh; y++)
        for (LONG x = 0; x < nw; x++) {
            double sums[4] = {0, 0, 0, 0};
            for (const auto& [sy, wy] : ay[size_t(y)])
                for (const auto& [sx, wx] : ax[size_t(x)]) {
                    const RGBQUAD c = src.GetPixelColor(sx, sy);
                    const double wa = wx * wy * src.AlphaGet(sx, sy);
                    sums[0] += wa * c.rgbRed, sums[1] += wa * c.rgbGreen, sums[2] += wa * c.rgbBlue, sums[3] += wa;
                }
            RGBQUAD c = src.GetPixelColor(LONG(x * xs), LONG(y * ys));
            if (sums[3] > 0) {
                auto level = [&](double v) { return BYTE(std::min(255.0, std::floor(v / sums[3] + 0.5))); };
                c = Quad(level(sums[0]), level(sums[1]), level(sums[2]));
            }
            out->SetPixelColor(x, y, c);
        }
    return out;
}

// The first pixel that out shows (alpha above 0) more than a level off.
std::string ShownColourOff(const CDibImage& out, const CDibImage& expected)
{
    for (LONG y = 0; y < LONG(out.GetHeight()); y++)
        for (LONG x = 0; x < LONG(out.GetWidth()); x++) {
            const RGBQUAD p = out.GetPixelColor(x, y), q = expected.GetPixelColor(x, y);
            if (!out.AlphaGet(x, y)) continue;
            if (std::abs(p.rgbRed - q.rgbRed) > 1 || std::abs(p.rgbGreen - q.rgbGreen) > 1 ||
                std::abs(p.rgbBlue - q.rgbBlue) > 1)
                return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(p.rgbRed) + " " +
                       std::to_string(p.rgbGreen) + " " + std::to_string(p.rgbBlue) + " against " +
                       std::to_string(q.rgbRed) + " " + std::to_string(q.rgbGreen) + " " + std::to_string(q.rgbBlue);
        }
    return "";
}

class ResampleMethods : public ::testing::TestWithParam<std::tuple<int, DWORD>> {};

TEST_P(ResampleMethods, MatchTheArithmetic)
{
    const int mode = std::get<0>(GetParam());
    const DWORD bpp = std::get<1>(GetParam());
    uint32_t seed = 900;
    for (const ResizeCase& c : kResizes) {
        std::unique_ptr<CDibImage> img(dibtest::NewRandom(c.w, c.h, bpp, seed++, true));
        // A 1-bit picture (of two colours that are not grey) is scaled
        // smoothly as its true-colour copy.
        CDibImage wide(*img);
        if (bpp == 1 && mode != 1) {
            ASSERT_TRUE(wide.IncreaseBpp(24));
        }
        const bool shrinks = wide.GetBpp() == 24 && c.nw < LONG(c.w) && c.nh < LONG(c.h);
        CDibImage out;
        ASSERT_TRUE(img->Resample(c.nw, c.nh, mode, &out));
        if (mode != 1 && dibtest::HidesSomething(wide)) {
            const LONG w = LONG(c.w), h = LONG(c.h);
            const auto expected = mode == 2   ? WeighedReference(wide, c.nw, c.nh, SplineAxis(c.nw, w), SplineAxis(c.nh, h))
                                  : shrinks ? WeighedReference(wide, c.nw, c.nh, AreaAxis(c.nw, w), AreaAxis(c.nh, h))
                                            : WeighedReference(wide, c.nw, c.nh, LinearAxis(c.nw, w), LinearAxis(c.nh, h));
            EXPECT_EQ(ShownColourOff(out, *expected), "")
                << dibtest::Name(c.w, c.h, bpp) << " to " << c.nw << "x" << c.nh << " mode " << mode;
        } else {
            std::unique_ptr<CDibImage> expected;
            if (mode == 1) expected = ReferenceNearest(wide, c.nw, c.nh);
            else if (mode == 2) expected = ReferenceBicubic(wide, c.nw, c.nh);
            else if (shrinks) expected = ReferenceArea(wide, c.nw, c.nh);
            else expected = ReferenceBilinear(wide, c.nw, c.nh);
            out.AlphaDelete();
            EXPECT_EQ(dibtest::Difference(out, *expected), "")
                << dibtest::Name(c.w, c.h, bpp) << " to " << c.nw << "x" << c.nh << " mode " << mode;
        }
        CDibImage again;
        img->Resample(c.nw, c.nh, mode, &again);
        ExpectNearestAlpha(*img, again);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ResampleMethods,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::ValuesIn(dibtest::AllDepths())));

// The area averaging at the scales the table above misses, with one thread
// and cut into bands at many rows: exact halving, factors just above 1 and
// between whole numbers, one-pixel results, runs of rows long enough to be
// summed before they are spread, shrinks great enough for 64-bit sums, and
// random sizes.
TEST(Resample, AreaShrinkMatchesTheArithmeticAtAnyScale)
{
    std::vector<ResizeCase> cases = {{64, 48, 32, 24},   {63, 47, 31, 23}, {101, 3, 100, 2},  {3, 101, 2, 100},
                                     {50, 40, 1, 1},     {50, 40, 1, 17},  {50, 40, 23, 1},   {77, 300, 29, 7},
                                     {300, 77, 7, 29},   {97, 89, 41, 37}, {1000, 1000, 10, 11}, {1000, 9, 7, 2},
                                     {2, 2, 1, 1},       {160, 120, 159, 119}};
    std::mt19937 random(77);
    for (int k = 0; k < 40; k++) {
        const DWORD w = 2 + random() % 159, h = 2 + random() % 159;
        cases.push_back({w, h, LONG(1 + random() % (w - 1)), LONG(1 + random() % (h - 1))});
    }
    uint32_t seed = 1200;
    for (const ResizeCase& c : cases) {
        std::unique_ptr<CDibImage> img(dibtest::NewRandom(c.w, c.h, 24, seed++));
        const std::unique_ptr<CDibImage> expected = ReferenceArea(*img, c.nw, c.nh);
        for (int threads : {1, 64}) {
            workerpool::ScopedThreads scoped(threads);
            CDibImage out;
            ASSERT_TRUE(img->Resample(c.nw, c.nh, 0, &out));
            EXPECT_EQ(dibtest::Difference(out, *expected), "")
                << dibtest::Name(c.w, c.h, 24) << " to " << c.nw << "x" << c.nh << " with " << threads << " threads";
        }
    }
}

TEST(Resample, ZeroSizeRefusedOwnSizeCopies)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(6, 4, 24, 1, true));
    img->SelectionAddPixel(1, 1);
    CDibImage before(*img), out;
    EXPECT_FALSE(img->Resample(0, 10, 0));
    EXPECT_FALSE(img->Resample(10, -3, 0));
    EXPECT_FALSE(img->Resample(100000, 100000, 1));   // beyond the memory guard
    EXPECT_EQ(dibtest::Difference(*img, before), "");
    EXPECT_STREQ(img->GetLastError(), before.GetLastError());
    ASSERT_TRUE(img->Resample(6, 4, 2, &out));
    EXPECT_EQ(dibtest::Difference(out, before), "");
    EXPECT_TRUE(out.SelectionIsValid());
    CDibImage empty;
    EXPECT_FALSE(empty.Resample(3, 3, 1));
}

TEST(Resample, TwoByTwoShrinksToTheTruncatedMean)
{
    CDibImage img(2, 2, 24);
    img.SetPixelColor(0, 0, Quad(10, 0, 255));
    img.SetPixelColor(1, 0, Quad(11, 0, 255));
    img.SetPixelColor(0, 1, Quad(10, 1, 255));
    img.SetPixelColor(1, 1, Quad(10, 0, 254));
    ASSERT_TRUE(img.Resample(1, 1, 0));
    const RGBQUAD c = img.GetPixelColor(0, 0);
    EXPECT_EQ(c.rgbRed, 10);
    EXPECT_EQ(c.rgbGreen, 0);
    EXPECT_EQ(c.rgbBlue, 254);
}

TEST(Resample, PaletteHalfSizeTakesEveryOtherPixel)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(8, 6, 8, 3));
    img->SetGrayPalette();
    CDibImage before(*img);
    ASSERT_TRUE(img->Resample(4, 3, 0));
    for (LONG y = 0; y < 3; y++)
        for (LONG x = 0; x < 4; x++) EXPECT_EQ(img->GetPixelIndex(x, y), before.GetPixelIndex(2 * x, 2 * y));
}

// A 1-bit picture of fine detail, scaled other than by nearest neighbour,
// averages its two colours as the same picture in true colour does, instead
// of picking one of them at each pixel: grey in 8 bits when both colours are
// grey, true colour otherwise.
struct TwoColourCase {
    const char* name;
    bool (*black)(LONG x, LONG y);
    RGBQUAD colours[2];
};

TEST(Resample, OneBitFineDetailAveragesAsInTrueColour)
{
    const RGBQUAD blackWhite[2] = {Quad(0, 0, 0), Quad(255, 255, 255)};
    const TwoColourCase cases[] = {
        {"Checkerboard", [](LONG x, LONG y) { return ((x + y) & 1) == 0; }, {blackWhite[0], blackWhite[1]}},
        {"Columns", [](LONG x, LONG) { return (x & 1) == 0; }, {blackWhite[0], blackWhite[1]}},
        {"Rows", [](LONG, LONG y) { return (y & 1) == 0; }, {blackWhite[0], blackWhite[1]}},
        {"BlueAndYellowCheckerboard", [](LONG x, LONG y) { return ((x + y) & 1) == 0; },
         {Quad(0, 0, 255), Quad(255, 255, 0)}},
        // Grey first: the second colour decides.
        {"BlackAndMagentaCheckerboard", [](LONG x, LONG y) { return ((x + y) & 1) == 0; },
         {Quad(0, 0, 0), Quad(255, 0, 255)}},
    };
    const auto isGrey = [](const RGBQUAD& q) { return q.rgbRed == q.rgbGreen && q.rgbGreen == q.rgbBlue; };
    for (const TwoColourCase& c : cases) {
        CDibImage bits(16, 12, 1);
        RGBQUAD palette[2] = {c.colours[0], c.colours[1]};
        bits.SetPalette(palette, 2);
        for (LONG y = 0; y < 12; y++)
            for (LONG x = 0; x < 16; x++) bits.SetPixelIndex(x, y, c.black(x, y) ? 0 : 1);
        CDibImage wide(bits);
        ASSERT_TRUE(wide.IncreaseBpp(24));
        // Into another picture the source's escape value is not heeded.
        bits.SetEscape(1);
        const bool grey = isGrey(c.colours[0]) && isGrey(c.colours[1]);
        for (int mode : {0, 2, 3}) {
            for (LONG nw : {8, 5}) {
                SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(mode) + " width " + std::to_string(nw));
                CDibImage out, expected;
                ASSERT_TRUE(bits.ResampleTo(nw, 6, mode, out));
                ASSERT_TRUE(wide.ResampleTo(nw, 6, mode, expected));
                if (grey) {
                    ASSERT_TRUE(expected.GrayScale());
                }
                EXPECT_EQ(out.GetBpp(), grey ? 8u : 24u);
                EXPECT_EQ(dibtest::Difference(out, expected), "");
            }
        }
        // Halved by the area average: every pixel the truncated mean of two
        // pixels of each colour.
        CDibImage half;
        ASSERT_TRUE(bits.ResampleTo(8, 6, 0, half));
        for (LONG y = 0; y < 6; y++)
            for (LONG x = 0; x < 8; x++) {
                const RGBQUAD p = half.GetPixelColor(x, y);
                ASSERT_EQ(p.rgbRed, 127) << c.name << " at " << x << "," << y;
                ASSERT_EQ(p.rgbBlue, 127) << c.name << " at " << x << "," << y;
            }
        // Nearest neighbours keep the two colours.
        CDibImage nearest;
        ASSERT_TRUE(bits.ResampleTo(8, 6, 1, nearest));
        EXPECT_EQ(nearest.GetBpp(), 1u) << c.name;
    }
}

// The palette's alpha bytes come along into a 1-bit picture's scaled copy
// only where the view uses them: switched off, the picture stays opaque.
TEST(Resample, OneBitPaletteAlphaCountsOnlyWhereItIsSwitchedOn)
{
    CDibImage bits(16, 12, 1);
    RGBQUAD palette[2] = {Quad(0, 0, 200, 0), Quad(250, 240, 0, 255)};
    bits.SetPalette(palette, 2);
    for (LONG y = 0; y < 12; y++)
        for (LONG x = 0; x < 16; x++) bits.SetPixelIndex(x, y, BYTE(x < 8));
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        bits.AlphaPaletteEnable(on);
        CDibImage out;
        ASSERT_TRUE(bits.ResampleTo(8, 6, 0, out));
        ASSERT_EQ(out.AlphaIsValid(), on);
        // Left the second entry's, right the first's (whose colour, hidden
        // when the alpha is on, is no colour of the picture).
        if (on) {
            EXPECT_EQ(255, out.AlphaGet(0, 0));
            EXPECT_EQ(0, out.AlphaGet(7, 0));
        }
        EXPECT_EQ(250, out.GetPixelColor(0, 0).rgbRed);
        if (!on) {
            EXPECT_EQ(200, out.GetPixelColor(7, 0).rgbBlue);
        }
    }
}

TEST(Resample, DoublingInterpolatesAndRepeatsTheLastColumn)
{
    CDibImage img(2, 1, 24);
    img.SetPixelColor(0, 0, Quad(10, 0, 0));
    img.SetPixelColor(1, 0, Quad(21, 0, 0));
    CDibImage smooth, blocks;
    ASSERT_TRUE(img.Resample(4, 2, 0, &smooth));
    EXPECT_EQ(smooth.GetPixelColor(1, 0).rgbRed, 15);
    EXPECT_EQ(smooth.GetPixelColor(3, 0).rgbRed, 21);
    ASSERT_TRUE(img.Resample(4, 2, 1, &blocks));
    EXPECT_EQ(blocks.GetPixelColor(1, 1).rgbRed, 10);
    EXPECT_EQ(blocks.GetPixelColor(2, 0).rgbRed, 21);
}

TEST(Resample, ShrinkingOneWayOnlyIsBilinear)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(12, 5, 24, 4));
    const std::unique_ptr<CDibImage> expected = ReferenceBilinear(*img, 6, 5 * 2);
    ASSERT_TRUE(img->Resample(6, 10, 0));
    EXPECT_EQ(dibtest::Difference(*img, *expected), "");
}

TEST(Resample, NoAlphaPlaneGetsNone)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(5, 5, 24, 4));
    ASSERT_TRUE(img->Resample(3, 9, 2));
    EXPECT_FALSE(img->AlphaIsValid());
}

TEST(Resample, GreatShrinkDoesNotOverflowTheSums)
{
    // Each destination pixel sums its area of white pixels in thousandths:
    // from about 8,400 pixels on more than a signed 32-bit sum holds, from
    // about 16,800 on more than an unsigned one. Shrinks by whole numbers and
    // by fractions, one side long and the other short.
    const ResizeCase cases[] = {{2000, 2000, 10, 10}, {92, 92, 1, 1}, {3000, 3, 1, 1}, {185, 93, 2, 1}, {3, 3000, 1, 1}};
    for (const ResizeCase& c : cases) {
        CDibImage img(c.w, c.h, 24);
        img.Clear(255);
        ASSERT_TRUE(img.Resample(c.nw, c.nh, 0));
        for (LONG y = 0; y < c.nh; y++)
            for (LONG x = 0; x < c.nw; x++)
                ASSERT_EQ(img.GetPixelColor(x, y).rgbGreen, 255) << dibtest::Name(c.w, c.h, 24) << " at " << x << "," << y;
    }
}

// Scales of whole numbers whose last destination row no source row finishes
// (no resize of the picture's own gives them, as the scales are the sizes'
// ratio): the rows before it are plain blocks, the last one the rows left,
// divided by a whole block's area as the plain spread divides it.
TEST(Resample, AreaShrinkWithAnUnfinishedLastRow)
{
    CDibImage src(4, 3, 24), dst(2, 2, 24), self;
    const BYTE rows[3] = {10, 20, 200};
    for (LONG y = 0; y < 3; y++) memset(src.GetBits(y), rows[y], 12);
    dst.Clear(0);
    resample::Job job;
    job.src = &src;
    job.dst = &dst;
    job.xScale = job.yScale = 2.0f;
    job.self = &self;
    ASSERT_EQ(resample::AreaAverage(job), 2);
    for (LONG x = 0; x < 2; x++) {
        EXPECT_EQ(dst.GetPixelColor(x, 0).rgbBlue, 15) << x;
        EXPECT_EQ(dst.GetPixelColor(x, 1).rgbRed, 100) << x;
    }
}

TEST(Resample, EscapeDeliversDefinedPixels)
{
    for (int mode : {0, 1, 2}) {
        std::unique_ptr<CDibImage> img(dibtest::NewRandom(20, 20, 24, 5));
        img->SetEscape(1);
        ASSERT_TRUE(img->Resample(7, 9, mode));
        EXPECT_EQ(img->GetPixelColor(3, 3).rgbRed, 0) << mode;
    }
}

// Into another picture, the source only read: the same pixels as Resample,
// the source's progress and escape value neither written nor heeded, the
// target's escape value heeded.
TEST(Resample, ToAnotherPictureOnlyReadsTheSource)
{
    for (int mode : {0, 1, 2}) {
        std::unique_ptr<CDibImage> img(dibtest::NewRandom(20, 20, 24, 6, true));
        img->SetProgress(-7);
        img->SetEscape(1);
        const CDibImage& source = *img;
        CDibImage out, stopped;
        ASSERT_TRUE(source.ResampleTo(7, 9, mode, out));
        EXPECT_EQ(-7, img->GetProgress()) << mode;
        stopped.SetEscape(1);
        ASSERT_TRUE(source.ResampleTo(7, 9, mode, stopped));
        img->SetEscape(0);
        CDibImage expected;
        ASSERT_TRUE(img->Resample(7, 9, mode, &expected));
        EXPECT_EQ(dibtest::Difference(out, expected), "") << mode;
        ExpectNearestAlpha(*img, out);
        EXPECT_EQ(stopped.GetPixelColor(3, 3).rgbRed, 0) << mode;
        EXPECT_NE(dibtest::Difference(stopped, expected), "") << mode;
    }
}

class SplineProbe : public CDibImage {
public:
    float Weight(float x) { return b3spline(x); }
};

TEST(Resample, SplineWeights)
{
    SplineProbe p;
    EXPECT_NEAR(p.Weight(0), 2.0f / 3.0f, 1e-6);
    EXPECT_NEAR(p.Weight(1), 1.0f / 6.0f, 1e-6);
    EXPECT_NEAR(p.Weight(-1), 1.0f / 6.0f, 1e-6);
    EXPECT_EQ(p.Weight(2), 0.0f);
    EXPECT_EQ(p.Weight(-2.5f), 0.0f);
    for (float b : {0.0f, 0.25f, 0.5f, 0.9f})
        EXPECT_NEAR(p.Weight(b + 1) + p.Weight(b) + p.Weight(b - 1) + p.Weight(b - 2), 1.0f, 1e-5) << b;
    EXPECT_EQ(p.Weight(0.3f), Spline(0.3f));
}

}  // namespace

// A flat picture stays flat through the float methods, shrunk or enlarged:
// sums of weights that add up to one fell a hair short of the level, and
// the truncation took a whole level off (a Gaussian blur of a large flat
// picture, reduced and enlarged, came back a level darker). True colour
// goes through the vector rows, a grey palette through the pixel-by-pixel
// mix, where a level one short is an entry of its own.
TEST(Resample, AFlatPictureStaysFlat)
{
    const struct {
        DWORD w, h, bpp;
        LONG nw, nh;
        int mode;
    } cases[] = {{2000, 1500, 24, 1024, 768, 2}, {1024, 768, 24, 2000, 1500, 2}, {1024, 682, 24, 6000, 4000, 0},
                 {6000, 4000, 24, 1024, 682, 2}, {13, 11, 24, 61, 53, 0},        {61, 53, 24, 13, 11, 2},
                 {200, 150, 8, 103, 77, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(dibtest::Name(c.w, c.h, c.bpp) + " to " + std::to_string(c.nw) + "x" + std::to_string(c.nh) +
                     " mode " + std::to_string(c.mode));
        const auto filled = [&](DWORD w, DWORD h) {
            auto img = std::make_unique<CDibImage>(w, h, c.bpp);
            if (c.bpp == 8) img->SetGrayPalette();
            const RGBQUAD colour = c.bpp == 24 ? Quad(77, 154, 231) : Quad(154, 154, 154);
            for (LONG y = 0; y < LONG(h); y++)
                for (LONG x = 0; x < LONG(w); x++) img->SetPixelColor(x, y, colour);
            return img;
        };
        CDibImage out;
        ASSERT_TRUE(filled(c.w, c.h)->Resample(c.nw, c.nh, c.mode, &out));
        EXPECT_EQ(dibtest::Difference(out, *filled(DWORD(c.nw), DWORD(c.nh))), "");
    }
}
