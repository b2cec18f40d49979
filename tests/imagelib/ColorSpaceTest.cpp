// Colour-space conversions of single colours, channel splits and Combine:
// known values, round trips, and the splits and Combine compared with a
// per-pixel reference.
#include "DibImage.h"
#include "FilterTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

using dibtest::Quad;
using filtertest::Bgr;

namespace {

// Three components in the order of the rgbRed, rgbGreen and rgbBlue fields, whatever the colour
// space: for HSL, a is the hue. They are ints so that they print as numbers and their differences
// can go below zero.
struct Triple {
    int a, b, c;
};

// Drops rgbReserved, so a test that cares about that byte has to go through Is, which requires it
// to be 0.
Triple Of(RGBQUAD q) { return {q.rgbRed, q.rgbGreen, q.rgbBlue}; }

::testing::AssertionResult Is(RGBQUAD got, Triple want)
{
    const Triple t = Of(got);
    if (t.a == want.a && t.b == want.b && t.c == want.c && got.rgbReserved == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << t.a << ", " << t.b << ", " << t.c << ", " << int(got.rgbReserved)
                                         << ") instead of (" << want.a << ", " << want.b << ", " << want.c << ", 0)";
}

// The hue runs over a byte instead of degrees: green, a third of the way round, is 85 and blue is
// 170. A grey has no hue of its own, and the expected value is then 170 with saturation 0.
// Lightness is the middle of the largest and smallest component, so pure red gives 127.5, rounded
// to 128.
TEST(ColorSpace, HslKnownValues)
{
    struct Row { int r, g, b; Triple hsl; };
    const Row rows[] = {
        {255, 0, 0, {0, 255, 128}},   {0, 255, 0, {85, 255, 128}}, {0, 0, 255, {170, 255, 128}},
        {100, 100, 100, {170, 0, 100}}, {255, 0, 10, {254, 255, 128}}, {255, 255, 255, {170, 0, 255}},
        {0, 0, 0, {170, 0, 0}},
    };
    for (const Row& r : rows) EXPECT_TRUE(Is(CDibImage::RGBtoHSL(Bgr(r.r, r.g, r.b)), r.hsl)) << r.r << "," << r.g << "," << r.b;
}

TEST(ColorSpace, HslToRgbAndBack)
{
    // With saturation 0 the hue plays no part and the lightness becomes all three components.
    EXPECT_TRUE(Is(CDibImage::HSLtoRGB(Bgr(0, 0, 100)), {100, 100, 100}));
    // Single precision with 1 / 255 taken slightly above: full saturation
    // at lightness 128 gives m1 just over 1 / 255.
    EXPECT_TRUE(Is(CDibImage::HSLtoRGB(Bgr(0, 255, 128)), {254, 1, 1}));
    EXPECT_TRUE(Is(CDibImage::HSLtoRGB(Bgr(85, 255, 128)), {1, 254, 1}));
    // The COLORREF overload takes the hue from the low byte, where RGB puts its first argument.
    EXPECT_TRUE(Is(CDibImage::HSLtoRGB(COLORREF(RGB(170, 255, 128))), {1, 1, 254}));
    // Every colour of a coarse lattice comes back within the steps of the
    // byte-sized hue.
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 17) {
                // One step of the hue byte is about 1.4 degrees. At full saturation a component
                // climbs 255 over 60 degrees, so a single step can move it by about 6; the
                // tolerance of 12 leaves room for the rounding of lightness and saturation as
                // well.
                const Triple back = Of(CDibImage::HSLtoRGB(CDibImage::RGBtoHSL(Bgr(r, g, b))));
                EXPECT_NEAR(back.a, r, 12);
                EXPECT_NEAR(back.b, g, 12);
                EXPECT_NEAR(back.c, b, 12);
            }
}

// Here the hue is in degrees, and the first two arguments are the low and high levels. The result
// rises from 0 to 60, stays high to 180, falls until 240 and stays low to 360. Hues outside the
// circle wrap: 420 acts as 60 and -60 as 300. The values at 30 and 210 are the midpoints of the
// two ramps, hence 0.5.
TEST(ColorSpace, HueToRgbSegments)
{
    EXPECT_FLOAT_EQ(CDibImage::HueToRGB(0.2f, 0.8f, 120), 0.8f);
    EXPECT_FLOAT_EQ(CDibImage::HueToRGB(0.2f, 0.8f, 300), 0.2f);
    EXPECT_FLOAT_EQ(CDibImage::HueToRGB(0.2f, 0.8f, 420), CDibImage::HueToRGB(0.2f, 0.8f, 60));
    EXPECT_FLOAT_EQ(CDibImage::HueToRGB(0.2f, 0.8f, -60), 0.2f);
    EXPECT_NEAR(CDibImage::HueToRGB(0.0f, 1.0f, 30), 0.5f, 1e-6);
    EXPECT_NEAR(CDibImage::HueToRGB(0.0f, 1.0f, 210), 0.5f, 1e-6);
}

TEST(ColorSpace, YuvYiqXyzKnownValues)
{
    // A grey has no chroma, and since the chroma bytes are stored around 128, both must be exactly
    // 128 while the luma equals the level. Any rounding drift in the weights would show at one of
    // these levels.
    for (int v : {0, 1, 77, 128, 254, 255}) {
        SCOPED_TRACE(v);
        EXPECT_TRUE(Is(CDibImage::RGBtoYUV(Bgr(v, v, v)), {v, 128, 128}));
    }
    EXPECT_TRUE(Is(CDibImage::RGBtoYUV(Bgr(255, 255, 255)), {255, 128, 128}));
    EXPECT_TRUE(Is(CDibImage::YUVtoRGB(Bgr(90, 128, 128)), {90, 90, 90}));
    EXPECT_TRUE(Is(CDibImage::RGBtoYUV(Bgr(255, 0, 0)), {76, 85, 255}));   // V 128 + 179 x 0.713 limited
    EXPECT_TRUE(Is(CDibImage::RGBtoYIQ(Bgr(0, 0, 0)), {0, 128, 128}));
    EXPECT_TRUE(Is(CDibImage::YIQtoRGB(Bgr(60, 128, 128)), {60, 60, 60}));
    EXPECT_TRUE(Is(CDibImage::RGBtoXYZ(Bgr(0, 0, 0)), {0, 0, 0}));
    // White does not map to three equal bytes: X ends at 242 while Y and Z reach 255.
    EXPECT_TRUE(Is(CDibImage::RGBtoXYZ(Bgr(255, 255, 255)), {242, 255, 255}));
}

TEST(ColorSpace, RoundTripsStayClose)
{
    // Each pair is a conversion and its inverse, applied in that order. The function pointer type
    // also fixes the RGBQUAD form should a name be overloaded.
    const std::pair<RGBQUAD (*)(RGBQUAD), RGBQUAD (*)(RGBQUAD)> pairs[] = {
        {&CDibImage::RGBtoYUV, &CDibImage::YUVtoRGB},
        {&CDibImage::RGBtoYIQ, &CDibImage::YIQtoRGB},
        {&CDibImage::RGBtoXYZ, &CDibImage::XYZtoRGB},
    };
    // Colours away from the gamut's edges, where no component is limited.
    for (const auto& pr : pairs)
        for (int r = 64; r <= 192; r += 16)
            for (int g = 64; g <= 192; g += 16)
                for (int b = 64; b <= 192; b += 16) {
                    // Both directions round to bytes, so the result is compared within 4 levels
                    // rather than exactly. Nine levels per component give 729 colours for each
                    // pair.
                    const Triple back = Of(pr.second(pr.first(Bgr(r, g, b))));
                    EXPECT_NEAR(back.a, r, 4) << r << "," << g << "," << b;
                    EXPECT_NEAR(back.b, g, 4) << r << "," << g << "," << b;
                    EXPECT_NEAR(back.c, b, 4) << r << "," << g << "," << b;
                }
}

// ---------------------------------------------------------------- splits

using Split3 = std::function<bool(CDibImage&, CDibImage*, CDibImage*, CDibImage*)>;

// Ties a split method to the single-colour conversion that predicts its planes. The first target
// must hold the rgbRed field of the converted colour, the second rgbGreen and the third rgbBlue.
// To cover another three-channel split, add a row to kSplits.
struct SplitCase {
    const char* name;
    Split3 split;
    std::function<RGBQUAD(RGBQUAD)> convert;
};

const SplitCase kSplits[] = {
    {"RGB", [](CDibImage& i, CDibImage* a, CDibImage* b, CDibImage* c) { return i.SplitRGB(a, b, c); },
     [](RGBQUAD c) { return c; }},
    {"YUV", [](CDibImage& i, CDibImage* a, CDibImage* b, CDibImage* c) { return i.SplitYUV(a, b, c); }, &CDibImage::RGBtoYUV},
    {"YIQ", [](CDibImage& i, CDibImage* a, CDibImage* b, CDibImage* c) { return i.SplitYIQ(a, b, c); }, &CDibImage::RGBtoYIQ},
    {"XYZ", [](CDibImage& i, CDibImage* a, CDibImage* b, CDibImage* c) { return i.SplitXYZ(a, b, c); }, &CDibImage::RGBtoXYZ},
    {"HSL", [](CDibImage& i, CDibImage* a, CDibImage* b, CDibImage* c) { return i.SplitHSL(a, b, c); }, &CDibImage::RGBtoHSL},
};

// The plane of one component as the split describes it.
CDibImage RefPlane(const CDibImage& img, const std::function<BYTE(RGBQUAD)>& component)
{
    // Planes are 8-bit with a grey palette, so that index v also shows as grey v. The component is
    // computed from GetPixelColor, which makes the reference independent of the source's depth.
    CDibImage out(img.GetWidth(), img.GetHeight(), 8, 0);
    out.SetGrayPalette();
    for (LONG y = 0; y < LONG(img.GetHeight()); y++)
        for (LONG x = 0; x < LONG(img.GetWidth()); x++) out.SetPixelIndex(x, y, component(img.GetPixelColor(x, y)));
    return out;
}

TEST(ColorSpaceSplit, EverySplitMatchesReference)
{
    for (const SplitCase& s : kSplits) {
        for (const filtertest::Picture& p : filtertest::Pictures()) {
            SCOPED_TRACE(std::string(s.name) + " " + filtertest::Name(p));
            std::unique_ptr<CDibImage> img = filtertest::Make(p);
            CDibImage out[3];
            ASSERT_TRUE(s.split(*img, &out[0], &out[1], &out[2]));
            // The lambdas hold s by reference and convert the whole colour again for each
            // component, which is slow but keeps the reference simple.
            const std::function<BYTE(RGBQUAD)> parts[3] = {
                [&](RGBQUAD c) { return s.convert(c).rgbRed; },
                [&](RGBQUAD c) { return s.convert(c).rgbGreen; },
                [&](RGBQUAD c) { return s.convert(c).rgbBlue; },
            };
            for (int i = 0; i < 3; i++) {
                EXPECT_TRUE(filtertest::Same(RefPlane(*img, parts[i]), out[i])) << i;
                // A plane carries only the component: no alpha, no selection and type 0, whatever
                // the source picture had.
                EXPECT_FALSE(out[i].AlphaIsValid());
                EXPECT_FALSE(out[i].SelectionIsValid());
                EXPECT_EQ(out[i].GetType(), 0u);
            }
        }
    }
}

TEST(ColorSpaceSplit, CmykMatchesReference)
{
    for (const filtertest::Picture& p : filtertest::Pictures()) {
        SCOPED_TRACE(filtertest::Name(p));
        std::unique_ptr<CDibImage> img = filtertest::Make(p);
        CDibImage out[4];
        ASSERT_TRUE(img->SplitCMYK(&out[0], &out[1], &out[2], &out[3]));
        // The first three planes are plain complements, with no black taken out of them. The
        // fourth is the luma, not an amount of ink: the weights 306 + 601 + 117 add up to 1024, so
        // the shift by 10 turns white into exactly 255 and black into 0.
        const std::function<BYTE(RGBQUAD)> parts[4] = {
            [](RGBQUAD c) { return BYTE(255 - c.rgbRed); },
            [](RGBQUAD c) { return BYTE(255 - c.rgbGreen); },
            [](RGBQUAD c) { return BYTE(255 - c.rgbBlue); },
            [](RGBQUAD c) { return BYTE((c.rgbRed * 306 + c.rgbGreen * 601 + c.rgbBlue * 117) >> 10); },
        };
        for (int i = 0; i < 4; i++) EXPECT_TRUE(filtertest::Same(RefPlane(*img, parts[i]), out[i])) << i;
    }
    CDibImage white(2, 2, 24);
    white.Clear(255);
    CDibImage c, k;
    // Targets in the middle may be NULL too. White then gives 0 in the first plane and 255 in the
    // fourth.
    ASSERT_TRUE(white.SplitCMYK(&c, NULL, NULL, &k));
    EXPECT_EQ(c.GetPixelIndex(1, 1), 0);
    EXPECT_EQ(k.GetPixelIndex(1, 1), 255);
}

TEST(ColorSpaceSplit, OnlyNamedTargetsAreWritten)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(5, 4, 24, 2));
    CDibImage r, untouched(3, 3, 24);
    untouched.Clear(9);
    ASSERT_TRUE(img->SplitRGB(&r, NULL, NULL));
    EXPECT_EQ(r.GetWidth(), 5u);
    EXPECT_EQ(r.GetPixelIndex(2, 1), img->GetPixelColor(2, 1).rgbRed);
    // At least one target is needed; with none the split reports failure.
    EXPECT_FALSE(img->SplitRGB(NULL, NULL, NULL));
    CDibImage empty;
    EXPECT_FALSE(empty.SplitYUV(&untouched, NULL, NULL));
    // A refused split must not touch its target, which therefore keeps its width of 3.
    EXPECT_EQ(untouched.GetWidth(), 3u);
}

// ---------------------------------------------------------------- Combine

CDibImage RefCombine(CDibImage& c1, CDibImage& c2, CDibImage& c3, CDibImage* a, LONG space)
{
    // The size comes from c1 alone, so the other channels must be at least as large; unlike
    // Combine, this reference does no scaling.
    const LONG w = LONG(c1.GetWidth()), h = LONG(c1.GetHeight());
    CDibImage out(DWORD(w), DWORD(h), 24, 0);
    if (a) out.AlphaCreate();
    for (LONG y = 0; y < h; y++) {
        for (LONG x = 0; x < w; x++) {
            // Channels are read as raw indices, not through their palettes, and go into red, green
            // and blue in order. The conversion then reads them as the components of the chosen
            // space.
            RGBQUAD t = Bgr(c1.GetPixelIndex(x, y), c2.GetPixelIndex(x, y), c3.GetPixelIndex(x, y));
            switch (space) {
            case 1: t = CDibImage::HSLtoRGB(t); break;
            case 2: t = CDibImage::YUVtoRGB(t); break;
            case 3: t = CDibImage::YIQtoRGB(t); break;
            case 4: t = CDibImage::XYZtoRGB(t); break;
            // Space 0 and unlisted numbers keep the channels as RGB.
            default: break;
            }
            out.SetPixelColor(x, y, t);
            if (a) out.AlphaSet(x, y, a->GetPixelIndex(x, y));
        }
    }
    return out;
}

TEST(ColorSpaceCombine, MatchesReferenceInEverySpace)
{
    // The loop runs to 5, one past the last conversion, to check that an unknown space is combined
    // as plain RGB.
    for (LONG space = 0; space <= 5; space++) {
        for (const filtertest::Picture& p : filtertest::Pictures()) {
            // Channels are read by pixel index, which a 24-bit picture does not have.
            if (p.bpp == 24) continue;
            SCOPED_TRACE(std::to_string(space) + " " + filtertest::Name(p));
            std::unique_ptr<CDibImage> c1 = filtertest::Make(p);
            filtertest::Picture q = p;
            // Moving the seed makes the channels differ in content but not in size, so a swapped
            // channel cannot go unnoticed.
            q.seed += 50;
            std::unique_ptr<CDibImage> c2 = filtertest::Make(q);
            q.seed += 50;
            std::unique_ptr<CDibImage> c3 = filtertest::Make(q);
            q.seed += 50;
            std::unique_ptr<CDibImage> a = filtertest::Make(q);
            // Starts with another size and depth than the result, so Combine has to replace both.
            CDibImage fast(4, 4, 8);
            ASSERT_TRUE(fast.Combine(c1.get(), c2.get(), c3.get(), p.alpha ? a.get() : NULL, space));
            const CDibImage ref = RefCombine(*c1, *c2, *c3, p.alpha ? a.get() : NULL, space);
            EXPECT_TRUE(filtertest::Same(ref, fast));
            EXPECT_EQ(fast.GetType(), 0u);
        }
    }
}

TEST(ColorSpaceCombine, SplitThenCombineGivesThePictureBack)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(13, 9, 24, 77));
    CDibImage r, g, b, out;
    ASSERT_TRUE(img->SplitRGB(&r, &g, &b));
    ASSERT_TRUE(out.Combine(&r, &g, &b, NULL, 0));
    // Splitting into RGB loses nothing, so this comparison is exact; the YUV trip below rounds
    // twice and gets a tolerance of 3.
    EXPECT_TRUE(filtertest::Same(*img, out));

    CDibImage y, u, v, yuv;
    ASSERT_TRUE(img->SplitYUV(&y, &u, &v));
    ASSERT_TRUE(yuv.Combine(&y, &u, &v, NULL, 2));
    for (LONG py = 0; py < 9; py++)
        for (LONG px = 0; px < 13; px++) {
            const RGBQUAD a = img->GetPixelColor(px, py), c = yuv.GetPixelColor(px, py);
            EXPECT_NEAR(a.rgbRed, c.rgbRed, 3);
            EXPECT_NEAR(a.rgbGreen, c.rgbGreen, 3);
            EXPECT_NEAR(a.rgbBlue, c.rgbBlue, 3);
        }
}

TEST(ColorSpaceCombine, SmallerChannelsAreScaledInPlace)
{
    CDibImage c1(8, 2, 8), c2(4, 2, 8), c3(8, 2, 8);
    for (CDibImage* c : {&c1, &c2, &c3}) {
        c->SetGrayPalette();
        c->Clear(0);
    }
    // Row 1 of the narrow channel becomes 10, 20, 30, 40, while row 0 stays 0.
    for (LONG x = 0; x < 4; x++) c2.SetPixelIndex(x, 1, BYTE(10 * (x + 1)));
    CDibImage out;
    ASSERT_TRUE(out.Combine(&c1, &c2, &c3, NULL, 0));
    // Combine enlarges the caller's own channel, so a caller that needs the small one afterwards
    // must keep a copy.
    EXPECT_EQ(c2.GetWidth(), 8u);
    // Each narrow pixel covers two wide ones: x = 5 falls on pixel 2 and reads 10 * 3 = 30.
    for (LONG x = 0; x < 8; x++) EXPECT_EQ(out.GetPixelColor(x, 1).rgbGreen, 10 * (x / 2 + 1)) << x;
}

TEST(ColorSpaceCombine, RefusalsLeaveThePictureUnchanged)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(5, 5, 24, 31));
    // A copy taken before the calls; since all refusals run on the same picture, one comparison at
    // the end covers them together.
    const CDibImage before(*img);
    CDibImage ok(5, 5, 8), empty;
    EXPECT_FALSE(img->Combine(NULL, &ok, &ok, NULL, 0));
    EXPECT_FALSE(img->Combine(&ok, NULL, &ok, NULL, 0));
    EXPECT_FALSE(img->Combine(&ok, &ok, NULL, NULL, 0));
    EXPECT_FALSE(img->Combine(&ok, &empty, &ok, NULL, 0));
    EXPECT_FALSE(img->Combine(&empty, &ok, &ok, NULL, 0));
    // A NULL alpha channel means no alpha and is accepted, but an alpha picture without pixels is
    // refused like an empty colour channel.
    EXPECT_FALSE(img->Combine(&ok, &ok, &ok, &empty, 0));
    EXPECT_TRUE(filtertest::Same(before, *img));
}

}  // namespace
