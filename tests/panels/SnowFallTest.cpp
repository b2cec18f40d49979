// The snow render without windows: the density's curve points, no snow
// without a snow layer, and OK's render on the whole picture putting the
// preview's snow on the selected part whatever the box's shape.
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"
#include "panels/SnowFall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Shared by the preview and the whole-picture render, so that only the picture and its selection
// differ between the two.
const int kDirection = 130, kSize = 10, kDensity = 50;

// RGBQUAD starts with blue, so blue grows with x and green with y while red stays 90. Any shifted
// pixel then shows up as a wrong colour. At 40 by 30, blue ends at 157 and green at 146, which
// avoids wrapping and leaves room for snow to lighten them.
CDibImage Pattern(int width, int height)
{
    CDibImage picture(DWORD(width), DWORD(height), 24);
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, RGBQUAD{BYTE(40 + x * 3), BYTE(30 + y * 4), BYTE(90), 0});
    return picture;
}

// Bright marks scattered over a dark ground.
CDibImage Flakes(int width, int height)
{
    CDibImage picture(DWORD(width), DWORD(height), 24);
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x) {
            // One pixel in eleven along a row is bright: x = 0, 11, 22 in row 0, then 6, 17, 28 in
            // row 1. The brightest is 230 + 25 = 255, so the byte never wraps.
            const BYTE v = (x * 7 + y * 13) % 11 == 0 ? BYTE(230 + (x + y) % 26) : BYTE(12);
            picture.SetPixelColor(x, y, RGBQUAD{v, v, v, 0});
        }
    return picture;
}

// The fourth byte is left out, as a 24-bit pixel does not store it.
bool SameColour(RGBQUAD a, RGBQUAD b)
{
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

// The middle point sits at 255 - density: for 50 it is 205, and texture values up to there map to
// 0. At densities 255 and 0 two points share the same x, so whatever reads the curve has to cope
// with a step of no width.
TEST(SnowFallTest, TheDensityCutsTheTextureAtItsComplement)
{
    struct Case {
        int density;
        std::vector<int> x, y;
    } cases[] = {
        {50, {0, 205, 255}, {0, 0, 255}},
        {255, {0, 0, 255}, {0, 0, 255}},
        {0, {0, 255, 255}, {0, 0, 255}},
    };
    for (const Case& c : cases) {
        const SnowCurve curve = SnowCurvePoints(c.density);
        // Compares elements 1 to 3 only; element 0 is not looked at.
        EXPECT_EQ(c.x, std::vector<int>(curve.x + 1, curve.x + 4)) << c.density;
        EXPECT_EQ(c.y, std::vector<int>(curve.y + 1, curve.y + 4)) << c.density;
    }
}

TEST(SnowFallTest, WithoutASnowLayerThePictureStaysAsItIs)
{
    const CDibImage source = Pattern(20, 12);
    CEffectProcessor fx;
    const CDibImage empty;
    // The cast gives both list entries one type; a bare nullptr beside &empty would not compile.
    for (const CDibImage* layer : {static_cast<const CDibImage*>(nullptr), &empty}) {
        // Starts out different from the source, so a render that returned true without writing the
        // source into it would fail.
        CDibImage work = Flakes(20, 12);
        ASSERT_TRUE(RenderSnow(fx, source, layer, work, kDirection, kSize, kDensity));
        for (LONG y = 0; y < 12; ++y)
            for (LONG x = 0; x < 20; ++x) ASSERT_TRUE(SameColour(source.GetPixelColor(x, y), work.GetPixelColor(x, y)));
    }
}

// The preview renders the selected part with a layer of the part's size;
// OK renders the whole picture, its selection set, with that same layer.
TEST(SnowFallTest, TheWholePictureGetsThePreviewsSnowOnTheSelectedPart)
{
    const int width = 40, height = 30;
    struct Case {
        const char* name;
        RECT box;
    } cases[] = {
        {"full-width band", {0, 10, width, 22}},
        {"full-height band", {12, 0, 30, height}},
        {"inner box", {5, 4, 33, 25}},
        {"whole picture", {0, 0, width, height}},
    };
    CEffectProcessor fx;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImage whole = Pattern(width, height);
        ASSERT_TRUE(whole.SelectionCreate());
        ASSERT_TRUE(whole.SelectionAddRect(c.box));
        RECT box;
        whole.SelectionGetBox(box);
        // Takes the lower y as the bottom whichever way round the box holds its top and bottom,
        // because pixel rows are addressed upwards from it.
        const LONG left = box.left, bottom = std::min(box.top, box.bottom);
        const LONG partWidth = box.right - box.left, partHeight = std::max(box.top, box.bottom) - bottom;
        CDibImage part(DWORD(partWidth), DWORD(partHeight), 24);
        // Copied by hand, so the expected result does not depend on the library's own cropping.
        for (LONG y = 0; y < partHeight; ++y)
            for (LONG x = 0; x < partWidth; ++x) part.SetPixelColor(x, y, whole.GetPixelColor(left + x, bottom + y));
        const CDibImage layer = Flakes(int(partWidth), int(partHeight));

        CDibImage preview(part);
        ASSERT_TRUE(RenderSnow(fx, part, &layer, preview, kDirection, kSize, kDensity));
        CDibImage committed(whole);
        // The layer is smaller than the picture in all cases but the last, so it has to land at
        // the box. For the full-width band its row 0 belongs at the box's bottom row, although its
        // width alone would fit from row 0 of the picture.
        ASSERT_TRUE(RenderSnow(fx, whole, &layer, committed, kDirection, kSize, kDensity));
        int lighter = 0;
        for (LONG y = 0; y < height; ++y)
            for (LONG x = 0; x < width; ++x) {
                const bool inBox = x >= left && x < left + partWidth && y >= bottom && y < bottom + partHeight;
                // Inside the box the preview's pixel at the same offset is expected; outside it
                // the picture must be untouched.
                const RGBQUAD expected = inBox ? preview.GetPixelColor(x - left, y - bottom) : whole.GetPixelColor(x, y);
                ASSERT_TRUE(SameColour(expected, committed.GetPixelColor(x, y))) << x << "," << y;
                // Guards against a hollow pass: if neither render drew any snow, the comparison
                // above would still succeed.
                lighter += inBox && committed.GetPixelColor(x, y).rgbBlue > whole.GetPixelColor(x, y).rgbBlue;
            }
        EXPECT_GT(lighter, 10);
    }
}

}  // namespace
