#include "TrueColour.h"

#include "DibImage.h"
#include "DibRows.h"
#include "ShownOpacity.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace {

uint32_t Key(BYTE r, BYTE g, BYTE b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | b; }

// An entry and a pixel of blue, green, red bytes.
bool SameColour(const RGBQUAD& c, const BYTE* bgr)
{
    return c.rgbBlue == bgr[0] && c.rgbGreen == bgr[1] && c.rgbRed == bgr[2];
}

// Gives rgb an alpha plane (opaque where it had none) with 0 at each pixel
// clear(row of source, x) names, and drops its colour key. False without
// memory, rgb then as it was.
template <class Clear>
bool ClearInAlpha(CDibImage& rgb, const CDibImage& source, Clear clear)
{
    if (!rgb.AlphaIsValid()) {
        rgb.AlphaCreate();
        if (!rgb.AlphaIsValid()) return false;
        rgb.AlphaSet(BYTE(255));
    }
    BYTE* alpha = rgb.AlphaGetBits();
    const LONG w = LONG(source.GetWidth()), h = LONG(source.GetHeight());
    for (LONG y = 0; y < h; ++y) {
        const BYTE* row = source.GetBits(DWORD(y));
        for (LONG x = 0; x < w; ++x)
            if (clear(row, x)) alpha[size_t(y) * w + x] = 0;
    }
    rgb.SetTransIndex(-1);
    return true;
}

// Gives rgb, the palette picture source in true colour, an alpha plane of
// what the view shows of each pixel: source's own alpha (full without a
// plane) weighed by its entry's opacity. False without memory, rgb then as
// it was.
bool TakeShownAlpha(CDibImage& rgb, const CDibImage& source)
{
    if (!rgb.AlphaIsValid()) rgb.AlphaCreate();
    if (!rgb.AlphaIsValid()) return false;
    RGBQUAD shown[256];
    ShownPalette(source, shown);
    const BYTE* own = source.AlphaGetBits();
    BYTE* alpha = rgb.AlphaGetBits();
    const LONG w = LONG(source.GetWidth()), h = LONG(source.GetHeight());
    const int bpp = source.GetBpp();
    for (LONG y = 0; y < h; ++y) {
        const BYTE* row = source.GetBits(DWORD(y));
        const size_t at = size_t(y) * w;
        for (LONG x = 0; x < w; ++x) {
            const int entry = shown[dibrows::RawIndex(row, x, bpp)].rgbReserved;
            alpha[at + x] = BYTE((own ? own[at + x] : 255) * entry / 255);
        }
    }
    return true;
}

}  // namespace

bool IncreaseToTrueColour(CDibImage& picture)
{
    if (!picture.IsIndexed() || picture.AlphaPaletteIsEnabled() || !picture.AlphaPaletteIsValid())
        return picture.IncreaseBpp(24);
    // Kept to give back should the raise fail.
    RGBQUAD palette[256];
    const DWORD count = std::min<DWORD>(picture.GetNumColors(), 256);
    std::copy(picture.GetPalette(), picture.GetPalette() + count, palette);
    picture.AlphaPaletteClear();
    if (picture.IncreaseBpp(24)) return true;
    picture.SetPalette(palette, count);
    return false;
}

bool ToTrueColourAsShown(CDibImage& picture)
{
    if (!picture.IsValid()) return false;
    if (!picture.IsIndexed()) {
        if (!picture.IsTransparent()) return true;
        // The view leaves out every pixel of the key's colour, and would
        // leave out that colour put on it later too.
        const RGBQUAD key = picture.GetTransColor();
        return ClearInAlpha(picture, picture, [&](const BYTE* row, LONG x) { return SameColour(key, row + x * 3); });
    }
    // Worked on a copy: the palette picture is at most a third of the result.
    CDibImage rgb;
    rgb.Copy(picture);
    if (!rgb.IsValid() || !IncreaseToTrueColour(rgb)) return false;
    const bool seeThrough =
        picture.AlphaIsValid() || picture.AlphaPaletteIsEnabled() || picture.GetTransIndex() != -1;
    if (seeThrough && !TakeShownAlpha(rgb, picture)) return false;
    picture.Transfer(rgb);
    return true;
}

bool BackToPaletteOf(CDibImage& picture, const CDibImage& model)
{
    if (!picture.IsValid() || picture.IsIndexed() || !model.IsIndexed() || model.AlphaIsValid() ||
        model.AlphaPaletteIsEnabled() || picture.GetWidth() != model.GetWidth() ||
        picture.GetHeight() != model.GetHeight())
        return false;
    RGBQUAD shown[256];
    ShownPalette(model, shown);
    bool clear[256];
    for (int i = 0; i < 256; ++i) clear[i] = shown[i].rgbReserved == 0;
    const LONG transIndex = model.GetTransIndex();
    const bool keyed = transIndex >= 0 && DWORD(transIndex) < model.GetNumColors();
    // An opaque colour takes the first entry of it that shows.
    std::unordered_map<uint32_t, BYTE> entries;
    const RGBQUAD* palette = model.GetPalette();
    const DWORD count = std::min<DWORD>(model.GetNumColors(), 256);
    for (DWORD i = count; i-- > 0;)
        if (!clear[i]) entries[Key(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue)] = BYTE(i);
    CDibImage indexed;
    indexed.Copy(model);
    if (!indexed.IsValid()) return false;
    const BYTE* alpha = picture.AlphaGetBits();
    const LONG w = LONG(picture.GetWidth()), h = LONG(picture.GetHeight());
    const int bpp = model.GetBpp();
    for (LONG y = 0; y < h; ++y) {
        const BYTE* from = picture.GetBits(DWORD(y));
        BYTE* to = indexed.GetBits(DWORD(y));
        for (LONG x = 0; x < w; ++x, from += 3) {
            const BYTE a = alpha ? alpha[size_t(y) * w + x] : BYTE(255);
            // Most pixels still show the entry they came from: it stays.
            const BYTE was = dibrows::RawIndex(to, x, bpp);
            if (was < count) {
                const RGBQUAD& c = palette[was];
                if (clear[was] ? a == 0 : a == 255 && SameColour(c, from)) continue;
            }
            if (a == 0 && keyed) {
                dibrows::RawSetIndex(to, x, bpp, BYTE(transIndex));
                continue;
            }
            const auto entry = a == 255 ? entries.find(Key(from[2], from[1], from[0])) : entries.end();
            if (entry == entries.end()) return false;
            dibrows::RawSetIndex(to, x, bpp, entry->second);
        }
    }
    picture.Transfer(indexed);
    return true;
}
