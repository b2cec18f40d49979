// The merge and the flattening of a background of each kind, drawn as the
// view draws a picture, against the view's own drawing of the stack: a
// gradient text near the top-left corner, over the see-through pixels where
// the background has them, a picture of many colours near the bottom-right
// one (a keyed background's key colour among them) and a half see-through
// one along the bottom edge. Composing in the background's palette turned
// each layer pixel into the nearest entry; a key kept through the merge
// took the layer's pixels of its colour for see-through. And a sticker
// scaled and turned past the bottom-right corner of a background of each
// kind the user can open, shown at 1:1, zoomed in and out, shows what the
// merged picture shows: the view drew such a layer by nearest pixels where
// the merge resamples it.
#include "../LayerTestImages.h"
#include "KindsOfPicture.h"
#include "win/DrawImage.h"
#include "win/GdiCanvas.h"
#include "win/GdiplusSession.h"
#include "win/TextObject.h"
#include "framework/win/AfxGdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::GdiCanvas;

// What shows where the picture is see-through.
constexpr uint32_t kBackdrop = 0x3070B0;

// The largest difference of one channel between the canvases over the
// picture: the view covers what lies past its edges.
int LargestChannelApart(const GdiCanvas& a, const GdiCanvas& b, const RECT& picture)
{
    int most = 0;
    for (int y = picture.top; y < picture.bottom; y++)
        for (int x = picture.left; x < picture.right; x++)
            for (int shift : {0, 8, 16})
                most = std::max(most, std::abs(int(a.At(x, y) >> shift & 0xFF) - int(b.At(x, y) >> shift & 0xFF)));
    return most;
}

// The view: every layer drawn on the backdrop.
void DrawStack(CLayerStack& stack, GdiCanvas& canvas)
{
    canvas.Fill(kBackdrop);
    CDC dc;
    dc.Attach(canvas.Dc());
    stack.DrawLayers(&dc);
    dc.Detach();
}

class MergeKindsAsShown : public ::testing::TestWithParam<KindCase> {
protected:
    void SetUp() override { ASSERT_TRUE(m_gdiplus.Ok()); }

    void Build(CLayerStack& stack)
    {
        const CDibImage background = KindBackground(GetParam());
        const CDibImage many = KindStamp(), faint = Pattern(6, 3, 150, 255);
        ASSERT_NE(stack.OpenImage(&background), nullptr);
        std::unique_ptr<CTextObject> text(new CTextObject(L"Hm", L"Arial", 16, 1, FALSE, FALSE, L"", RGB(230, 220, 0),
                                                          RGB(40, 200, 90), FALSE, 0, 0, FALSE, 255, 1, 0, FALSE,
                                                          FALSE, 0, 0));
        ASSERT_NE(stack.AddTextLayer(text.get()), nullptr);
        stack.AddImageLayer(&many)->Move(8, 7, FALSE);
        CImageLayer* seeThrough = stack.AddImageLayer(&faint);
        seeThrough->Move(1, 8, FALSE);
        ASSERT_TRUE(seeThrough->SetOpacity(150, TRUE));
    }
    void DrawPicture(CDibImage& picture, GdiCanvas& canvas)
    {
        canvas.Fill(kBackdrop);
        DrawImageInto(canvas.Dc(), &picture, RECT{0, 0, kKindWidth, kKindHeight});
    }

    testsupport::GdiplusSession m_gdiplus;  // outlives the stacks' text layers
};

TEST_P(MergeKindsAsShown, MergedAndFlattenedShowWhatTheViewShowed)
{
    CLayerStack stack;
    Build(stack);
    if (HasFatalFailure()) return;
    GdiCanvas shown(kKindWidth, kKindHeight), flattenedShown(kKindWidth, kKindHeight),
        mergedShown(kKindWidth, kKindHeight);
    DrawStack(stack, shown);
    CDibImage flattened;
    ASSERT_TRUE(stack.Flatten(&flattened, TRUE));
    DrawPicture(flattened, flattenedShown);
    ASSERT_TRUE(stack.MergeAllLayers(0));
    DrawPicture(*ImageLayerAt(stack, 0)->GetImage(), mergedShown);
    const RECT picture = {0, 0, kKindWidth, kKindHeight};
    EXPECT_EQ(LargestChannelApart(flattenedShown, shown, picture), 0) << "flattened";
    EXPECT_EQ(LargestChannelApart(mergedShown, shown, picture), 0) << "merged";
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, MergeKindsAsShown, ::testing::ValuesIn(kKindCases),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST(MergeKindsAsShownScaled, AScaledAndTurnedLayerShowsWhatTheMergeCommits)
{
    std::vector<testsupport::PictureKind> kinds(std::begin(testsupport::PictureKinds()),
                                                std::end(testsupport::PictureKinds()));
    for (const testsupport::PictureKind& kind : testsupport::SeeThroughPaletteKinds()) kinds.push_back(kind);
    const CDibImage sticker = Sticker(12, 10);
    for (const testsupport::PictureKind& kind : kinds)
        for (const float zoom : {1.0f, 2.0f, 0.5f}) {
            SCOPED_TRACE(std::string(kind.name) + " at zoom " + std::to_string(zoom));
            // The 24 x 18 background; the sticker from (10, 7) past its corner.
            const CDibImage background = kind.make();
            CLayerStack stack;
            ASSERT_NE(stack.OpenImage(&background), nullptr);
            stack.AddImageLayer(&sticker)->Transform(ScaledAndTurned(14.3f, 6.6f), FALSE);
            stack.SetZoom(zoom);
            RECT picture;
            stack.GetDisplayRect(&picture);
            GdiCanvas shown(50, 40), merged(50, 40);
            DrawStack(stack, shown);
            ASSERT_TRUE(stack.MergeAllLayers(0));
            DrawStack(stack, merged);
            // Over a background of partial alpha the merge adds the layer's
            // alpha to the background's and the view lays one over the other:
            // the two roundings part by up to two levels there, nowhere else.
            const bool partialAlpha = std::string(kind.name) == "true colour with alpha";
            EXPECT_LE(LargestChannelApart(shown, merged, picture), partialAlpha ? 2 : 0);
        }
}

}  // namespace
