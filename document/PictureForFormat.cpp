#include "PictureForFormat.h"

#include "SeeThrough.h"
#include "imagelib/DibFormat.h"
#include "imagelib/WorkProgress.h"

#include <vector>

namespace {

// LZW with horizontal differencing: lossless, and read by every TIFF reader.
const DWORD kTiffLzw = 5;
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

// Whether any pixel is drawn less than opaque.
bool HasSeeThrough(const CDibImage& picture)
{
    if (!MayShowSeeThrough(picture)) return false;
    const LONG w = LONG(picture.GetWidth()), h = LONG(picture.GetHeight());
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x)
            if (ShownOpacity(picture, x, y) < 255) return true;
    return false;
}

// The palette entries whose pixels are see-through where a format keeps
// only on and off. Empty when there are none.
std::vector<bool> ClearEntries(const CDibImage& picture)
{
    const DWORD colours = picture.GetNumColors();
    std::vector<bool> clear(colours);
    bool any = false;
    for (DWORD i = 0; i < colours; ++i) {
        clear[i] = EntryOpacity(picture, BYTE(i)) < kOpaqueFrom;
        any = any || clear[i];
    }
    if (!any) clear.clear();
    return clear;
}

// The picture in true colour with its opacity in an alpha plane, the one
// form of see-through pixels the formats with an alpha channel write.
bool WithAlphaPlane(const CDibImage& picture, CDibImage& converted)
{
    converted.Copy(picture);
    if (converted.IsIndexed() && !converted.IncreaseBpp(24)) return false;
    if (!converted.AlphaIsValid()) converted.AlphaCreate();
    if (!converted.AlphaIsValid()) return false;
    const LONG w = LONG(picture.GetWidth()), h = LONG(picture.GetHeight());
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) converted.AlphaSet(x, y, BYTE(ShownOpacity(picture, x, y)));
    converted.SetTransIndex(-1);
    converted.AlphaPaletteEnable(false);
    return true;
}

// The picture drawn onto white, as the print layout draws it, for a format
// without see-through pixels. A palette picture keeps its palette, each
// entry mixed with white by its opacity.
bool OntoWhite(const CDibImage& picture, CDibImage& converted)
{
    const RGBQUAD white{255, 255, 255, 0};
    if (picture.IsIndexed() && !picture.AlphaIsValid()) {
        converted.Copy(picture);
        for (DWORD i = 0; i < picture.GetNumColors(); ++i) {
            const RGBQUAD c = picture.GetPaletteColor(BYTE(i));
            const int a = EntryOpacity(picture, BYTE(i));
            const auto mix = [a](BYTE channel) { return BYTE((255 * (255 - a) + channel * a) / 255); };
            converted.SetPaletteColor(BYTE(i), mix(c.rgbRed), mix(c.rgbGreen), mix(c.rgbBlue), 0);
        }
        converted.SetTransIndex(-1);
        converted.AlphaPaletteEnable(false);
        return true;
    }
    if (!WithAlphaPlane(picture, converted)) return false;
    converted.SetTransColor(white);
    converted.AlphaStrip();
    return !converted.AlphaIsValid();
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
    // Seeking the see-through pixels of a picture that can have any takes
    // about a sixth of the time of what follows; the copy about a fiftieth.
    const int seeking = MayShowSeeThrough(picture) ? 15 : 0;
    std::vector<bool> clear;
    {
        ScopedProgressPart part(0, seeking);
        clear = SeeThroughPixels(picture);
    }
    converted.Copy(picture);
    converted.AlphaDelete();
    if (converted.IsIndexed() && !converted.IncreaseBpp(24)) return false;
    ScopedProgressPart reducing(seeking + 2, 100);
    return ReduceKeepingSeeThrough(converted, clear, true);
}

// How a format's writer keeps see-through pixels.
enum class Keeps {
    kNothing,       // drawn onto white
    kOneLevel,      // a GIF's transparent index
    kAlphaPlane,    // true colour with an alpha plane, not a key colour or a palette's transparency
    kPlaneOrEntry,  // an alpha plane, or a palette's alpha and its transparent index
};

Keeps KeptBy(int type)
{
    switch (type) {
    case kDibPng:
        return Keeps::kPlaneOrEntry;
    case kDibGif:
        return Keeps::kOneLevel;
    case kDibIco:
    case kDibTiff:
    case kDibTga:
        return Keeps::kAlphaPlane;
    default:
        return Keeps::kNothing;
    }
}

// Whether a palette picture's see-through pixels lie in its alpha plane and
// its entries at once, as a turn by any angle leaves a GIF: the writer of
// an alpha plane writes each pixel's colour with that alpha alone.
bool SeeThroughInPlaneAndEntries(const CDibImage& picture)
{
    return picture.IsIndexed() && picture.AlphaIsValid() &&
           (picture.IsTransparent() || picture.AlphaPaletteIsEnabled());
}

// See-through pixels in the form the format keeps: `picture` itself when
// it keeps them as they are (or there are none), else `converted`; null
// without memory.
CDibImage* SeeThroughForFormat(CDibImage& picture, int type, CDibImage& converted)
{
    const Keeps keeps = KeptBy(type);
    const bool asItIs = keeps == Keeps::kOneLevel ||
                        (keeps == Keeps::kPlaneOrEntry && !SeeThroughInPlaneAndEntries(picture)) ||
                        (keeps == Keeps::kAlphaPlane && !picture.IsIndexed() && !picture.IsTransparent() &&
                         picture.AlphaIsValid());
    if (asItIs || !HasSeeThrough(picture)) return &picture;
    const bool made = keeps == Keeps::kNothing ? OntoWhite(picture, converted) : WithAlphaPlane(picture, converted);
    return made ? &converted : nullptr;
}

}  // namespace

CDibImage* PictureForFormat(CDibImage& picture, int type, CDibImage& converted, FormatRefusal& refusal)
{
    refusal = FormatRefusal::kNone;
    if (!DibFitsWriter(picture, DWORD(type))) {
        refusal = FormatRefusal::kTooLarge;
        return nullptr;
    }
    CDibImage* source = SeeThroughForFormat(picture, type, converted);
    if (!source) {
        refusal = FormatRefusal::kNoMemory;
        return nullptr;
    }
    // The copy the format's own conversion works on.
    const auto working = [&]() -> CDibImage& {
        if (source != &converted) converted.Copy(*source);
        return converted;
    };
    bool made = true;
    switch (type) {
    case kDibGif:
        if (source->IsIndexed() && !source->AlphaIsValid()) {
            const std::vector<bool> clear = ClearEntries(*source);
            // The transparent index alone is written as it is.
            if (clear.empty() || (!source->AlphaPaletteIsEnabled() && source->GetTransIndex() >= 0)) return source;
            OneClearEntry(working(), clear);
            break;
        }
        made = ReduceForGif(*source, converted);
        break;
    case kDibWbmp:
        if (IsBlackAndWhite(*source)) return source;
        // Black and white by error diffusion: a photo keeps its tones.
        made = (working().GetBpp() > 1 || converted.IncreaseBpp(8)) && converted.Dither(0);
        break;
    case kDibPgx:
        if (source->IsIndexed() && source->IsGrayScale()) return source;
        made = working().GrayScale();
        break;
    case kDibIco:
        // Alpha bytes the view leaves aside are no alpha: the icon's palette
        // carries none of them.
        if (!source->IsIndexed() || source->AlphaPaletteIsEnabled() || !source->AlphaPaletteIsValid()) return source;
        working().AlphaPaletteClear();
        break;
    case kDibTga:
        // Palettes of 2 and 16 entries are written as 256.
        if (source->GetBpp() >= 8) return source;
        made = working().IncreaseBpp(8);
        break;
    case kDibJpeg:
    case kDibJp2:
    case kDibJpc:
    case kDibPnm:
    case kDibRas:
        // These take grey levels or true colour, not a palette.
        if (!source->IsIndexed() || source->IsGrayScale()) return source;
        made = HasGreyPalette(*source) ? working().GrayScale() : working().IncreaseBpp(24);
        break;
    default:
        return source;
    }
    if (made && converted.IsValid()) return &converted;
    refusal = FormatRefusal::kNoMemory;
    return nullptr;
}

CDibImage* ShownOnWhite(CDibImage& picture, CDibImage& converted)
{
    if (!HasSeeThrough(picture)) return &picture;
    return OntoWhite(picture, converted) ? &converted : nullptr;
}

DWORD SaveEncodeOption(const CDibImage& picture, int type)
{
    return type == kDibTiff && picture.GetBpp() > 8 ? kTiffLzw : 0;
}
