// Routines that mix neighbouring pixels weigh each neighbour's colour by its
// alpha, and those that pick among them pass over hidden ones: a colour under alpha 0 never reaches a visible pixel, and a picture
// without alpha mixes as it always did.
#include "EffectPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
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
        {"motion blur", AsMix([](CEffectProcessor& p, CDibImage& i) { return p.MotionBlur(&i, &i, 20, 9); }), 0x010967011ccdf9f1},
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
        {"resample bilinear up", [](CDibImage& i) { return i.Resample(57, 61, 0); }, 0xeb90798ce95d6348},
        {"resample area down", [](CDibImage& i) { return i.Resample(23, 17, 0); }, 0xc3628b1f60c92858},
        {"resample bicubic", [](CDibImage& i) { return i.Resample(31, 52, 2); }, 0xf3106e4717a0aa98},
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
    const char* exact[] = {"zoom blur", "spin blur", "motion blur", "kernel 3x3 blur", "kernel 7x7 box"};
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
