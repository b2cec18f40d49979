// The merge and the flattening of a background of each kind, drawn as the
// view draws a picture, against the view's own drawing of the stack: a
// gradient text near the top-left corner, over the see-through pixels where
// the background has them, a picture of many colours near the bottom-right
// one (a keyed background's key colour among them) and a half see-through
// one along the bottom edge. Composing in the background's palette turned
// each layer pixel into the nearest entry; a key kept through the merge
// took the layer's pixels of its colour for see-through. And a sticker
// scaled and turned past the bottom-right corner of a background of each
// kind the user can open (and a palette whose entries carry alpha), shown
// at 1:1, zoomed in and out, shows what the merged picture shows: the view
// drew such a layer by nearest pixels where the merge resamples it, and
// over partial alpha laid it over what it had drawn of the background where
// the merge adds the two alphas.
#include "../LayerTestImages.h"
#include "KindsOfPicture.h"
#include "win/DrawImage.h"
#include "win/GdiCanvas.h"
#include "win/GdiplusSession.h"
#include "win/TextObject.h"
#include "framework/win/AfxGdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    kinds.push_back({"8-bit palette whose entries carry alpha", [] { return testsupport::kinds::WithEntryAlpha(true); }});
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
            EXPECT_EQ(LargestChannelApart(shown, merged, picture), 0);
        }
}

// A 16 x 16 background holding every alpha 0..255 once, under a layer
// whose alphas run across them, so that each background alpha meets a
// different layer alpha (0 and 255 among them), with a text over both in
// the second case: the view shows exactly the merged picture drawn on the
// same ground. The merge itself is the over of two see-through pictures:
// where no text lies, a plain double-precision over of the fixture's
// colours on the ground, from which the rule's truncations, each alpha
// weighing a + 1 over 256, part by up to four levels.
constexpr LONG kPairSide = 16;

RGBQUAD BackgroundColour(LONG x, LONG row) { return RGBQUAD{BYTE(x * 16 + 8), BYTE(250 - row * 15), BYTE(x * row), 0}; }
int BackgroundAlpha(LONG x, LONG row) { return int(row * kPairSide + x); }
RGBQUAD LayerColour(LONG x, LONG row) { return RGBQUAD{BYTE(255 - row * 16), BYTE(x * 15), BYTE(90 + (x ^ row) * 9), 0}; }
int LayerAlpha(LONG x, LONG row) { return int((x * kPairSide + row) * 7 % 256); }

// Rows are given from the top.
CDibImage EveryAlpha(RGBQUAD (*colour)(LONG, LONG), int (*alpha)(LONG, LONG))
{
    CDibImage picture(static_cast<DWORD>(kPairSide), static_cast<DWORD>(kPairSide), 24);
    picture.AlphaCreate();
    for (LONG row = 0; row < kPairSide; row++)
        for (LONG x = 0; x < kPairSide; x++) {
            picture.SetPixelColor(x, kPairSide - 1 - row, colour(x, row));
            picture.AlphaSet(x, kPairSide - 1 - row, BYTE(alpha(x, row)));
        }
    return picture;
}

TEST(MergeOverPartialAlpha, TheViewShowsTheMergeOfEveryAlphaPair)
{
    testsupport::GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Ok());
    const CDibImage background = EveryAlpha(BackgroundColour, BackgroundAlpha);
    const CDibImage layer = EveryAlpha(LayerColour, LayerAlpha);
    for (const bool withText : {false, true}) {
        SCOPED_TRACE(withText ? "a picture and a text" : "a picture");
        CLayerStack stack;
        ASSERT_NE(stack.OpenImage(&background), nullptr);
        ASSERT_NE(stack.AddImageLayer(&layer), nullptr);
        // Its antialiased edges over the lower right part.
        const RECT textArea = {6, 5, kPairSide, kPairSide};
        if (withText) {
            std::unique_ptr<CTextObject> text(new CTextObject(L"Wq", L"Arial", 12, 1, FALSE, FALSE, L"",
                                                              RGB(20, 240, 200), RGB(200, 30, 90), FALSE, 0, 0, FALSE,
                                                              160, 1, 0, FALSE, FALSE, 0, 0));
            CLayer* textLayer = stack.AddTextLayer(text.get());
            ASSERT_NE(textLayer, nullptr);
            textLayer->Move(textArea.left, textArea.top, FALSE);
        }
        GdiCanvas shown(kPairSide, kPairSide), merged(kPairSide, kPairSide);
        DrawStack(stack, shown);
        ASSERT_TRUE(stack.MergeAllLayers(0));
        merged.Fill(kBackdrop);
        DrawImageInto(merged.Dc(), ImageLayerAt(stack, 0)->GetImage(), RECT{0, 0, kPairSide, kPairSide});
        const RECT picture = {0, 0, kPairSide, kPairSide};
        EXPECT_EQ(LargestChannelApart(shown, merged, picture), 0);

        double farthest = 0;
        int underText = 0;
        for (LONG row = 0; row < kPairSide; row++)
            for (LONG x = 0; x < kPairSide; x++) {
                const double a = LayerAlpha(x, row) / 255.0, b = BackgroundAlpha(x, row) / 255.0;
                const RGBQUAD t = LayerColour(x, row), u = BackgroundColour(x, row);
                const int shifts[] = {0, 8, 16};
                const int top[] = {t.rgbBlue, t.rgbGreen, t.rgbRed}, under[] = {u.rgbBlue, u.rgbGreen, u.rgbRed};
                double apart = 0;
                for (int i = 0; i < 3; i++) {
                    const int ground = int(kBackdrop >> shifts[i] & 0xFF);
                    const double over = top[i] * a + under[i] * b * (1 - a) + ground * (1 - a) * (1 - b);
                    apart = std::max(apart, std::abs(double(shown.At(x, row) >> shifts[i] & 0xFF) - over));
                }
                const POINT at = {x, row};
                if (withText && ::PtInRect(&textArea, at)) underText += apart > 4.0;
                else farthest = std::max(farthest, apart);
            }
        EXPECT_LE(farthest, 4.0 + 1e-9);
        if (withText) {
            EXPECT_GT(underText, 10) << "the text must show";
        }
    }
}

}  // namespace
