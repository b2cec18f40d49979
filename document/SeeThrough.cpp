/*
 * Works out how opaque each pixel is drawn and carries that through a reduction to a palette.
 * SeeThroughPixels turns ShownOpacity into a mask with one flag per pixel, and
 * ReduceKeepingSeeThrough uses such a mask to keep the marked pixels apart from the colours. An
 * empty mask stands for no marked pixel. Any other mask must come from a picture of the same width
 * and height, since it is indexed by x + y * width.
 */
#include "SeeThrough.h"

#include "effects/OptimalPalette.h"
#include "imagelib/WorkProgress.h"

#include <algorithm>

namespace {

bool SameColour(const RGBQUAD& a, const RGBQUAD& b)
{
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

// The colour under a see-through pixel is none of the picture's: each
// takes the colour of the visible pixel before it, so that it neither counts
// among the colours of the palette nor spreads its error to its neighbours.
void HideUnseenColours(CDibImage& picture, const std::vector<bool>& clear)
{
    const LONG w = LONG(picture.GetWidth()), h = LONG(picture.GetHeight());
    // Marked pixels ahead of the first visible one have no predecessor, so its colour seeds
    // `shown`. With an empty mask, or one that marks every pixel, there is no such colour and the
    // picture stays as it is.
    const auto first = std::find(clear.begin(), clear.end(), false);
    if (first == clear.end()) return;
    const size_t at = size_t(first - clear.begin());
    RGBQUAD shown = picture.GetPixelColor(LONG(at % w), LONG(at / w));
    for (LONG y = 0; y < h; ++y) {
        ReportWorkShare(uint64_t(y), uint64_t(h));
        for (LONG x = 0; x < w; ++x) {
            if (clear[size_t(y) * w + x])
                picture.SetPixelColor(x, y, shown);
            else
                shown = picture.GetPixelColor(x, y);
        }
    }
}

}  // namespace

int ShownOpacity(const CDibImage& picture, LONG x, LONG y)
{
    const int own = picture.AlphaIsValid() ? picture.AlphaGet(x, y) : 255;
    // The two opacities multiply: a pixel alpha of 128 on an entry of 128 gives 128 * 128 / 255 =
    // 64.
    if (picture.IsIndexed()) return own * EntryOpacity(picture, picture.GetPixelIndex(x, y)) / 255;
    return picture.IsTransparent() && SameColour(picture.GetPixelColor(x, y), picture.GetTransColor()) ? 0 : own;
}

bool MayShowSeeThrough(const CDibImage& picture)
{
    return picture.AlphaIsValid() || picture.IsTransparent() || picture.AlphaPaletteIsEnabled();
}

std::vector<bool> SeeThroughPixels(const CDibImage& picture)
{
    if (!MayShowSeeThrough(picture)) return {};
    const LONG w = LONG(picture.GetWidth()), h = LONG(picture.GetHeight());
    std::vector<bool> mask(size_t(w) * h);
    bool any = false;
    for (LONG y = 0; y < h; ++y) {
        ReportWorkShare(uint64_t(y), uint64_t(h));
        for (LONG x = 0; x < w; ++x) {
            const bool see = ShownOpacity(picture, x, y) < kOpaqueFrom;
            mask[size_t(y) * w + x] = see;
            any = any || see;
        }
    }
    // A mask without a mark is emptied, because callers test empty() to decide whether an entry
    // must be set aside.
    if (!any) mask.clear();
    return mask;
}

bool ReduceKeepingSeeThrough(CDibImage& picture, const std::vector<bool>& clear, bool dither)
{
    // Hiding the colours takes about a third of the time of the dithered
    // reduction after it.
    const int hiding = clear.empty() ? 0 : 25;
    {
        ScopedProgressPart part(0, hiding);
        HideUnseenColours(picture, clear);
    }
    // With marked pixels the reduction gets entries 0 to 254, which leaves 255 free for them.
    const DWORD colours = clear.empty() ? 256 : 255;
    {
        ScopedProgressPart part(hiding, 100);
        if (!ReduceToOptimalPalette(picture, dither, colours)) return false;
    }
    if (clear.empty()) return true;
    const BYTE index = BYTE(colours);
    picture.SetPaletteColor(index, 0, 0, 0, 0);
    const LONG w = LONG(picture.GetWidth()), h = LONG(picture.GetHeight());
    // Indexes can be set only now that the picture has its palette; until here the marked pixels
    // carry the index of a neighbour's colour.
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x)
            if (clear[size_t(y) * w + x]) picture.SetPixelIndex(x, y, index);
    picture.SetTransIndex(index);
    return true;
}
