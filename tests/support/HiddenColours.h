// Pictures whose see-through pixels hide a colour that nothing else in them
// shows, and the check that what a tool made of one shows none of it: the
// kinds' palette picture with its transparent index hiding pure blue, and a
// sprite of soft alpha hiding pure green under alpha 0.
#pragma once

#include "KindsOfPicture.h"
#include "document/SeeThrough.h"
#include "imagelib/DibImage.h"

#include <algorithm>

namespace testsupport {

struct HiddenColourKind {
    const char* name;
    CDibImage (*make)();
    RGBQUAD hidden;
};

namespace hidden {

const RGBQUAD kBlue = {255, 0, 0, 0}, kGreen = {0, 255, 0, 0};

// The see-through palette of the kinds (its blocks at x 0 to 3, y 3 to 5
// see-through) with the transparent entry pure blue.
inline CDibImage BlueUnderIndex()
{
    CDibImage picture = kinds::Palette(8);
    picture.SetPaletteColor(3, kBlue);
    picture.SetTransIndex(3);
    return picture;
}

// The kinds' true-colour blocks with an alpha plane: the four left columns
// pure green at alpha 0, the rest from opaque down to a third in steps.
inline CDibImage GreenUnderSoftAlpha()
{
    CDibImage picture = kinds::TrueColour();
    picture.AlphaCreate();
    for (LONG y = 0; y < kinds::kHeight; ++y)
        for (LONG x = 0; x < kinds::kWidth; ++x) {
            if (x < 4) picture.SetPixelColor(x, y, kGreen);
            picture.AlphaSet(x, y, BYTE(x < 4 ? 0 : 255 - x % 4 * 55));
        }
    return picture;
}

}  // namespace hidden

inline const HiddenColourKind (&HiddenColourKinds())[2]
{
    static const HiddenColourKind table[] = {
        {"palette hiding blue under its transparent index", hidden::BlueUnderIndex, hidden::kBlue},
        {"sprite hiding green under alpha 0", hidden::GreenUnderSoftAlpha, hidden::kGreen},
    };
    return table;
}

// Whether the colour shows the hidden one, alone or mixed half and half with
// white or with any colour of the kinds' palettes: its channel stands out
// from the other two by more than in any of those colours.
inline bool ShowsHidden(const RGBQUAD& colour, const RGBQUAD& hidden)
{
    const BYTE c[3] = {colour.rgbBlue, colour.rgbGreen, colour.rgbRed};
    const BYTE h[3] = {hidden.rgbBlue, hidden.rgbGreen, hidden.rgbRed};
    const int channel = int(std::max_element(h, h + 3) - h);
    const int others = std::max(c[(channel + 1) % 3], c[(channel + 2) % 3]);
    return c[channel] - others > 100;
}

// The pixels of `made` that show (as the view shows it) the hidden colour.
inline long HiddenShown(const CDibImage& made, const RGBQUAD& hidden)
{
    long shown = 0;
    for (LONG y = 0; y < LONG(made.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(made.GetWidth()); ++x)
            shown += ShownOpacity(made, x, y) > 0 && ShowsHidden(made.GetPixelColor(x, y), hidden);
    return shown;
}

}  // namespace testsupport
