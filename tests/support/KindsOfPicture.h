// The kinds of picture a user can open (1-, 4- and 8-bit palettes, grey,
// true colour, true colour with an alpha plane; palette pictures with a
// transparent index or unused alpha bytes), each drawn from one pattern
// of hard-edged blocks that effects blur, turn and mix into colours a
// palette lacks; the exact comparison undo must pass; and the check of an
// effect on each kind against the same effect on its true-colour copy.
#pragma once

#include "imagelib/DibImage.h"
#include "imagelib/TrueColour.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

struct PictureKind {
    const char* name;
    CDibImage (*make)();
};

namespace kinds {

const LONG kWidth = 24, kHeight = 18;

// Blocks of 4 x 3 pixels, each a step further along the palette.
inline BYTE BlockIndex(LONG x, LONG y, int entries) { return BYTE((x / 4 * 5 + y / 3 * 3) % entries); }

// Warm, saturated colours away from grey, so that a hue turn shows.
inline RGBQUAD Entry(int i, int entries)
{
    const int step = 255 * i / (entries > 1 ? entries - 1 : 1);
    return RGBQUAD{BYTE(40 + step / 4), BYTE(60 + step / 2), BYTE(120 + step * 135 / 255), 0};
}

inline CDibImage Palette(DWORD bpp)
{
    const int entries = 1 << bpp;
    CDibImage picture(DWORD(kWidth), DWORD(kHeight), bpp);
    for (int i = 0; i < entries; ++i) {
        const RGBQUAD c = Entry(i, entries);
        picture.SetPaletteColor(BYTE(i), RGB(c.rgbRed, c.rgbGreen, c.rgbBlue));
    }
    for (LONG y = 0; y < kHeight; ++y)
        for (LONG x = 0; x < kWidth; ++x) picture.SetPixelIndex(x, y, BlockIndex(x, y, entries));
    return picture;
}

inline CDibImage Grey()
{
    CDibImage picture(DWORD(kWidth), DWORD(kHeight), 8);
    picture.SetGrayPalette();
    for (LONG y = 0; y < kHeight; ++y)
        for (LONG x = 0; x < kWidth; ++x) picture.SetPixelIndex(x, y, BYTE(BlockIndex(x, y, 16) * 17));
    return picture;
}

inline CDibImage TrueColour()
{
    CDibImage picture = Palette(8);
    picture.IncreaseBpp(24);
    return picture;
}

// See-through towards the right edge.
inline CDibImage WithAlpha()
{
    CDibImage picture = TrueColour();
    picture.AlphaCreate();
    for (LONG y = 0; y < kHeight; ++y)
        for (LONG x = 0; x < kWidth; ++x) picture.AlphaSet(x, y, BYTE(255 - x * 10));
    return picture;
}

// The 8-bit palette whose entries carry alpha, 200 and 0 in turn, which
// the view uses or, as in a palette PNG's after its palette alpha is
// switched off, leaves aside.
inline CDibImage WithEntryAlpha(bool used)
{
    CDibImage picture = Palette(8);
    for (int i = 0; i < 256; ++i) {
        RGBQUAD c = picture.GetPaletteColor(BYTE(i));
        c.rgbReserved = BYTE(i % 2 ? 0 : 200);
        picture.SetPaletteColor(BYTE(i), c);
    }
    picture.AlphaPaletteEnable(used);
    return picture;
}

}  // namespace kinds

inline const PictureKind (&PictureKinds())[6]
{
    static const PictureKind table[] = {
        {"1-bit palette", [] { return kinds::Palette(1); }},
        {"4-bit palette", [] { return kinds::Palette(4); }},
        {"8-bit palette", [] { return kinds::Palette(8); }},
        {"grey", kinds::Grey},
        {"true colour", kinds::TrueColour},
        {"true colour with alpha", kinds::WithAlpha},
    };
    return table;
}

// Palette pictures whose see-through pixels are not in their colours: one
// with a transparent index (the blocks at x 0 to 3, y 3 to 5) whose colour
// another entry shows (the blocks at x 4 to 7, y 0 to 2, as encoders often
// repeat the transparent entry's colour), and one whose palette holds alpha
// bytes the view leaves aside, as a palette PNG's after its palette alpha
// is switched off.
inline const PictureKind (&SeeThroughPaletteKinds())[2]
{
    static const PictureKind table[] = {
        {"8-bit palette with a transparent index",
         [] {
             CDibImage picture = kinds::Palette(8);
             picture.SetPaletteColor(5, picture.GetPaletteColor(3));
             picture.SetTransIndex(3);
             return picture;
         }},
        {"8-bit palette with its alpha switched off", [] { return kinds::WithEntryAlpha(false); }},
    };
    return table;
}

// The picture as true colour, as an effect reads it: see-through pixels in
// an alpha plane.
inline CDibImage TrueColourOf(const CDibImage& picture)
{
    CDibImage copy(picture);
    ToTrueColourAsShown(copy);
    return copy;
}

// The same colours (and alpha, where either has a plane) at every pixel,
// whatever each stores them as.
inline bool SameColours(const CDibImage& a, const CDibImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
    if (a.AlphaIsValid() != b.AlphaIsValid()) return false;
    for (LONG y = 0; y < LONG(a.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(a.GetWidth()); ++x) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            if (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue) return false;
            if (a.AlphaIsValid() && a.AlphaGet(x, y) != b.AlphaGet(x, y)) return false;
        }
    return true;
}

// The same kind, palette, stored pixels and alpha: what undo gives back.
inline bool SamePicture(const CDibImage& a, const CDibImage& b)
{
    if (a.GetBpp() != b.GetBpp() || a.GetNumColors() != b.GetNumColors() || !SameColours(a, b)) return false;
    if (a.GetNumColors() && std::memcmp(a.GetPalette(), b.GetPalette(), a.GetNumColors() * sizeof(RGBQUAD)) != 0)
        return false;
    for (DWORD y = 0; y < a.GetHeight(); ++y)
        if (std::memcmp(a.GetBits(y), b.GetBits(y), a.GetEffWidth()) != 0) return false;
    return true;
}

// What an effect showed before OK and what OK committed.
struct EffectOutcome {
    std::string name;
    CDibImage preview, committed;
    // The preview is of the whole picture, so it equals what OK commits.
    bool wholePreview = true;
};

// run(picture), the outcomes of a few effects, on each kind and on its
// true-colour copy: the palette kinds preview and commit what the copy gets.
template <class Run, size_t N>
void ExpectEachKindAsItsTrueColourCopy(const PictureKind (&kinds)[N], Run run)
{
    for (const PictureKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const CDibImage picture = kind.make();
        const std::vector<EffectOutcome> got = run(picture);
        const std::vector<EffectOutcome> expected = run(TrueColourOf(picture));
        ASSERT_EQ(expected.size(), got.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(got[i].name);
            // A hue turn leaves greys as they are.
            if (!picture.IsGrayScale()) {
                EXPECT_FALSE(SameColours(picture, expected[i].committed)) << "the effect must change the picture";
            }
            EXPECT_TRUE(SameColours(expected[i].committed, got[i].committed));
            EXPECT_TRUE(SameColours(expected[i].preview, got[i].preview));
            if (got[i].wholePreview) {
                EXPECT_TRUE(SameColours(got[i].preview, got[i].committed));
            }
        }
    }
}

// The same on every kind a user can open.
template <class Run>
void ExpectEachKindAsItsTrueColourCopy(Run run)
{
    ExpectEachKindAsItsTrueColourCopy(PictureKinds(), run);
}

}  // namespace testsupport
