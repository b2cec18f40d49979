// A picture read back, or made by a command, against what the view showed
// of another: the opacity of each pixel and its colour where it shows.
#pragma once

#include "PixelQuad.h"
#include "TestFiles.h"
#include "Utf8Text.h"
#include "document/ImageLoader.h"
#include "document/SeeThrough.h"
#include "imagelib/DibImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace testsupport {

struct ShownDifference {
    int otherOpacity = 0;  // pixels of another opacity
    int otherColour = 0;   // shown pixels of another colour, when exact
    double meanColour = 0;  // the mean difference of a shown pixel's channel
    long shown = 0;         // pixels that show
};

// Pixel (x, y) of `got` against pixel (x, y + dy) of `screen`, y counted
// from the bottom row. With oneLevel only whether a pixel shows counts, as a
// GIF keeps it (from half opaque: 128); with exact each colour that shows
// must be the screen's, else only their mean difference is told.
inline ShownDifference CompareAsShown(const CDibImage& screen, const CDibImage& got, bool oneLevel, bool exact,
                                      LONG dy = 0)
{
    ShownDifference d;
    double sum = 0;
    for (LONG y = 0; y < LONG(got.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(got.GetWidth()); ++x) {
            int opacity = ShownOpacity(screen, x, y + dy);
            if (oneLevel) opacity = opacity < 128 ? 0 : 255;
            d.otherOpacity += ShownOpacity(got, x, y) != opacity;
            if (opacity == 0) continue;
            const RGBQUAD want = screen.GetPixelColor(x, y + dy), read = got.GetPixelColor(x, y);
            d.otherColour += exact && !SameRgb(want, read);
            sum += std::abs(want.rgbRed - read.rgbRed) + std::abs(want.rgbGreen - read.rgbGreen) +
                   std::abs(want.rgbBlue - read.rgbBlue);
            ++d.shown;
        }
    if (d.shown) d.meanColour = sum / double(3 * d.shown);
    return d;
}

// Saves the picture the screen shows with save(path) in each format that
// keeps see-through pixels, into dir, and expects each file to read back
// as the screen shows it; a GIF of more colours than it holds is dithered,
// and its colours are compared on the mean.
template <class Save>
void ExpectEachFormatSavesAsShown(const CDibImage& screen, const TempDir& dir, Save save)
{
    const struct {
        const char* extension;
        bool oneLevel;  // see-through or not, as a GIF keeps it
    } formats[] = {{"png", false}, {"tif", false}, {"tga", false}, {"ico", false}, {"gif", true}};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.extension);
        const CString path = Wide(dir.File(std::string("saved.") + format.extension));
        ASSERT_TRUE(save(path));
        CDibImage file;
        ASSERT_TRUE(LoadImageFile(&file, path, 0, 0));
        ASSERT_EQ(screen.GetWidth(), file.GetWidth());
        ASSERT_EQ(screen.GetHeight(), file.GetHeight());
        const ShownDifference d = CompareAsShown(screen, file, format.oneLevel, !format.oneLevel || screen.IsIndexed());
        EXPECT_EQ(0, d.otherOpacity) << "pixels of another opacity";
        EXPECT_EQ(0, d.otherColour) << "shown pixels of another colour";
        ASSERT_LT(0, d.shown);
        EXPECT_LE(d.meanColour, 3.0);
    }
}

}  // namespace testsupport
