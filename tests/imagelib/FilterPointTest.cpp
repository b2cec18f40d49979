// Point and colour filters: each compared with a plain per-pixel reference on
// random pictures of every depth with and without a selection, plus the
// values the operations are known by and their refusals.
#include "DibImage.h"
#include "FilterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using dibtest::Quad;
using filtertest::Bgr;
using filtertest::Limit;

namespace {

// Each channel through f; the palette for palette pictures (fourth byte
// kept), else the selected pixels.
void RefChannels(CDibImage& img, const std::function<int(int, int)>& f)
{
    // Channels are numbered 0 for blue, 1 for green and 2 for red; RefShift orders its offsets by
    // these numbers.
    const auto map = [&](RGBQUAD c) { return Bgr(f(2, c.rgbRed), f(1, c.rgbGreen), f(0, c.rgbBlue)); };
    // Changing the palette recolours all pixels that use an entry, so a selection has no effect on
    // palette pictures.
    if (img.IsIndexed()) {
        for (DWORD i = 0; i < img.GetNumColors(); i++) {
            const RGBQUAD c = img.GetPaletteColor(BYTE(i));
            RGBQUAD o = map(c);
            o.rgbReserved = c.rgbReserved;
            img.SetPaletteColor(BYTE(i), o);
        }
        return;
    }
    filtertest::WalkSelection(img, [&](LONG x, LONG y) { img.SetPixelColor(x, y, map(img.GetPixelColor(x, y))); });
}

// Contrast scales the distance from level 128 and brightness moves the result. Brightness -35 and
// contrast 60 give offset 93 and factor 1.6, so level 200 becomes 93 + 1.6 * 72 = 208.2 before
// Limit.
void RefLight(CDibImage& img, LONG brightness, LONG contrast)
{
    const float offset = float(brightness + 128);
    const float factor = float(contrast + 100) * 0.01f;
    const auto f = [&](int, int c) { return Limit(offset + factor * float(c - 128)); };
    if (img.IsIndexed() || img.SelectionIsValid()) {
        RefChannels(img, f);
        return;
    }
    // True colour without a selection is treated as one run of bytes, including the padding at the
    // end of each row. The formula is the same for all channels, so the channel number passed here
    // does not matter.
    BYTE* p = img.GetBits(0);
    for (size_t i = 0; i < size_t(img.GetEffWidth()) * img.GetHeight(); i++) p[i] = BYTE(f(0, p[i]));
}

void RefGamma(CDibImage& img, float gamma)
{
    const double e = 1 / double(gamma);
    // Chosen so that 255 maps to itself: 255^e divided by dMax is 255 for any gamma.
    const double dMax = std::pow(255.0, e) * 0.00392156862745098;
    RefChannels(img, [&](int, int c) { return Limit(std::pow(double(c), e) / dMax); });
}

void RefShift(CDibImage& img, LONG r, LONG g, LONG b)
{
    const LONG off[3] = {b, g, r};
    // Adding in double precision keeps offsets at the ends of the LONG range from overflowing
    // before Limit cuts the result.
    RefChannels(img, [&](int ch, int c) { return Limit(double(c) + off[ch]); });
}

// RGBtoHSL returns its parts in a colour structure: hue in the red byte, saturation in the green
// one and lightness in the blue one. Only the first two are replaced, so the lightness of the
// pixel is kept.
RGBQUAD Tint(RGBQUAD c, BYTE hue, BYTE sat)
{
    RGBQUAD hsl = CDibImage::RGBtoHSL(c);
    hsl.rgbRed = hue;
    hsl.rgbGreen = sat;
    return CDibImage::HSLtoRGB(hsl);
}

void RefColorize(CDibImage& img, BYTE hue, BYTE sat)
{
    // The whole palette is tinted whatever the selection. Unlike RefChannels, the fourth byte is
    // not put back.
    if (img.IsIndexed()) {
        for (DWORD i = 0; i < img.GetNumColors(); i++)
            img.SetPaletteColor(BYTE(i), Tint(img.GetPaletteColor(BYTE(i)), hue, sat));
        return;
    }
    filtertest::WalkSelection(img, [&](LONG x, LONG y) { img.SetPixelColor(x, y, Tint(img.GetPixelColor(x, y), hue, sat)); });
}

void RefNoise(CDibImage& img, LONG level)
{
    filtertest::WalkSelection(img, [&](LONG x, LONG y) {
        RGBQUAD c = img.GetPixelColor(x, y);
        // Each channel takes its own draw, in the order red, green, blue. The order matters
        // because the library's result is compared number by number after the same srand.
        BYTE* ch[3] = {&c.rgbRed, &c.rgbGreen, &c.rgbBlue};
        // The offset is cut towards zero and lies within half the level: 50 gives -25 ... 25.
        for (BYTE* v : ch) *v = BYTE(Limit(*v + std::trunc((filtertest::Rand15() / 32767.0 - 0.5) * level)));
        img.SetPixelColor(x, y, c);
    });
}

void RefRedEyes(CDibImage& img)
{
    filtertest::WalkSelection(img, [&](LONG x, LONG y) {
        const RGBQUAD c = img.GetPixelColor(x, y);
        // One channel at 100 or more is enough to replace the pixel.
        if (c.rgbRed >= 100 || c.rgbGreen >= 100 || c.rgbBlue >= 100) img.SetPixelColor(x, y, Bgr(10, 10, 10));
    });
}

struct PointCase {
    const char* name;
    std::function<bool(CDibImage&)> fast;
    std::function<void(CDibImage&)> ref;
};

// Each row must give the same arguments to both sides. RedEyes returns nothing, so its wrapper
// supplies the true that the test expects.
const PointCase kPointCases[] = {
    {"Light20_0", [](CDibImage& i) { return i.Light(20, 0); }, [](CDibImage& i) { RefLight(i, 20, 0); }},
    {"LightMinus35_60", [](CDibImage& i) { return i.Light(-35, 60); }, [](CDibImage& i) { RefLight(i, -35, 60); }},
    {"Light0_Minus70", [](CDibImage& i) { return i.Light(0, -70); }, [](CDibImage& i) { RefLight(i, 0, -70); }},
    {"Gamma0_6", [](CDibImage& i) { return i.Gamma(0.6f); }, [](CDibImage& i) { RefGamma(i, 0.6f); }},
    {"Gamma2_2", [](CDibImage& i) { return i.Gamma(2.2f); }, [](CDibImage& i) { RefGamma(i, 2.2f); }},
    {"ShiftRGB", [](CDibImage& i) { return i.ShiftRGB(40, -90, 7); }, [](CDibImage& i) { RefShift(i, 40, -90, 7); }},
    {"Colorize21_64", [](CDibImage& i) { return i.Colorize(21, 64); }, [](CDibImage& i) { RefColorize(i, 21, 64); }},
    {"Colorize200_255", [](CDibImage& i) { return i.Colorize(200, 255); }, [](CDibImage& i) { RefColorize(i, 200, 255); }},
    {"Noise50", [](CDibImage& i) { return i.Noise(50); }, [](CDibImage& i) { RefNoise(i, 50); }},
    {"Noise300", [](CDibImage& i) { return i.Noise(300); }, [](CDibImage& i) { RefNoise(i, 300); }},
    {"RedEyes", [](CDibImage& i) { i.RedEyes(); return true; }, [](CDibImage& i) { RefRedEyes(i); }},
};

TEST(FilterPoint, MatchesPlainReferenceOnRandomPictures)
{
    for (const PointCase& c : kPointCases) {
        for (const filtertest::Picture& p : filtertest::Pictures()) {
            SCOPED_TRACE(std::string(c.name) + " " + filtertest::Name(p));
            std::unique_ptr<CDibImage> fast = filtertest::Make(p), ref = filtertest::Make(p);
            srand(p.seed);
            EXPECT_TRUE(c.fast(*fast));
            srand(p.seed);
            c.ref(*ref);
            EXPECT_TRUE(filtertest::Same(*ref, *fast));
        }
    }
}

// Progress is 100 x y / the upper end of the walked rows at the start of each
// row; ShiftRGB and Colorize report none.
TEST(FilterPoint, ProgressReachesTheLastWalkedRow)
{
    const std::pair<const char*, std::function<void(CDibImage&)>> calls[] = {
        {"Light", [](CDibImage& i) { i.Light(5, 5); }},
        {"Gamma", [](CDibImage& i) { i.Gamma(1.5f); }},
        {"Noise", [](CDibImage& i) { i.Noise(5); }},
        {"RedEyes", [](CDibImage& i) { i.RedEyes(); }},
        {"ShiftRGB", [](CDibImage& i) { i.ShiftRGB(1, 1, 1); }},
        {"Colorize", [](CDibImage& i) { i.Colorize(1, 1); }},
    };
    // The last walked row is 6 and the upper end is 7, so the final report is 100 * 6 / 7 = 85 in
    // whole numbers.
    const LONG expected[] = {85, 85, 85, 85, 0, 0};
    for (size_t n = 0; n < 6; n++) {
        CDibImage img(5, 10, 24);
        img.Clear(120);
        RECT r = {0, 7, 5, 2};   // rows 2 ... 6
        img.SelectionAddRect(r);
        calls[n].second(img);
        EXPECT_EQ(img.GetProgress(), expected[n]) << calls[n].first;
    }
}

TEST(FilterPoint, LightKnownValues)
{
    struct Row { LONG b, c; BYTE in, out; };
    // Contrast -100 makes the factor 0, so every level ends at 128. The other rows show both
    // limits: 200 + 127 stops at 255 and 100 - 200 stops at 0.
    const Row rows[] = {{0, 0, 77, 77}, {127, 0, 100, 227}, {127, 0, 200, 255}, {0, -100, 3, 128}, {0, -100, 250, 128},
                        {-200, 0, 100, 0}};
    for (const Row& r : rows) {
        CDibImage img(3, 2, 24);
        img.Clear(r.in);
        ASSERT_TRUE(img.Light(r.b, r.c));
        EXPECT_EQ(img.GetPixelColor(2, 1).rgbGreen, r.out) << r.b << "," << r.c << " of " << int(r.in);
    }
}

TEST(FilterPoint, LightWithoutSelectionRewritesPaddingWithSelectionOnlySelected)
{
    CDibImage img(3, 2, 24);   // rows of 9 bytes padded to 12
    img.Clear(100);
    ASSERT_TRUE(img.Light(20, 0));
    // A row has 9 bytes of pixels, so byte 10 is padding; it turns from 100 into 120 along with
    // the pixels.
    EXPECT_EQ(img.GetBits(0)[10], 120);

    CDibImage sel(4, 4, 24);
    sel.Clear(100);
    // The members are left, top, right and bottom, and right and top are exclusive: columns 1 and
    // 2 in rows 1 and 2 are selected.
    RECT r = {1, 3, 3, 1};
    sel.SelectionAddRect(r);
    ASSERT_TRUE(sel.Light(20, 0));
    EXPECT_EQ(sel.GetPixelColor(1, 1).rgbRed, 120);
    EXPECT_EQ(sel.GetPixelColor(0, 0).rgbRed, 100);
    EXPECT_EQ(sel.GetPixelColor(3, 3).rgbRed, 100);
}

TEST(FilterPoint, GammaKnownValues)
{
    CDibImage img(2, 1, 24);
    img.SetPixelColor(0, 0, Bgr(64, 200, 255));
    img.SetPixelColor(1, 0, Bgr(0, 1, 128));
    CDibImage same(img);
    ASSERT_TRUE(same.Gamma(1.0f));
    EXPECT_TRUE(filtertest::Same(img, same));
    ASSERT_TRUE(img.Gamma(2.0f));
    // 64 with exponent 0.5 is 8, and dMax is about 0.0626, which gives 127.7; the fraction is
    // dropped, not rounded.
    EXPECT_EQ(img.GetPixelColor(0, 0).rgbRed, 127);
    EXPECT_EQ(img.GetPixelColor(0, 0).rgbBlue, 255);
}

TEST(FilterPoint, ShiftRGBLimitsEachChannel)
{
    CDibImage img(2, 2, 24);
    img.Clear(100);
    ASSERT_TRUE(img.ShiftRGB(300, -300, 0));
    const RGBQUAD c = img.GetPixelColor(1, 1);
    EXPECT_EQ(c.rgbRed, 255);
    EXPECT_EQ(c.rgbGreen, 0);
    EXPECT_EQ(c.rgbBlue, 100);
    // Offsets at the ends of the range do not overflow.
    ASSERT_TRUE(img.ShiftRGB(0x7FFFFFFF, 0, -0x7FFFFFFF - 1));
    EXPECT_EQ(img.GetPixelColor(0, 0).rgbRed, 255);
    EXPECT_EQ(img.GetPixelColor(0, 0).rgbBlue, 0);
}

TEST(FilterPoint, ColorizeGreyWithoutSaturationKeepsLightness)
{
    CDibImage img(1, 1, 24);
    img.SetPixelColor(0, 0, Bgr(90, 90, 90));
    // With saturation 0 the hue of 40 has no effect and the result must stay grey. One level of
    // difference is allowed below for the trip through HSL bytes.
    ASSERT_TRUE(img.Colorize(40, 0));
    const RGBQUAD c = img.GetPixelColor(0, 0);
    EXPECT_EQ(c.rgbRed, c.rgbGreen);
    EXPECT_EQ(c.rgbGreen, c.rgbBlue);
    EXPECT_NEAR(c.rgbRed, 90, 1);
}

TEST(FilterPoint, ColorizePaletteEntriesLoseTheirFourthByte)
{
    CDibImage img(2, 2, 8);
    img.SetPaletteColor(5, 200, 10, 10, 77);
    ASSERT_TRUE(img.Colorize(85, 255));
    const RGBQUAD c = img.GetPaletteColor(5);
    EXPECT_EQ(c.rgbReserved, 0);
    EXPECT_GT(c.rgbGreen, c.rgbRed);   // hue 85 is green
}

TEST(FilterPoint, HuePalette)
{
    // Without a palette the call has nothing to write, and the pixels stay.
    CDibImage rgb(2, 2, 24);
    rgb.Clear(33);
    rgb.HuePalette(1.0f);
    EXPECT_EQ(rgb.GetPixelColor(0, 0).rgbRed, 33);

    CDibImage two(2, 2, 1);
    two.HuePalette(0.5f);
    // The initialiser runs blue, green, red, reserved, so 120 is the lightness, 240 the saturation
    // and the third value the hue.
    const RGBQUAD h0 = {120, 240, 0, 0}, h127 = {120, 240, 127, 0};
    const RGBQUAD e0 = CDibImage::HSLtoRGB(h0), e1 = CDibImage::HSLtoRGB(h127);
    EXPECT_EQ(CDibImage::RGBQUADtoRGB(two.GetPaletteColor(0)), CDibImage::RGBQUADtoRGB(e0));
    EXPECT_EQ(CDibImage::RGBQUADtoRGB(two.GetPaletteColor(1)), CDibImage::RGBQUADtoRGB(e1));
    // If both hues gave the same colour, the two comparisons above could not tell a wrong hue from
    // a right one.
    EXPECT_NE(CDibImage::RGBQUADtoRGB(e0), CDibImage::RGBQUADtoRGB(e1));

    // Hue bytes wrap: step 1 x 300 x 1 at entry 300 of no palette, so take
    // an 8-bit palette and a correction that passes 255.
    CDibImage pal(2, 2, 8);
    pal.HuePalette(2.0f);
    // Entry 200 with correction 2 gives 400, which wraps to hue 144 in a byte.
    const RGBQUAD wrapped = {120, 240, BYTE(200 * 2 - 256), 0};
    EXPECT_EQ(CDibImage::RGBQUADtoRGB(pal.GetPaletteColor(200)), CDibImage::RGBQUADtoRGB(CDibImage::HSLtoRGB(wrapped)));
}

TEST(FilterPoint, RedEyesThreshold)
{
    CDibImage img(2, 1, 24);
    img.SetPixelColor(0, 0, Bgr(99, 99, 99));
    img.SetPixelColor(1, 0, Bgr(100, 0, 0));
    img.RedEyes();
    EXPECT_EQ(CDibImage::RGBQUADtoRGB(img.GetPixelColor(0, 0)), RGB(99, 99, 99));
    EXPECT_EQ(CDibImage::RGBQUADtoRGB(img.GetPixelColor(1, 0)), RGB(10, 10, 10));
}

TEST(FilterPoint, NoiseZeroLevelChangesNothingAndLevelMovesPixels)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(9, 7, 24, 3));
    CDibImage before(*img);
    ASSERT_TRUE(img->Noise(0));
    EXPECT_TRUE(filtertest::Same(before, *img));
    ASSERT_TRUE(img->Noise(100));
    EXPECT_FALSE(filtertest::Same(before, *img));
}

TEST(FilterPoint, MeanOfUniformGreyAndOfEmptyBox)
{
    CDibImage img(5, 3, 24);
    img.Clear(128);
    EXPECT_FLOAT_EQ(img.Mean(), 128.0f);
    // The selection exists but selects nothing, so its box has no area and the mean must be 0 and
    // not a division by zero.
    img.SelectionCreate();   // empty box
    EXPECT_EQ(img.Mean(), 0.0f);
    CDibImage empty;
    EXPECT_EQ(empty.Mean(), 0.0f);
}

TEST(FilterPoint, MeanMatchesGreyCopy)
{
    for (const filtertest::Picture& p : filtertest::Pictures()) {
        SCOPED_TRACE(filtertest::Name(p));
        std::unique_ptr<CDibImage> img = filtertest::Make(p);
        CDibImage grey(*img);
        ASSERT_TRUE(grey.GrayScale());
        LONG left = 0, bottom = 0, right = LONG(p.w), top = LONG(p.h);
        if (img->SelectionIsValid()) {
            RECT r;
            img->SelectionGetBox(r);
            // With a selection the mean covers its whole bounding box, including pixels inside the
            // box that are not selected.
            left = r.left, bottom = r.bottom, right = r.right, top = r.top;
        }
        long double sum = 0;
        for (LONG y = bottom; y < top; y++)
            for (LONG x = left; x < right; x++) sum += grey.GetPixelIndex(x, y);
        // The comparison below is exact, so the order counts: divide by the width, then by the
        // height, in double precision, and round to float once at the end.
        const float expected = (right - left <= 0 || top - bottom <= 0) ? 0.0f
                                                                         : float(double(sum) / (right - left) / (top - bottom));
        EXPECT_EQ(img->Mean(), expected);
    }
}

// Bad input: the operation answers false and the picture stays as it was.
TEST(FilterPoint, RefusalsLeaveThePictureUnchanged)
{
    // The exponent is the reciprocal of gamma, so zero, negative, infinite and undefined values
    // are refused. NAN needs attention because gamma <= 0 is false for it.
    const std::function<bool(CDibImage&)> calls[] = {
        [](CDibImage& i) { return i.Gamma(0.0f); },
        [](CDibImage& i) { return i.Gamma(-1.5f); },
        [](CDibImage& i) { return i.Gamma(NAN); },
        [](CDibImage& i) { return i.Gamma(INFINITY); },
    };
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(7, 5, 24, 11));
    const CDibImage before(*img);
    for (const auto& call : calls) {
        EXPECT_FALSE(call(*img));
        EXPECT_TRUE(filtertest::Same(before, *img));
    }
    CDibImage empty;
    EXPECT_FALSE(empty.Light(1, 1));
    EXPECT_FALSE(empty.Gamma(1));
    EXPECT_FALSE(empty.ShiftRGB(1, 1, 1));
    EXPECT_FALSE(empty.Colorize(1, 1));
    EXPECT_FALSE(empty.Noise(1));
    // These two return nothing; all that can be checked is that they cope with an empty picture
    // and leave it invalid.
    empty.RedEyes();
    empty.HuePalette(1);
    EXPECT_FALSE(empty.IsValid());
}

// ---------------------------------------------------------------- Mix

RGBQUAD RefMixColor(int op, RGBQUAD c1, RGBQUAD c2, RGBQUAD bg)
{
    // The fourth byte is compared too, so a pixel with the background's colour but another alpha
    // does not count as background.
    const auto same = [](RGBQUAD a, RGBQUAD b) {
        return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue && a.rgbReserved == b.rgbReserved;
    };
    // These three operations choose a whole colour. In 4 the source is a mask whose black pixels
    // give the background; in 5 the source fills the destination's background; in 6 the source
    // covers all but where it is background itself.
    switch (op) {
    case 4: return (c2.rgbRed || c2.rgbGreen || c2.rgbBlue) ? c1 : bg;
    case 5: return same(c1, bg) ? c2 : c1;
    case 6: return same(c2, bg) ? c1 : c2;
    default: break;
    }
    const auto f = [&](int a, int b) {
        switch (op) {
        case 0: return std::min(a + b, 255);
        case 1: return a & b;
        case 2: return a ^ b;
        case 3: return a | b;
        case 7: return std::max(a - b, 0);
        // Operation 8 weighs each side by its own alpha. Level 100 at alpha 255 with level 200 at
        // alpha 128 gives (25500 + 25600) / 255 = 200. Two opaque pixels simply add up and stop at
        // 255.
        default: return std::min((a * c1.rgbReserved + b * c2.rgbReserved) / 255, 255);
        }
    };
    return Bgr(f(c1.rgbRed, c2.rgbRed), f(c1.rgbGreen, c2.rgbGreen), f(c1.rgbBlue, c2.rgbBlue));
}

void RefMix(CDibImage& dst, const CDibImage& src, int op, LONG xoff, LONG yoff)
{
    // Destination x reads source x + xoff. A source 8 wide with offset 1 fills columns 0 ... 6. A
    // negative offset has no lower cut here: column 0 with offset -2 asks for source column -2,
    // and the test in the loop decides about it.
    const LONG xEnd = std::min<LONG>(LONG(dst.GetWidth()), LONG(src.GetWidth()) - xoff);
    const LONG yEnd = std::min<LONG>(LONG(dst.GetHeight()), LONG(src.GetHeight()) - yoff);
    // The background is the transparent colour of the destination, not of the source, and is read
    // once before pixels change.
    const RGBQUAD bg = dst.GetTransColor();
    for (LONG y = 0; y < yEnd; y++) {
        for (LONG x = 0; x < xEnd; x++) {
            if (!dst.SelectionIsInside(x, y) || !src.SelectionIsInside(x + xoff, y + yoff)) continue;
            dst.SetPixelColor(x, y, RefMixColor(op, dst.GetPixelColor(x, y), src.GetPixelColor(x + xoff, y + yoff), bg));
            if (dst.AlphaIsValid()) dst.AlphaSet(x, y, 255);
        }
    }
}

TEST(FilterMix, MatchesPlainReferenceForEveryOp)
{
    const std::vector<filtertest::Picture> pictures = filtertest::Pictures();
    for (int op = 0; op <= 8; op++) {
        for (size_t i = 0; i < pictures.size(); i++) {
            const filtertest::Picture& p = pictures[i];
            // Pairs each picture with another one from the list, so that depths, sizes and
            // selections mix. The changed seed gives different pixels even if the index lands on
            // the same picture.
            filtertest::Picture q = pictures[(i * 5 + 3) % pictures.size()];
            q.seed += 1000;
            const LONG offsets[][2] = {{0, 0}, {1, -1}, {-2, 3}};
            for (const auto& off : offsets) {
                SCOPED_TRACE("op " + std::to_string(op) + " " + filtertest::Name(p) + " from " + filtertest::Name(q) +
                             " offset " + std::to_string(off[0]) + "," + std::to_string(off[1]));
                std::unique_ptr<CDibImage> fast = filtertest::Make(p), ref = filtertest::Make(p);
                std::unique_ptr<CDibImage> src = filtertest::Make(q);
                fast->Mix(*src, ImageOpType(op), off[0], off[1]);
                RefMix(*ref, *src, op, off[0], off[1]);
                EXPECT_TRUE(filtertest::Same(*ref, *fast));
            }
        }
    }
}

TEST(FilterMix, KnownResults)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(6, 5, 24, 21));
    CDibImage self(*img);
    // The source is a separate copy, so each channel is a - a = 0 whatever the random values are.
    img->Mix(self, ImageOpSubtract);
    for (LONG y = 0; y < 5; y++)
        for (LONG x = 0; x < 6; x++) EXPECT_EQ(CDibImage::RGBQUADtoRGB(img->GetPixelColor(x, y)), RGB(0, 0, 0));

    CDibImage white(3, 3, 24);
    white.Clear(255);
    std::unique_ptr<CDibImage> any(dibtest::NewRandom(3, 3, 24, 5));
    white.Mix(*any, ImageOpAdd);
    EXPECT_EQ(CDibImage::RGBQUADtoRGB(white.GetPixelColor(1, 2)), RGB(255, 255, 255));

    std::unique_ptr<CDibImage> unknown(dibtest::NewRandom(3, 3, 24, 6));
    const CDibImage before(*unknown);
    unknown->AlphaCreate();
    unknown->AlphaSet(BYTE(7));
    // A known operation would set the alpha of mixed pixels to 255, so the 7 that remains shows
    // that an unknown one touches nothing.
    unknown->Mix(*any, ImageOpType(9));
    EXPECT_EQ(unknown->AlphaGet(0, 0), 7);
    // The plane was added after before was copied, so it has to go for the two to be comparable.
    unknown->AlphaDelete();
    EXPECT_TRUE(filtertest::Same(before, *unknown));
}

}  // namespace
