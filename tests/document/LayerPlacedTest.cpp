// A layer of each kind of picture, scaled and turned so that it reaches past
// the bottom-right corner of the canvas: the display copy the view draws at
// 1:1 is the picture the merge takes, pixel for pixel, and at a zoom that
// shrinks it the pixels of that picture the zoom picks, also after the
// layer's picture changed in place and after the change was undone; and a
// palette layer merges as its true-colour copy does, see-through pixels
// included. The view drew such a layer by nearest pixels where the merge
// resamples it, and the resampler took a transparent index for a colour.
#include "KindsOfPicture.h"
#include "LayerTestImages.h"
#include "AffineResample.h"
#include "LayerRender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::PictureKind;

std::vector<PictureKind> EveryLayerKind()
{
    std::vector<PictureKind> kinds(std::begin(testsupport::PictureKinds()), std::end(testsupport::PictureKinds()));
    for (const PictureKind& kind : testsupport::SeeThroughPaletteKinds()) kinds.push_back(kind);
    return kinds;
}

// The kinds are 24 x 18: on a 40 x 30 background the layer reaches from
// (14, 6) past the right and bottom edges.
LayerMatrix NearTheCorner() { return ScaledAndTurned(24.3f, 6.6f); }

CImageLayer* AddPlacedLayer(CLayerStack& stack, const CDibImage& picture, const LayerMatrix& m = NearTheCorner())
{
    const CDibImage background = Solid(40, 30, 90, 100, 110);
    if (!stack.GetLayerCount()) stack.OpenImage(&background);
    CImageLayer* layer = stack.AddImageLayer(&picture);
    if (layer) layer->Transform(m, FALSE);
    return layer;
}

// The same size, the same alpha everywhere and the same colour wherever a
// pixel shows; the first difference in *why.
bool SameShownPixels(const CDibImage& a, const CDibImage& b, std::string* why)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || !a.AlphaIsValid() || !b.AlphaIsValid()) {
        *why = "sizes or alpha planes differ";
        return false;
    }
    for (LONG y = 0; y < LONG(a.GetHeight()); y++)
        for (LONG x = 0; x < LONG(a.GetWidth()); x++) {
            const BYTE alpha = a.AlphaGet(x, y);
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            if (alpha != b.AlphaGet(x, y) ||
                (alpha && (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue))) {
                *why = "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs";
                return false;
            }
        }
    return true;
}

// What the view draws of the layer now, at a zoom that shrinks it (first,
// before anything has made the merge's picture) and at 1:1, against what
// the merge takes, as the view's nearest pixels pick it there.
void ExpectShownAsMerged(CLayerStack& stack, CImageLayer* layer)
{
    struct Shown {
        float zoom;
        LayerMatrix view;
        CDibImage display;
    };
    std::vector<Shown> shown;
    for (const float zoom : {0.4f, 1.0f}) {
        stack.SetZoom(zoom);
        stack.UpdateLayerDisplays();
        shown.push_back({zoom, stack.GetViewMatrix(), *layer->GetDisplayImage()});
    }
    CDibImage merged;
    ASSERT_TRUE(layer->RenderTo(&merged));
    RECT bounds;
    layer->GetBounds(&bounds);
    for (const Shown& s : shown) {
        LayerMatrix picks = LayerMatrix::Translation(float(bounds.left), float(bounds.top));
        picks.Append(s.view);
        CDibImage picked;
        ASSERT_TRUE(RenderThroughMatrix(&merged, &picked, picks, kAffineNearest));
        std::string why;
        EXPECT_TRUE(SameShownPixels(s.display, picked, &why)) << "at zoom " << s.zoom << ": " << why;
    }
}

// The picture a fresh layer of `picture` at the same place gives the merge.
CDibImage MergedFreshly(const CDibImage& picture)
{
    CLayerStack stack;
    CDibImage merged;
    EXPECT_TRUE(AddPlacedLayer(stack, picture)->RenderTo(&merged));
    return merged;
}

bool MirrorInPlace(CDibImage& image) { return image.Mirror(); }

TEST(PlacedLayer, TheViewShowsWhatTheMergeTakesOfEveryKind)
{
    for (const PictureKind& kind : EveryLayerKind()) {
        SCOPED_TRACE(kind.name);
        const CDibImage picture = kind.make();
        CLayerStack stack;
        CImageLayer* layer = AddPlacedLayer(stack, picture);
        ASSERT_NE(layer, nullptr);
        ExpectShownAsMerged(stack, layer);

        // A change of the picture in place is resampled anew, and so is its undo.
        ASSERT_TRUE(layer->ChangeInPlace(L"水平翻转", MirrorInPlace));
        ExpectShownAsMerged(stack, layer);
        CDibImage mirrored(picture), merged;
        ASSERT_TRUE(mirrored.Mirror());
        ASSERT_TRUE(layer->RenderTo(&merged));
        std::string why;
        EXPECT_TRUE(SameShownPixels(merged, MergedFreshly(mirrored), &why)) << "mirrored: " << why;
        stack.Undo(FALSE);
        ExpectShownAsMerged(stack, layer);
        ASSERT_TRUE(layer->RenderTo(&merged));
        EXPECT_TRUE(SameShownPixels(merged, MergedFreshly(picture), &why)) << "undone: " << why;
    }
}

// Resampled, and copied exactly: moved by whole pixels to the bottom-right
// corner, and turned a quarter there.
TEST(PlacedLayer, APaletteLayerMergesAsItsTrueColourCopy)
{
    LayerMatrix turned = LayerMatrix::Rotation(90.0f);
    turned.AppendTranslate(38.0f, 12.0f);
    const struct {
        const char* name;
        LayerMatrix m;
    } placements[] = {
        {"scaled and turned", NearTheCorner()},
        {"moved", LayerMatrix::Translation(20.0f, 15.0f)},
        {"turned a quarter", turned},
    };
    for (const auto& placement : placements)
        for (const PictureKind& kind : EveryLayerKind()) {
            SCOPED_TRACE(std::string(kind.name) + ", " + placement.name);
            const CDibImage picture = kind.make();
            CLayerStack palette, trueColour;
            ASSERT_NE(AddPlacedLayer(palette, picture, placement.m), nullptr);
            ASSERT_NE(AddPlacedLayer(trueColour, testsupport::TrueColourOf(picture), placement.m), nullptr);
            ASSERT_TRUE(palette.MergeAllLayers(0));
            ASSERT_TRUE(trueColour.MergeAllLayers(0));
            EXPECT_TRUE(testsupport::SameColours(*ImageLayerAt(palette, 0)->GetImage(),
                                                 *ImageLayerAt(trueColour, 0)->GetImage()));
        }
}

}  // namespace
