#include "PictureForFormat.h"

#include "effects/OptimalPalette.h"
#include "imagelib/DibFormat.h"

#include <vector>

namespace {

// LZW with horizontal differencing: lossless, and read by every TIFF reader.
const DWORD kTiffLzw = 5;
// The alpha under which a pixel counts as transparent where a format keeps
// only on and off.
const BYTE kOpaqueFrom = 128;

bool SameColour(const RGBQUAD& a, const RGBQUAD& b)
{
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

// Whether every palette entry is a grey.
bool HasGreyPalette(const CDibImage& picture)
{
    for (DWORD i = 0; i < picture.GetNumColors(); ++i) {
        const RGBQUAD c = picture.GetPaletteColor(BYTE(i));
        if (c.rgbRed != c.rgbGreen || c.rgbGreen != c.rgbBlue) return false;
    }
    return true;
}

bool IsBlackAndWhite(const CDibImage& picture)
{
    return picture.GetBpp() == 1 && SameColour(picture.GetPaletteColor(0), RGBQUAD{0, 0, 0, 0}) &&
           SameColour(picture.GetPaletteColor(1), RGBQUAD{255, 255, 255, 0});
}

// The pixels of a true-colour picture that are see-through: under half in
// its alpha plane, or of its transparent colour. Empty when there are none.
std::vector<bool> SeeThrough(const CDibImage& picture)
{
    const LONG w = LONG(picture.GetWidth()), h = LONG(picture.GetHeight());
    const bool byAlpha = picture.AlphaIsValid(), byColour = !byAlpha && picture.IsTransparent();
    if (!byAlpha && !byColour) return {};
    const RGBQUAD clear = picture.GetTransColor();
    std::vector<bool> mask(size_t(w) * h);
    bool any = false;
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            const bool see = byAlpha ? picture.AlphaGet(x, y) < kOpaqueFrom
                                     : SameColour(picture.GetPixelColor(x, y), clear);
            mask[size_t(y) * w + x] = see;
            any = any || see;
        }
    if (!any) mask.clear();
    return mask;
}

// The palette entries whose pixels are see-through: the transparent index,
// and, where the palette carries alpha (a palette PNG's), each entry under
// half opaque. Empty when there are none.
std::vector<bool> ClearEntries(const CDibImage& picture)
{
    const DWORD colours = picture.GetNumColors();
    std::vector<bool> clear(colours);
    bool any = false;
    for (DWORD i = 0; i < colours; ++i) {
        clear[i] = LONG(i) == picture.GetTransIndex() ||
                   (picture.AlphaPaletteIsEnabled() && picture.GetPaletteColor(BYTE(i)).rgbReserved < kOpaqueFrom);
        any = any || clear[i];
    }
    if (!any) clear.clear();
    return clear;
}

// A GIF keeps one transparent index: the pixels of every see-through entry
// take the first such entry (the transparent index when there is one), which
// becomes the GIF's.
void OneClearEntry(CDibImage& converted, const std::vector<bool>& clear)
{
    const LONG own = converted.GetTransIndex();
    BYTE index = 0;
    while (!clear[index]) ++index;
    if (own >= 0 && size_t(own) < clear.size()) index = BYTE(own);
    const LONG w = LONG(converted.GetWidth()), h = LONG(converted.GetHeight());
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            const BYTE at = converted.GetPixelIndex(x, y);
            if (at < clear.size() && clear[at]) converted.SetPixelIndex(x, y, index);
        }
    converted.SetTransIndex(index);
}

// A GIF holds 256 colours: a true-colour picture (or a palette one whose
// transparency is an alpha plane) gets its own optimal palette, dithered so
// that gradients do not band; with see-through pixels the palette keeps its
// last entry for them, the GIF's transparent index.
bool ReduceForGif(const CDibImage& picture, CDibImage& converted)
{
    const std::vector<bool> clear = SeeThrough(picture);
    converted.Copy(picture);
    converted.AlphaDelete();
    if (converted.IsIndexed() && !converted.IncreaseBpp(24)) return false;
    const DWORD colours = clear.empty() ? 256 : 255;
    if (!ReduceToOptimalPalette(converted, true, colours)) return false;
    if (clear.empty()) return true;
    const BYTE index = BYTE(colours);
    converted.SetPaletteColor(index, 0, 0, 0, 0);
    const LONG w = LONG(converted.GetWidth()), h = LONG(converted.GetHeight());
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x)
            if (clear[size_t(y) * w + x]) converted.SetPixelIndex(x, y, index);
    converted.SetTransIndex(index);
    return true;
}

}  // namespace

CDibImage* PictureForFormat(CDibImage& picture, int type, CDibImage& converted, FormatRefusal& refusal)
{
    refusal = FormatRefusal::kNone;
    if (!DibFitsWriter(picture, DWORD(type))) {
        refusal = FormatRefusal::kTooLarge;
        return nullptr;
    }
    bool made = true;
    switch (type) {
    case kDibGif:
        if (picture.IsIndexed() && !picture.AlphaIsValid()) {
            const std::vector<bool> clear = ClearEntries(picture);
            // The transparent index alone is written as it is.
            if (clear.empty() || (!picture.AlphaPaletteIsEnabled() && picture.GetTransIndex() >= 0))
                return &picture;
            converted.Copy(picture);
            OneClearEntry(converted, clear);
            break;
        }
        made = ReduceForGif(picture, converted);
        break;
    case kDibWbmp:
        if (IsBlackAndWhite(picture)) return &picture;
        // Black and white by error diffusion: a photo keeps its tones.
        converted.Copy(picture);
        made = (converted.GetBpp() > 1 || converted.IncreaseBpp(8)) && converted.Dither(0);
        break;
    case kDibPgx:
        if (picture.IsIndexed() && picture.IsGrayScale()) return &picture;
        converted.Copy(picture);
        made = converted.GrayScale();
        break;
    case kDibTga:
        // Palettes of 2 and 16 entries are written as 256.
        if (picture.GetBpp() >= 8) return &picture;
        converted.Copy(picture);
        made = converted.IncreaseBpp(8);
        break;
    case kDibJpeg:
    case kDibJp2:
    case kDibJpc:
    case kDibPnm:
    case kDibRas:
        // These take grey levels or true colour, not a palette.
        if (!picture.IsIndexed() || picture.IsGrayScale()) return &picture;
        converted.Copy(picture);
        made = HasGreyPalette(picture) ? converted.GrayScale() : converted.IncreaseBpp(24);
        break;
    default:
        return &picture;
    }
    if (made && converted.IsValid()) return &converted;
    refusal = FormatRefusal::kNoMemory;
    return nullptr;
}

DWORD SaveEncodeOption(const CDibImage& picture, int type)
{
    return type == kDibTiff && picture.GetBpp() > 8 ? kTiffLzw : 0;
}
