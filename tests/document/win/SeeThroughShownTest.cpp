// A see-through layer as the screen shows it and as the merge commits it:
// the picture's own drawing, the stack's drawing and the merged picture
// give the same bytes at every alpha level over grounds of every kind.
#include "../LayerTestImages.h"
#include "win/GdiCanvas.h"
#include "framework/win/AfxGdi.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::GdiCanvas;

constexpr LONG kLevels = 256;

// One row a colour whose channels lie far apart, alpha 0..255 across.
const RGBQUAD kShownColours[] = {{128, 0, 255, 0}, {77, 250, 3, 0}, {45, 90, 180, 0}};
constexpr LONG kShownRows = LONG(std::size(kShownColours));

CDibImage EveryAlphaLevel()
{
    CDibImage img(kLevels, kShownRows, 24);
    img.AlphaCreate();
    for (LONG y = 0; y < kShownRows; y++)
        for (LONG x = 0; x < kLevels; x++) {
            img.SetPixelColor(x, y, kShownColours[y]);
            img.AlphaSet(x, y, BYTE(x));
        }
    return img;
}

// The over rule worked in doubles: the colour weighs a + 1 and the ground
// 255 - a over 256, each share cut to a whole level.
int OverReference(int ground, int colour, int a)
{
    if (a == 0) return ground;
    if (a == 255) return colour;
    return int(std::floor(colour * (a + 1) / 256.0) + std::floor(ground * (255.0 - a) / 256.0));
}

uint32_t Packed(RGBQUAD c) { return uint32_t(c.rgbRed) << 16 | uint32_t(c.rgbGreen) << 8 | c.rgbBlue; }

class SeeThroughShown : public ::testing::TestWithParam<uint32_t> {};

TEST_P(SeeThroughShown, DrawnAndMergedGiveTheOverRulesBytes)
{
    const uint32_t ground = GetParam();
    CDibImage picture = EveryAlphaLevel();
    GdiCanvas drawn(kLevels, kShownRows);
    drawn.Fill(ground);
    ASSERT_EQ(picture.Draw(drawn.Dc(), 0, 0, kLevels, kShownRows), 1);

    CLayerStack stack;
    CDibImage background =
        Solid(kLevels, kShownRows, BYTE(ground >> 16), BYTE(ground >> 8), BYTE(ground));
    stack.OpenImage(&background);
    ASSERT_NE(stack.AddImageLayer(&picture), nullptr);
    GdiCanvas shown(kLevels, kShownRows);
    {
        CDC dc;
        dc.Attach(shown.Dc());
        stack.DrawLayers(&dc);
        dc.Detach();
    }
    ASSERT_TRUE(stack.MergeAllLayers(0));
    const CDibImage& merged = *static_cast<CImageLayer*>(stack.GetLayerAt(0))->GetImage();

    int wrong = 0;
    for (LONG y = 0; y < kShownRows && wrong < 5; y++) {
        const RGBQUAD c = kShownColours[y];
        const LONG top = kShownRows - 1 - y;
        for (int a = 0; a < kLevels && wrong < 5; a++) {
            const uint32_t expected = uint32_t(OverReference(int(ground >> 16 & 0xFF), c.rgbRed, a)) << 16 |
                                      uint32_t(OverReference(int(ground >> 8 & 0xFF), c.rgbGreen, a)) << 8 |
                                      uint32_t(OverReference(int(ground & 0xFF), c.rgbBlue, a));
            const uint32_t fromDraw = drawn.At(a, int(top)), fromView = shown.At(a, int(top));
            const uint32_t fromMerge = Packed(merged.GetPixelColor(a, y));
            if (fromDraw == expected && fromView == expected && fromMerge == expected) continue;
            ++wrong;
            ADD_FAILURE() << std::hex << "row " << y << " alpha " << std::dec << a << std::hex << ": expected "
                          << expected << ", drawn " << fromDraw << ", the stack shows " << fromView
                          << ", merged " << fromMerge;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grounds, SeeThroughShown, ::testing::Values(0x000000u, 0xFFFFFFu, 0x258CDFu, 0xC0C0C0u));

}  // namespace
