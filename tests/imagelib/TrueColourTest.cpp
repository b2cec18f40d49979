// Palette and grey pictures to true colour as they show, and back to their
// palette when nothing new was put on them.
#include "DibImage.h"
#include "PixelQuad.h"
#include "TrueColour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using testsupport::Q;
using testsupport::SameRgb;

// 8 x 2, the pixel at (x, y) of entry (x + y) % 4 of a four-entry picture.
struct TrueColourCase {
    const char* name;
    WORD bpp;
    LONG transIndex;
    bool alphaPalette;      // entries carry alpha 0, 255, 128, 255 ...
    bool paletteEnabled;    // ... and the view uses it
    BYTE alpha[4];          // what each entry shows
};

CDibImage FourEntryPicture(const TrueColourCase& c)
{
    CDibImage img(8, 2, c.bpp);
    const RGBQUAD entries[4] = {Q(200, 10, 10), Q(10, 200, 10), Q(10, 10, 200), Q(200, 10, 10)};
    const BYTE alphas[4] = {0, 255, 128, 255};
    for (BYTE i = 0; i < 4; i++) {
        RGBQUAD e = entries[i];
        e.rgbReserved = c.alphaPalette ? alphas[i] : 0;
        img.SetPaletteColor(i, e);
    }
    for (LONG y = 0; y < 2; y++)
        for (LONG x = 0; x < 8; x++) img.SetPixelIndex(x, y, BYTE((x + y) % 4));
    img.SetTransIndex(c.transIndex);
    img.AlphaPaletteEnable(c.paletteEnabled);
    return img;
}

class TrueColourAsShown : public ::testing::TestWithParam<TrueColourCase> {};

TEST_P(TrueColourAsShown, EveryPixelKeepsItsColourAndWhatShowsSeeThrough)
{
    const TrueColourCase& c = GetParam();
    const CDibImage original = FourEntryPicture(c);
    CDibImage picture = original;
    ASSERT_TRUE(ToTrueColourAsShown(picture));
    ASSERT_EQ(picture.GetBpp(), 24);
    EXPECT_EQ(picture.GetTransIndex(), -1);
    const bool opaque = c.alpha[0] == 255 && c.alpha[1] == 255 && c.alpha[2] == 255 && c.alpha[3] == 255;
    ASSERT_EQ(picture.AlphaIsValid(), !opaque);
    for (LONG y = 0; y < 2; y++)
        for (LONG x = 0; x < 8; x++) {
            const int entry = (x + y) % 4;
            EXPECT_TRUE(SameRgb(picture.GetPixelColor(x, y), original.GetPaletteColor(BYTE(entry)))) << x << "," << y;
            if (!opaque) {
                EXPECT_EQ(picture.AlphaGet(x, y), c.alpha[entry]) << x << "," << y;
            }
        }
}

// Entry 3 has entry 0's colour: when entry 0 is the transparent one, entry
// 3 still shows, as it does on screen and in every file; alpha bytes the
// view does not use are no alpha.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TrueColourAsShown,
    ::testing::Values(TrueColourCase{"Opaque4", 4, -1, false, false, {255, 255, 255, 255}},
                      TrueColourCase{"KeyWithItsTwin8", 8, 0, false, false, {0, 255, 255, 255}},
                      TrueColourCase{"KeyOfAnotherColour4", 4, 2, false, false, {255, 255, 0, 255}},
                      TrueColourCase{"UnusedAlphaBytes8", 8, -1, true, false, {255, 255, 255, 255}},
                      TrueColourCase{"EntryAlpha8", 8, -1, true, true, {0, 255, 128, 255}},
                      TrueColourCase{"KeyAndEntryAlpha8", 8, 0, true, true, {0, 255, 128, 255}}),
    [](const ::testing::TestParamInfo<TrueColourCase>& info) { return std::string(info.param.name); });

// A palette picture with an alpha plane, as a turn by any angle leaves one:
// each pixel shows its plane's alpha weighed by its entry's, none for the
// transparent index.
TEST(TrueColourAsShownPlane, ThePlanesAlphaIsWeighedByTheEntrys)
{
    const TrueColourCase cases[] = {
        {"plane alone", 8, -1, true, false, {255, 255, 255, 255}},
        {"plane and entry alpha", 8, -1, true, true, {0, 255, 128, 255}},
        {"plane and a transparent index", 4, 2, false, false, {255, 255, 0, 255}},
    };
    for (const TrueColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CDibImage original = [&] {
            CDibImage picture = FourEntryPicture(c);
            picture.AlphaCreate();
            for (LONG y = 0; y < 2; y++)
                for (LONG x = 0; x < 8; x++) picture.AlphaSet(x, y, BYTE(x < 4 ? 200 : 255));
            return picture;
        }();
        CDibImage picture = original;
        ASSERT_TRUE(ToTrueColourAsShown(picture));
        ASSERT_EQ(picture.GetBpp(), 24);
        EXPECT_EQ(picture.GetTransIndex(), -1);
        ASSERT_TRUE(picture.AlphaIsValid());
        for (LONG y = 0; y < 2; y++)
            for (LONG x = 0; x < 8; x++) {
                const int entry = (x + y) % 4;
                EXPECT_TRUE(SameRgb(picture.GetPixelColor(x, y), original.GetPaletteColor(BYTE(entry)))) << x << "," << y;
                EXPECT_EQ(picture.AlphaGet(x, y), (x < 4 ? 200 : 255) * c.alpha[entry] / 255) << x << "," << y;
            }
    }
}

TEST(TrueColourAsShownGrey, AGreyPictureTakesItsLevels)
{
    CDibImage grey(3, 1, 8);
    grey.SetGrayPalette();
    for (LONG x = 0; x < 3; x++) grey.SetPixelIndex(x, 0, BYTE(x * 100));
    ASSERT_TRUE(ToTrueColourAsShown(grey));
    ASSERT_EQ(grey.GetBpp(), 24);
    EXPECT_FALSE(grey.AlphaIsValid());
    EXPECT_TRUE(SameRgb(grey.GetPixelColor(2, 0), Q(200, 200, 200)));
}

// A true-colour picture's key colour goes to the alpha plane, beside the
// alpha it has: no colour put on it later is see-through for being the key's.
TEST(TrueColourAsShownKey, TheKeyColoursPixelsTakeAlphaZero)
{
    for (const bool plane : {false, true}) {
        SCOPED_TRACE(plane ? "with an alpha plane" : "keyed alone");
        CDibImage picture(4, 2, 24);
        for (LONG x = 0; x < 4; x++) {
            picture.SetPixelColor(x, 0, x % 2 ? Q(10, 200, 10) : Q(200, 10, 10));
            picture.SetPixelColor(x, 1, Q(10, 10, BYTE(50 * x)));
        }
        if (plane) {
            picture.AlphaCreate();
            picture.AlphaSet(BYTE(90));
        }
        picture.SetTransColor(Q(10, 200, 10));
        picture.SetTransIndex(0);
        const CDibImage original = picture;
        ASSERT_TRUE(ToTrueColourAsShown(picture));
        EXPECT_EQ(picture.GetTransIndex(), -1);
        ASSERT_TRUE(picture.AlphaIsValid());
        for (LONG y = 0; y < 2; y++)
            for (LONG x = 0; x < 4; x++) {
                EXPECT_TRUE(SameRgb(picture.GetPixelColor(x, y), original.GetPixelColor(x, y))) << x << "," << y;
                const int want = y == 0 && x % 2 ? 0 : plane ? 90 : 255;
                EXPECT_EQ(picture.AlphaGet(x, y), want) << x << "," << y;
            }
    }
}

// Back to the palette only when every pixel is one of its colours, opaque,
// or see-through where it has a transparent index.
TEST(BackToPalette, OnlyAPictureOfThePalettesOwnColoursGoesBack)
{
    const CDibImage model = FourEntryPicture(TrueColourCase{"", 4, 2, false, false, {}});
    CDibImage picture = model;
    ASSERT_TRUE(ToTrueColourAsShown(picture));
    picture.SetPixelColor(2, 0, Q(200, 10, 10));   // entries 0 and 3's colour where see-through entry 2 was
    picture.AlphaSet(2, 0, 255);
    CDibImage back = picture;
    ASSERT_TRUE(BackToPaletteOf(back, model));
    ASSERT_EQ(back.GetBpp(), 4);
    EXPECT_EQ(back.GetTransIndex(), 2);
    EXPECT_FALSE(back.AlphaIsValid());
    for (LONG y = 0; y < 2; y++)
        for (LONG x = 0; x < 8; x++) {
            const int entry = (x + y) % 4;
            // A pixel left as it was keeps its entry; a changed one takes
            // the first entry of its colour.
            const int want = x == 2 && y == 0 ? 0 : entry;
            EXPECT_EQ(back.GetPixelIndex(x, y), want) << x << "," << y;
        }

    // A shown pixel made fully see-through takes the transparent index, the
    // first entry too; its neighbours keep theirs. A pixel painted opaque in
    // entries 0 and 3's colour takes the first of them that is not the
    // transparent one; entry 3's own pixels keep it.
    for (const LONG key : {2, 0}) {
        SCOPED_TRACE(key);
        const CDibImage keyed = FourEntryPicture(TrueColourCase{"", 4, key, false, false, {}});
        CDibImage hidden = keyed;
        ASSERT_TRUE(ToTrueColourAsShown(hidden));
        hidden.AlphaSet(1, 0, 0);
        hidden.SetPixelColor(5, 0, Q(200, 10, 10));
        ASSERT_TRUE(BackToPaletteOf(hidden, keyed));
        EXPECT_EQ(hidden.GetTransIndex(), key);
        EXPECT_EQ(hidden.GetPixelIndex(1, 0), key);
        EXPECT_EQ(hidden.GetPixelIndex(2, 0), 2);
        EXPECT_EQ(hidden.GetPixelIndex(1, 1), 2);
        EXPECT_EQ(hidden.GetPixelIndex(5, 0), key == 0 ? 3 : 0);
        EXPECT_EQ(hidden.GetPixelIndex(3, 0), 3);
    }

    // Black is no see-through entry of a picture without a transparent index.
    CDibImage bits(8, 2, 1);
    bits.SetGrayPalette();
    for (LONG y = 0; y < 2; y++)
        for (LONG x = 0; x < 8; x++) bits.SetPixelIndex(x, y, BYTE(y));
    CDibImage wide = bits;
    ASSERT_TRUE(ToTrueColourAsShown(wide));
    ASSERT_TRUE(BackToPaletteOf(wide, bits));
    EXPECT_EQ(wide.GetBpp(), 1);
    EXPECT_EQ(wide.GetPixelIndex(3, 0), 0);
    EXPECT_EQ(wide.GetPixelIndex(3, 1), 1);

    // A model whose alpha plane hides a pixel, and one whose entries carry
    // alpha (entry 2 half opaque).
    CDibImage withPlane = model;
    withPlane.AlphaCreate();
    withPlane.AlphaSet(BYTE(255));
    withPlane.AlphaSet(4, 1, 0);
    const CDibImage entryAlpha = FourEntryPicture(TrueColourCase{"", 8, -1, true, true, {}});
    const struct {
        const char* name;
        const CDibImage& model;
        LONG x, y;  // the pixel changed; -1 for every one
        RGBQUAD colour;
        BYTE alpha;
    } refused[] = {
        {"a colour of its own", model, 5, 1, Q(11, 200, 10), 255},
        {"half see-through", model, 5, 1, Q(10, 200, 10), 128},
        {"half see-through in its own entry's colour", model, 1, 0, Q(10, 200, 10), 128},
        {"opaque in the see-through entry's colour", model, 5, 1, Q(10, 10, 200), 255},
        {"shown where the model's alpha plane hid it", withPlane, 4, 1, Q(10, 200, 10), 255},
        {"opaque in a half-opaque entry's colour", entryAlpha, -1, -1, Q(10, 10, 200), 255},
    };
    for (const auto& r : refused) {
        CDibImage changed = r.model;
        ASSERT_TRUE(ToTrueColourAsShown(changed)) << r.name;
        for (LONG y = 0; y < 2; y++)
            for (LONG x = 0; x < 8; x++)
                if (r.x < 0 || (x == r.x && y == r.y)) {
                    changed.SetPixelColor(x, y, r.colour);
                    changed.AlphaSet(x, y, r.alpha);
                }
        const LONG x = std::max<LONG>(r.x, 0), y = std::max<LONG>(r.y, 0);
        EXPECT_FALSE(BackToPaletteOf(changed, r.model)) << r.name;
        EXPECT_EQ(changed.GetBpp(), 24) << r.name;
        EXPECT_TRUE(SameRgb(changed.GetPixelColor(x, y), r.colour)) << r.name;
        EXPECT_EQ(changed.AlphaGet(x, y), r.alpha) << r.name;
    }
}

}  // namespace
