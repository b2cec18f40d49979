// Histogram and the five automatic-level operations: each compared with a
// plain reference on random pictures, known mappings, and the cases where
// they refuse and leave the picture alone.
#include "DibImage.h"
#include "FilterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

using filtertest::Bgr;

namespace {

// The weights add up to 1024, so the shift by 10 divides by their sum and a grey (v, v, v) gives
// exactly v. The tests with named levels count on that.
int GreyOf(RGBQUAD c) { return (c.rgbRed * 306 + c.rgbGreen * 601 + c.rgbBlue * 117) >> 10; }

// Counts pixels even in an indexed picture, so a palette entry that no pixel uses adds nothing
// here, unlike in RefRange.
void RefCounts(const CDibImage& img, int64_t h[256])
{
    std::fill(h, h + 256, 0);
    for (LONG y = 0; y < LONG(img.GetHeight()); y++)
        for (LONG x = 0; x < LONG(img.GetWidth()); x++) h[GreyOf(img.GetPixelColor(x, y))]++;
}

// Y of each palette entry or pixel through table.
void RefMapY(CDibImage& img, const std::function<int(int)>& table)
{
    // RGBtoYUV hands back Y in rgbRed; only Y is replaced, and the other two channels go back
    // unchanged. The cast to BYTE would wrap, so a table has to return 0 to 255.
    const auto map = [&](RGBQUAD c) {
        RGBQUAD yuv = CDibImage::RGBtoYUV(c);
        yuv.rgbRed = BYTE(table(yuv.rgbRed));
        return CDibImage::YUVtoRGB(yuv);
    };
    if (img.IsIndexed()) {
        // Each entry is mapped once, however many pixels share it, and the pixel indices stay as
        // they are.
        for (DWORD i = 0; i < img.GetNumColors(); i++) img.SetPaletteColor(BYTE(i), map(img.GetPaletteColor(BYTE(i))));
        return;
    }
    for (LONG y = 0; y < LONG(img.GetHeight()); y++)
        for (LONG x = 0; x < LONG(img.GetWidth()); x++) img.SetPixelColor(x, y, map(img.GetPixelColor(x, y)));
}

// Darkest and brightest grey: of the palette entries, or of the pixels.
void RefRange(const CDibImage& img, double& mn, double& mx)
{
    // The limits start at the wrong ends so that the first colour seen sets both.
    mn = 255.0;
    mx = 0.0;
    const auto see = [&](RGBQUAD c) {
        mn = std::min<double>(mn, GreyOf(c));
        mx = std::max<double>(mx, GreyOf(c));
    };
    if (img.IsIndexed()) {
        // Entries that no pixel uses are seen too and can widen the range.
        for (DWORD i = 0; i < img.GetNumColors(); i++) see(img.GetPaletteColor(BYTE(i)));
        return;
    }
    for (LONG y = 0; y < LONG(img.GetHeight()); y++)
        for (LONG x = 0; x < LONG(img.GetWidth()); x++) see(img.GetPixelColor(x, y));
}

bool RefStretch(CDibImage& img)
{
    double mn, mx;
    RefRange(img, mn, mx);
    // With a single grey level the divisor below would be zero, so the picture is refused before
    // anything is changed.
    if (mx == mn) return false;
    const float k = float(255 / (mx - mn));
    RefMapY(img, [&](int y) { return filtertest::Limit(float(y - mn) * k); });
    return true;
}

bool RefEqualize(CDibImage& img)
{
    int64_t h[256], map[256];
    RefCounts(img, h);
    int64_t s = 0;
    // map[i] becomes the number of pixels at level i or darker, so it never falls as i rises.
    for (int i = 0; i < 256; i++) map[i] = s += h[i];
    const int64_t low = map[0], high = map[255];
    // low counts the black pixels and high counts all of them. They are equal when every pixel is
    // black, and the division below would then be by zero.
    if (low == high) return false;
    RefMapY(img, [&](int y) { return int((map[y] - low) * 255.0 / double(high - low)); });
    return true;
}

bool RefNormalize(CDibImage& img)
{
    int64_t h[256];
    RefCounts(img, h);
    int lo = 0, hi = 255;
    // Sets lo and hi to the first levels, from the dark and the bright end, at which the running
    // count exceeds t. The comparison is strict, so t = 0 finds the darkest and brightest levels
    // in use.
    const auto find = [&](int64_t t) {
        int64_t s = 0;
        for (lo = 0; lo < 255; lo++) {
            s += h[lo];
            if (s > t) break;
        }
        s = 0;
        for (hi = 255; hi > 0; hi--) {
            s += h[hi];
            if (s > t) break;
        }
    };
    // Up to one percent of the pixels at each end may fall outside the range. The division rounds
    // down, so under 100 pixels the threshold is 0.
    find(int64_t(img.GetWidth()) * img.GetHeight() / 100);
    // Ignoring the outliers can leave one level although the picture has more, so the search is
    // repeated with none ignored.
    if (lo == hi) find(0);
    if (lo == hi) return false;
    // The range lo to hi spreads over 0 to 254, and 255 is left for levels above hi. With lo 30
    // and hi 200, level 40 gives 254 * 10 / 170 = 14.
    RefMapY(img, [&](int i) { return i < lo ? 0 : i > hi ? 255 : int(254u * unsigned(i - lo) / unsigned(hi - lo)); });
    return true;
}

void RefBrighten(CDibImage& img, double scale, const std::function<double(double)>& curve)
{
    double mn, mx;
    RefRange(img, mn, mx);
    // Raising the maximum to at least 1 keeps the logarithm above zero for an all-black picture.
    const double k = scale / std::log(1 + std::max(1.0, mx));
    RefMapY(img, [&](int y) { return filtertest::Limit(curve(y) * k); });
}

// Pairs an operation of the library with its reference. Both change the picture in place and
// return false when they refuse it.
struct LevelCase {
    const char* name;
    std::function<bool(CDibImage&)> fast;
    std::function<bool(CDibImage&)> ref;
};

const LevelCase kLevels[] = {
    {"Stretch", [](CDibImage& i) { return i.HistogramStretch(); }, RefStretch},
    {"Equalize", [](CDibImage& i) { return i.HistogramEqualize(); }, RefEqualize},
    {"Normalize", [](CDibImage& i) { return i.HistogramNormalize(); }, RefNormalize},
    {"Log", [](CDibImage& i) { return i.HistogramLog(); },
     [](CDibImage& i) { RefBrighten(i, 255, [](double y) { return std::log(1 + y); }); return true; }},
    {"Root", [](CDibImage& i) { return i.HistogramRoot(); },
     [](CDibImage& i) { RefBrighten(i, 128, [](double y) { return std::sqrt(y); }); return true; }},
};

TEST(HistogramLevels, MatchPlainReferenceOnRandomPictures)
{
    for (const LevelCase& c : kLevels) {
        for (const filtertest::Picture& p : filtertest::Pictures()) {
            SCOPED_TRACE(std::string(c.name) + " " + filtertest::Name(p));
            // Two separate pictures are made from the same description, since both sides overwrite
            // their input.
            std::unique_ptr<CDibImage> fast = filtertest::Make(p), ref = filtertest::Make(p);
            const bool expected = c.ref(*ref);
            // The return values must agree as well, so a picture refused by only one side fails
            // even if the pixels happen to match.
            EXPECT_EQ(c.fast(*fast), expected);
            EXPECT_TRUE(filtertest::Same(*ref, *fast));
        }
    }
}

// A grey picture with the given levels, one pixel each, in a row.
CDibImage Greys(std::initializer_list<int> levels)
{
    CDibImage img(DWORD(levels.size()), 1, 24);
    LONG x = 0;
    for (int v : levels) img.SetPixelColor(x++, 0, Bgr(v, v, v));
    return img;
}

int RedAt(const CDibImage& img, LONG x) { return img.GetPixelColor(x, 0).rgbRed; }

TEST(HistogramLevels, KnownMappings)
{
    CDibImage stretch = Greys({50, 100, 150});
    ASSERT_TRUE(stretch.HistogramStretch());
    EXPECT_EQ(RedAt(stretch, 0), 0);
    // The factor is 255 / (150 - 50) = 2.55, so 100 becomes 127.5, which is cut to 127.
    EXPECT_EQ(RedAt(stretch, 1), 127);
    EXPECT_EQ(RedAt(stretch, 2), 255);

    CDibImage equal = Greys({10, 10, 20, 20});
    ASSERT_TRUE(equal.HistogramEqualize());
    // Two of four pixels are at level 10 or darker and none is black, so the result is 2 * 255 / 4
    // = 127.5, cut to 127.
    EXPECT_EQ(RedAt(equal, 0), 127);
    EXPECT_EQ(RedAt(equal, 3), 255);

    CDibImage uniform = Greys({90, 90, 90});
    ASSERT_TRUE(uniform.HistogramEqualize());
    // One level that isn't black is accepted: low is 0 and high is 3, so every pixel goes to 255.
    EXPECT_EQ(RedAt(uniform, 1), 255);

    CDibImage norm = Greys({30, 40, 200});
    ASSERT_TRUE(norm.HistogramNormalize());
    EXPECT_EQ(RedAt(norm, 0), 0);
    // The brightest level kept is hi itself, which maps to 254 and not 255.
    EXPECT_EQ(RedAt(norm, 2), 254);

    CDibImage log = Greys({255, 0, 15});
    ASSERT_TRUE(log.HistogramLog());
    EXPECT_EQ(RedAt(log, 1), 0);
    // log(16) is half of log(256), so 15 lands on 127.5 and is cut to 127. The pixel of 255 is
    // there to set the maximum.
    EXPECT_EQ(RedAt(log, 2), 127);

    CDibImage root = Greys({255, 16, 123});
    ASSERT_TRUE(root.HistogramRoot());
    // The factor is 128 / log(256), about 23.08, and sqrt(16) = 4 gives 92.3.
    EXPECT_EQ(RedAt(root, 1), 92);
    // sqrt(123) times the same factor is just over 256, so this level checks that the result is
    // held at 255 and doesn't wrap.
    EXPECT_EQ(RedAt(root, 2), 255);
}

TEST(HistogramLevels, RefusalsLeaveThePictureUnchanged)
{
    const std::pair<const char*, CDibImage> cases[] = {
        {"flat stretch", Greys({70, 70})},
        {"black equalize", Greys({0, 0, 0})},
        {"one level normalize", Greys({70, 70, 70})},
    };
    const std::function<bool(CDibImage&)> ops[] = {
        [](CDibImage& i) { return i.HistogramStretch(); },
        [](CDibImage& i) { return i.HistogramEqualize(); },
        [](CDibImage& i) { return i.HistogramNormalize(); },
    };
    // cases and ops are matched by position, so a new case needs its operation at the same index.
    for (int i = 0; i < 3; i++) {
        CDibImage img(cases[i].second);
        EXPECT_FALSE(ops[i](img)) << cases[i].first;
        EXPECT_TRUE(filtertest::Same(cases[i].second, img)) << cases[i].first;
    }
    // A picture without pixels is refused even by the logarithm and root, whose references above
    // always return true.
    CDibImage empty;
    EXPECT_FALSE(empty.HistogramStretch());
    EXPECT_FALSE(empty.HistogramEqualize());
    EXPECT_FALSE(empty.HistogramNormalize());
    EXPECT_FALSE(empty.HistogramLog());
    EXPECT_FALSE(empty.HistogramRoot());
    LONG t[256];
    EXPECT_EQ(empty.Histogram(t), 0);
}

TEST(HistogramLevels, EscapeBeforeStartChangesNothing)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(9, 7, 24, 5));
    const CDibImage before(*img);
    // The escape flag is set before the call, so the operation has to notice it and give up before
    // it writes a pixel.
    img->SetEscape(1);
    EXPECT_FALSE(img->HistogramEqualize());
    EXPECT_TRUE(filtertest::Same(before, *img));
}

// ---------------------------------------------------------------- Histogram

TEST(HistogramCount, MatchesReferenceInEverySpace)
{
    for (LONG space = 0; space <= 4; space++) {
        for (const filtertest::Picture& p : filtertest::Pictures()) {
            SCOPED_TRACE(std::to_string(space) + " " + filtertest::Name(p));
            std::unique_ptr<CDibImage> img = filtertest::Make(p);
            LONG r[256], g[256], b[256], k[256];
            const LONG most = img->Histogram(r, g, b, k, space);
            LONG er[256] = {0}, eg[256] = {0}, eb[256] = {0}, ek[256] = {0};
            // Only the pixels that WalkSelection visits are expected in the tables.
            filtertest::WalkSelection(*img, [&](LONG x, LONG y) {
                RGBQUAD c = img->GetPixelColor(x, y);
                // The pixel's channels are taken as values of the given space and turned into RGB
                // before counting; space 0 counts them as they stand.
                switch (space) {
                case 1: c = CDibImage::HSLtoRGB(c); break;
                case 2: c = CDibImage::YUVtoRGB(c); break;
                case 3: c = CDibImage::YIQtoRGB(c); break;
                case 4: c = CDibImage::XYZtoRGB(c); break;
                default: break;
                }
                er[c.rgbRed]++;
                eg[c.rgbGreen]++;
                eb[c.rgbBlue]++;
                ek[GreyOf(c)]++;
            });
            LONG emost = 0;
            for (int i = 0; i < 256; i++) {
                EXPECT_EQ(r[i], er[i]) << i;
                EXPECT_EQ(g[i], eg[i]) << i;
                EXPECT_EQ(b[i], eb[i]) << i;
                EXPECT_EQ(k[i], ek[i]) << i;
                // The return value is the largest count found in any of the four tables, not the
                // number of pixels.
                emost = std::max({emost, er[i], eg[i], eb[i], ek[i]});
            }
            EXPECT_EQ(most, emost);
        }
    }
}

TEST(HistogramCount, BlackAndWhite)
{
    CDibImage img = Greys({0, 255});
    LONG r[256], g[256], b[256], k[256];
    EXPECT_EQ(img.Histogram(r, g, b, k), 1);
    for (LONG* t : {r, g, b, k}) {
        EXPECT_EQ(t[0], 1);
        EXPECT_EQ(t[255], 1);
        EXPECT_EQ(t[128], 0);
    }
    // Each table may be left out. With none asked for there is no largest count, and the result is
    // 0.
    EXPECT_EQ(img.Histogram(NULL, NULL, NULL, NULL), 0);
    LONG only[256];
    EXPECT_EQ(img.Histogram(NULL, NULL, NULL, only), 1);
}

}  // namespace
