// The merge and the flattening of a background of each kind, drawn as the
// view draws a picture, against the view's own drawing of the stack: a
// gradient text near the top-left corner, over the see-through pixels where
// the background has them, a picture of many colours near the bottom-right
// one (a keyed background's key colour among them) and a half see-through
// one along the bottom edge. Composing in the background's palette turned
// each layer pixel into the nearest entry; a key kept through the merge
// took the layer's pixels of its colour for see-through.
#include "../LayerTestImages.h"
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

namespace {

using testsupport::GdiCanvas;

// What shows where the picture is see-through.
constexpr uint32_t kBackdrop = 0x3070B0;

// The largest difference of one channel between the canvases over the picture.
int LargestChannelApart(const GdiCanvas& a, const GdiCanvas& b)
{
    int most = 0;
    for (int y = 0; y < kKindHeight; y++)
        for (int x = 0; x < kKindWidth; x++)
            for (int shift : {0, 8, 16})
                most = std::max(most, std::abs(int(a.At(x, y) >> shift & 0xFF) - int(b.At(x, y) >> shift & 0xFF)));
    return most;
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
    // The view: every layer drawn on the backdrop.
    void DrawStack(CLayerStack& stack, GdiCanvas& canvas)
    {
        canvas.Fill(kBackdrop);
        CDC dc;
        dc.Attach(canvas.Dc());
        stack.DrawLayers(&dc);
        dc.Detach();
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
    EXPECT_EQ(LargestChannelApart(flattenedShown, shown), 0) << "flattened";
    EXPECT_EQ(LargestChannelApart(mergedShown, shown), 0) << "merged";
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, MergeKindsAsShown, ::testing::ValuesIn(kKindCases),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

}  // namespace
