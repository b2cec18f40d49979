// Routines that mix neighbouring pixels weigh each neighbour's colour by its
// alpha, and those that pick among them pass over hidden ones: a colour under alpha 0 never reaches a visible pixel, and a picture
// without alpha mixes as it always did.
#include "EffectPictures.h"
#include "Reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

using namespace effecttest;

namespace {

const LONG kAlphaSpriteSide = 40;

// A soft-edged brown disc (alpha 255 within radius 9, falling to 0 at 14)
// on hidden pixels: `right` under alpha 0 right of the centre column, `left`
// left of it. The disc's brown shades a little across it.
std::unique_ptr<CDibImage> AlphaSprite(RGBQUAD left, RGBQUAD right)
{
    auto img = std::make_unique<CDibImage>(DWORD(kAlphaSpriteSide), DWORD(kAlphaSpriteSide), 24);
    img->AlphaCreate();
    for (LONG y = 0; y < kAlphaSpriteSide; y++)
        for (LONG x = 0; x < kAlphaSpriteSide; x++) {
            const double d = std::hypot(x - 19.5, y - 19.5);
            const int a = d <= 9.0 ? 255 : d >= 14.0 ? 0 : int(255.0 * (14.0 - d) / 5.0);
            const RGBQUAD c = a ? Pixel(150 + x / 4, 100 + y / 4, 70) : x < kAlphaSpriteSide / 2 ? left : right;
            img->SetPixelColor(x, y, c, false);
            img->AlphaSet(x, y, BYTE(a));
        }
    return img;
}

// FNV-1a of a picture's colour bytes (row padding left out).
uint64_t ColourBytesHash(const CDibImage& img)
{
    uint64_t h = 1469598103934665603u;
    for (LONG y = 0; y < LONG(img.GetHeight()); y++) {
        const BYTE* row = img.GetBits(0) + size_t(y) * img.GetEffWidth();
        for (size_t i = 0; i < 3 * size_t(img.GetWidth()); i++) h = (h ^ row[i]) * 1099511628211u;
    }
    return h;
}

// The first visible pixel of a whose colour or alpha differs in b.
std::string VisibleColourDifference(const CDibImage& a, const CDibImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return "sizes differ";
    for (LONG y = 0; y < LONG(a.GetHeight()); y++)
        for (LONG x = 0; x < LONG(a.GetWidth()); x++) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            if (!p.rgbReserved && !q.rgbReserved) continue;
            if (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue ||
                p.rgbReserved != q.rgbReserved)
                return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(p.rgbRed) + " " +
                       std::to_string(p.rgbGreen) + " " + std::to_string(p.rgbBlue) + " at " +
                       std::to_string(p.rgbReserved) + " against " + std::to_string(q.rgbRed) + " " +
                       std::to_string(q.rgbGreen) + " " + std::to_string(q.rgbBlue) + " at " +
                       std::to_string(q.rgbReserved);
        }
    return "";
}

// A routine applied to a picture in place (effects with the picture as
// their source and target).
using MixRoutine = std::function<bool(CDibImage&)>;

template <class Fn>
MixRoutine AsMix(Fn effect)
{
    return [effect](CDibImage& img) {
        CEffectProcessor proc;
        return bool(effect(proc, img));
    };
}

MixRoutine KernelMix(std::vector<LONG> kernel, LONG side, LONG factor, LONG offset)
{
    return [=](CDibImage& img) mutable { return img.Filter(kernel.data(), side, factor, offset); };
}

struct MixRow {
    const char* name;
    MixRoutine run;
    uint64_t opaqueHash;   // the colours of the photo without alpha, before weighing came in
};

const std::vector<MixRow>& MixRows()
{
    static const std::vector<MixRow> rows = {
        {"gaussian", AsMix([](CEffectProcessor& p, CDibImage& i) { return p.GaussianBlur(&i, &i, 3.0, 0, 1); }),
         0x43bb45882ae5a0a6},
        {"gaussian threshold",
         AsMix([](CEffectProcessor& p, CDibImage& i) { return p.GaussianBlur(&i, &i, 4.0, 12, 1); }), 0xc1a63256e8c1e71a},
        {"gaussian per pixel",
         AsMix([](CEffectProcessor& p, CDibImage& i) { return p.GaussianBlurPerPixel(&i, &i, 2.5, 0, 1); }), 0x683fc483b18a4ae4},
        {"unsharp mask",
         AsMix([](CEffectProcessor& p, CDibImage& i) { return p.UnsharpMask(&i, &i, 150, 2.0, 0); }), 0x20234b2da597bfe7},
        {"zoom blur",
         AsMix([](CEffectProcessor& p, CDibImage& i) { return p.RadialBlurZoom(&i, &i, 60, 30, 40, 1); }), 0xb846663c4d18b7a2},
        {"spin blur",
         AsMix([](CEffectProcessor& p, CDibImage& i) { return p.RadialBlurSpin(&i, &i, 40, 30, 60, 1); }), 0xb58da504159838f0},
        {"motion blur", AsMix([](CEffectProcessor& p, CDibImage& i) { return p.MotionBlur(&i, &i, 20, 9); }), 0xab659b176453c01d},
        {"sharpen", AsMix([](CEffectProcessor& p, CDibImage& i) { return p.Sharpen(&i, &i, 60); }), 0xe7ac9a49fc4c0db3},
        {"pinch", AsMix([](CEffectProcessor& p, CDibImage& i) { return p.Pinch(&i, &i, 80, 40, 55); }), 0xa5a20b74b09cf95d},
        {"kernel 3x3 blur", KernelMix({1, 1, 1, 1, 1, 1, 1, 1, 1}, 3, 9, 0), 0xb153a3c099ad7eae},
        {"kernel 7x7 box", KernelMix(std::vector<LONG>(49, 1), 7, 49, 0), 0x9b91cdfafc26c6fa},
        {"kernel sharpen", KernelMix({-1, -1, -1, -1, 9, -1, -1, -1, -1}, 3, 1, 0), 0xc7af5b0653870e86},
        {"kernel emboss", KernelMix({-1, 0, 0, 0, 0, 0, 0, 0, 1}, 3, 1, 128), 0x960cd816742c00f9},
        {"erode", [](CDibImage& i) { return i.Erode(3); }, 0xad0dac0cf004a3ec},
        {"dilate", [](CDibImage& i) { return i.Dilate(5); }, 0x237bcea68ca1055e},
        {"median", [](CDibImage& i) { return i.Median(5); }, 0xe7a6415f3e46b10c},
        {"contour", [](CDibImage& i) { return i.Contour(); }, 0x210eec5e3462f5e7},
        {"resample bilinear up", [](CDibImage& i) { return i.Resample(57, 61, 0); }, 0x44f65bf3c99c096f},
        {"resample area down", [](CDibImage& i) { return i.Resample(23, 17, 0); }, 0xc3628b1f60c92858},
        {"resample bicubic", [](CDibImage& i) { return i.Resample(31, 52, 2); }, 0xa044ff62afd43d0a},
    };
    return rows;
}

TEST(AlphaWeights, NoVisiblePixelTakesAHiddenColour)
{
    for (const MixRow& row : MixRows()) {
        SCOPED_TRACE(row.name);
        auto greenRight = AlphaSprite(Pixel(0, 0, 0), Pixel(0, 255, 0));
        auto magenta = AlphaSprite(Pixel(255, 0, 255), Pixel(255, 0, 255));
        ASSERT_TRUE(row.run(*greenRight));
        ASSERT_TRUE(row.run(*magenta));
        EXPECT_EQ(VisibleColourDifference(*greenRight, *magenta), "");
    }
}

// Routines whose sums of a single colour come back as that colour exactly:
// each visible pixel of a one-colour sprite keeps it, however many hidden
// or faint neighbours it has (a weight that counts for nothing darkens).
TEST(AlphaWeights, AMixOfOneColourIsThatColour)
{
    const RGBQUAD brown = Pixel(153, 109, 78);
    const char* exact[] = {"gaussian",    "gaussian threshold", "gaussian per pixel", "unsharp mask",
                           "zoom blur",   "spin blur",          "motion blur",        "kernel 3x3 blur",
                           "kernel 7x7 box"};
    for (const char* name : exact) {
        SCOPED_TRACE(name);
        const auto row = std::find_if(MixRows().begin(), MixRows().end(),
                                      [&](const MixRow& r) { return std::string(r.name) == name; });
        ASSERT_NE(row, MixRows().end());
        auto sprite = AlphaSprite(Pixel(0, 0, 0), Pixel(0, 255, 0));
        for (LONG y = 0; y < kAlphaSpriteSide; y++)
            for (LONG x = 0; x < kAlphaSpriteSide; x++)
                if (sprite->AlphaGet(x, y)) sprite->SetPixelColor(x, y, brown, false);
        ASSERT_TRUE(row->run(*sprite));
        for (LONG y = 0; y < kAlphaSpriteSide; y++)
            for (LONG x = 0; x < kAlphaSpriteSide; x++) {
                const RGBQUAD c = sprite->GetPixelColor(x, y);
                if (!c.rgbReserved) continue;
                ASSERT_TRUE(c.rgbRed == 153 && c.rgbGreen == 109 && c.rgbBlue == 78)
                    << x << "," << y << ": " << int(c.rgbRed) << " " << int(c.rgbGreen) << " " << int(c.rgbBlue)
                    << " at " << int(c.rgbReserved);
            }
    }
}

// The first visible pixel of a whose colour is more than a level from b's.
std::string ShownColourOff(const CDibImage& a, const CDibImage& b)
{
    for (LONG y = 0; y < LONG(a.GetHeight()); y++)
        for (LONG x = 0; x < LONG(a.GetWidth()); x++) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            if (!p.rgbReserved) continue;
            if (std::abs(p.rgbRed - q.rgbRed) > 1 || std::abs(p.rgbGreen - q.rgbGreen) > 1 ||
                std::abs(p.rgbBlue - q.rgbBlue) > 1)
                return std::to_string(x) + "," + std::to_string(y) + " at " + std::to_string(p.rgbReserved) + ": " +
                       std::to_string(p.rgbRed) + " " + std::to_string(p.rgbGreen) + " " + std::to_string(p.rgbBlue) +
                       " against " + std::to_string(q.rgbRed) + " " + std::to_string(q.rgbGreen) + " " +
                       std::to_string(q.rgbBlue);
        }
    return "";
}

// A photo-like picture under an alpha plane of every kind of level: hidden,
// faint (1 to 15), partial and opaque, in patches of a few pixels, so that
// many pixels mix only faint neighbours.
std::unique_ptr<CDibImage> PatchySprite(DWORD w, DWORD h, uint32_t seed)
{
    auto img = MakePicture(Kind::Photo, w, h, seed);
    img->AlphaCreate();
    std::mt19937 rng(seed);
    const BYTE levels[] = {0, 0, 0, 1, 3, 9, 15, 40, 128, 255};
    std::vector<BYTE> patch(size_t((w + 2) / 3) * ((h + 2) / 3));
    for (BYTE& a : patch) a = levels[rng() % 10];
    for (LONG y = 0; y < LONG(h); y++)
        for (LONG x = 0; x < LONG(w); x++) img->AlphaSet(x, y, patch[size_t(y / 3) * ((w + 2) / 3) + size_t(x / 3)]);
    return img;
}

// The blurs against a plain sum in doubles of the colours times alpha and
// the alpha, divided and rounded once (a large picture reduced, blurred and
// enlarged): every shown colour within a level, faint neighbourhoods
// included.
TEST(AlphaWeights, BlursMatchAPlainWeighedSum)
{
    struct Case {
        int amount;   // 0: the blur, else the unsharp mask's
        double radius;
        int threshold;
        bool selection;
        DWORD w = 61, h = 47;
    };
    const Case cases[] = {{0, 3.0, 0, false},  {0, 10.0, 0, false},  {0, 2.5, 6, false},
                          {0, 4.0, 0, true},   {120, 3.0, 0, false}, {80, 2.0, 3, true},
                          {0, 10.0, 5, false, 1100, 300}};
    uint32_t seed = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " " + std::to_string(c.radius) + " " + std::to_string(c.threshold) +
                     (c.selection ? " selection " : " ") + std::to_string(c.w) + "x" + std::to_string(c.h));
        auto img = PatchySprite(c.w, c.h, seed++);
        if (c.selection) AddSelection(*img);
        CDibImage plain(*img);
        CEffectProcessor proc;
        if (c.amount) {
            ref::UnsharpMask(*img, plain, c.amount, c.radius, c.threshold);
            ASSERT_TRUE(proc.UnsharpMask(img.get(), img.get(), c.amount, c.radius, c.threshold));
        } else {
            ref::GaussianBlur(*img, plain, c.radius, c.threshold, 1);
            ASSERT_TRUE(proc.GaussianBlur(img.get(), img.get(), c.radius, c.threshold, 1));
        }
        EXPECT_EQ(ShownColourOff(*img, plain), "");
    }
}

// An opaque line of one colour over hidden pixels: whatever the radius, at
// full size and at the reduced size of a large picture, the line shows its
// own colour (byte-rounded weighed sums brought it back up to 9 levels off).
TEST(AlphaWeights, ALineOverHiddenPixelsKeepsItsColour)
{
    struct Case {
        DWORD w, h, thickness;
        double radius;
    };
    const Case cases[] = {{80, 60, 2, 3.0},   {80, 60, 2, 10.0},  {80, 60, 1, 3.0},
                          {120, 90, 1, 25.0}, {1500, 60, 2, 10.0}, {1500, 60, 1, 40.0}};
    const RGBQUAD brown = Pixel(153, 109, 78);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " line " + std::to_string(c.thickness) +
                     " radius " + std::to_string(c.radius));
        auto img = MakePicture(Kind::Noise, c.w, c.h, 5);
        img->AlphaCreate();   // all hidden
        for (LONG y = 20; y < LONG(20 + c.thickness); y++)
            for (LONG x = 0; x < LONG(c.w); x++) {
                img->SetPixelColor(x, y, brown, false);
                img->AlphaSet(x, y, 255);
            }
        CEffectProcessor proc;
        ASSERT_TRUE(proc.GaussianBlur(img.get(), img.get(), c.radius, 0, 1));
        for (LONG y = 20; y < LONG(20 + c.thickness); y++)
            for (LONG x = 0; x < LONG(c.w); x++) {
                const RGBQUAD p = img->GetPixelColor(x, y);
                ASSERT_TRUE(std::abs(p.rgbRed - 153) <= 1 && std::abs(p.rgbGreen - 109) <= 1 &&
                            std::abs(p.rgbBlue - 78) <= 1)
                    << x << "," << y << ": " << int(p.rgbRed) << " " << int(p.rgbGreen) << " " << int(p.rgbBlue);
            }
    }
}

TEST(AlphaWeights, PicturesWithoutAlphaMixAsBefore)
{
    for (const MixRow& row : MixRows()) {
        SCOPED_TRACE(row.name);
        auto plain = MakePicture(Kind::Photo, DWORD(kAlphaSpriteSide), DWORD(kAlphaSpriteSide), 7);
        ASSERT_FALSE(plain->AlphaIsValid());
        CDibImage opaque(*plain);
        opaque.AlphaCreate();
        opaque.AlphaSet(BYTE(255));
        ASSERT_TRUE(row.run(*plain));
        ASSERT_TRUE(row.run(opaque));
        EXPECT_EQ(ColourBytesHash(*plain), row.opaqueHash) << std::hex << ColourBytesHash(*plain);
        // An alpha plane that hides nothing weighs every colour alike.
        EXPECT_EQ(ColourBytesHash(opaque), ColourBytesHash(*plain));
    }
}

}  // namespace
