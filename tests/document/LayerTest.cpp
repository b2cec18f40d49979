// Image layers: opacity rules, rotation, image commits, rendering.
#include "LayerTestImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class TwoLayers : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDibImage bg = Pattern(8, 8, 0, 255), top = Pattern(4, 4, 50, 255);
        stack.OpenImage(&bg);
        stack.AddImageLayer(&top);
        top.AlphaSet(1, 1, 128);
    }
    CImageLayer* Background() { return ImageLayerAt(stack, 0); }
    CImageLayer* Floating() { return ImageLayerAt(stack, 1); }
    const CString& LastCaption()
    {
        POSITION pos = stack.GetCurrentHistoryPosition();
        return stack.GetNextHistoryRecord(pos)->m_strCaption;
    }
    CLayerStack stack;
};

TEST_F(TwoLayers, OpacityZeroStoresOneAndTheShownValueIsANoOp)
{
    const DWORD tick = Floating()->GetChangeTick();
    Floating()->SetOpacity(255, FALSE);
    EXPECT_EQ(Floating()->GetChangeTick(), tick);
    Floating()->SetOpacity(0, TRUE);
    EXPECT_EQ(Floating()->GetOpacity(), 1);
}

TEST_F(TwoLayers, BackgroundOpacityIsBakedIntoItsPixels)
{
    Background()->SetOpacity(128, TRUE);
    EXPECT_EQ(Background()->GetImage()->AlphaGet(3, 3), 128);
    EXPECT_EQ(LastCaption(), CString(L"设置透明度"));
    Background()->SetOpacity(64, FALSE);
    stack.UpdateLayerDisplays();
    EXPECT_EQ(Background()->GetDisplayImage()->AlphaGet(3, 3), 64);
    EXPECT_EQ(Background()->GetImage()->AlphaGet(3, 3), 128);
}

TEST_F(TwoLayers, FloatingOpacityAppliesWhenRendered)
{
    CDibImage* source = Floating()->GetImage();
    source->AlphaSet(1, 1, 128);
    Floating()->SetOpacity(128, TRUE);
    EXPECT_EQ(Floating()->GetImage(), source);
    EXPECT_EQ(source->AlphaGet(0, 0), 255);
    CDibImage out;
    ASSERT_TRUE(Floating()->RenderTo(&out));
    EXPECT_EQ(out.AlphaGet(0, 0), 128);
    EXPECT_EQ(out.AlphaGet(1, 1), 64);
}

TEST_F(TwoLayers, RenderingAnUnmovedLayerKeepsEveryPixel)
{
    CDibImage out;
    ASSERT_TRUE(Floating()->RenderTo(&out));
    ASSERT_EQ(out.GetWidth(), 4u);
    const RGBQUAD want = Floating()->GetImage()->GetPixelColor(3, 0);
    const RGBQUAD got = out.GetPixelColor(3, 0);
    EXPECT_EQ(got.rgbRed, want.rgbRed);
    EXPECT_EQ(got.rgbGreen, want.rgbGreen);
    EXPECT_EQ(out.AlphaGet(3, 0), 255);
}

// A layer turned by a quarter or a half turn shows every source pixel
// exactly once, however the turn was made: by the matrix a drag snapped to
// 15 degrees gives (6.1e-17 where a cosine means 0) or by whole numbers.
// Sizes swap by a quarter turn and stay by a half; the layer's bounds hold
// the picture as rendered for merging and as displayed. Turned about a point
// near the canvas's corner, the layer reaches left of and above it.
struct TurnCase {
    const char* name;
    float degrees;
    bool exact;
};

class QuarterTurns : public TwoLayers, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(QuarterTurns, EveryPixelLandsOnceWhereTheTurnPutsIt)
{
    const TurnCase& c = GetParam();
    CDibImage source = Pattern(5, 3, 20, 255);
    CImageLayer* layer = stack.AddImageLayer(&source);
    ASSERT_NE(layer, nullptr);
    const double radians = c.degrees * 3.14159265358979323846 / 180.0;
    const float cosine = float(std::lround(std::cos(radians))), sine = float(std::lround(std::sin(radians)));
    // About (1, 1): x' = (x - 1) cos - (y - 1) sin + 1, y' = (x - 1) sin + (y - 1) cos + 1.
    LayerMatrix exact;
    exact.m[0] = cosine;
    exact.m[1] = sine;
    exact.m[2] = -sine;
    exact.m[3] = cosine;
    exact.m[4] = 1.0f - cosine + sine;
    exact.m[5] = 1.0f - sine - cosine;
    if (c.exact) layer->Transform(exact, TRUE);
    else layer->RotateAbout(1, 1, c.degrees, TRUE);

    const bool quarter = sine != 0.0f;
    const LONG w = quarter ? 3 : 5, h = quarter ? 5 : 3;
    RECT bounds;
    layer->GetBounds(&bounds);
    ASSERT_EQ(bounds.right - bounds.left, w);
    ASSERT_EQ(bounds.bottom - bounds.top, h);
    CDibImage rendered;
    ASSERT_TRUE(layer->RenderTo(&rendered));
    stack.UpdateLayerDisplays();
    const CDibImage* shown = layer->GetDisplayImage();
    ASSERT_NE(shown, nullptr);
    for (const CDibImage* picture : {static_cast<const CDibImage*>(&rendered), shown}) {
        SCOPED_TRACE(picture == shown ? "displayed" : "rendered");
        ASSERT_EQ(LONG(picture->GetWidth()), w);
        ASSERT_EQ(LONG(picture->GetHeight()), h);
        ASSERT_TRUE(picture->AlphaIsValid());
        // The middle of source pixel (x, y) lands in the middle of one
        // pixel of the bounds; pixels counted from the top.
        for (LONG y = 0; y < 3; y++)
            for (LONG x = 0; x < 5; x++) {
                const float mx = x + 0.5f, my = y + 0.5f;
                const LONG tx = LONG(std::floor(mx * exact.m[0] + my * exact.m[2] + exact.m[4])) - bounds.left;
                const LONG ty = LONG(std::floor(mx * exact.m[1] + my * exact.m[3] + exact.m[5])) - bounds.top;
                ASSERT_TRUE(tx >= 0 && tx < w && ty >= 0 && ty < h) << x << "," << y;
                const RGBQUAD want = source.GetPixelColor(x, 2 - y), got = picture->GetPixelColor(tx, h - 1 - ty);
                EXPECT_EQ(got.rgbRed, want.rgbRed) << x << "," << y;
                EXPECT_EQ(got.rgbGreen, want.rgbGreen) << x << "," << y;
                EXPECT_EQ(got.rgbBlue, want.rgbBlue) << x << "," << y;
                EXPECT_EQ(picture->AlphaGet(tx, h - 1 - ty), 255) << x << "," << y;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(
    SnappedAndExact, QuarterTurns,
    ::testing::Values(TurnCase{"Snapped90", 90, false}, TurnCase{"Exact90", 90, true},
                      TurnCase{"SnappedMinus90", -90, false}, TurnCase{"ExactMinus90", -90, true},
                      TurnCase{"Snapped180", 180, false}, TurnCase{"Exact180", 180, true},
                      TurnCase{"Snapped270", 270, false}, TurnCase{"Exact270", 270, true},
                      TurnCase{"Snapped360", 360, false}, TurnCase{"Exact360", 360, true}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// Until a drawing renders it, the display copy is a copy of the source made
// when first asked for: the same pixels and alpha in a picture of its own.
TEST_F(TwoLayers, DisplayCopyBeforeAnyDrawingIsACopyOfTheSource)
{
    for (CImageLayer* layer : {Background(), Floating()}) {
        CDibImage* shown = layer->GetDisplayImage();
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown, layer->GetImage());
        EXPECT_EQ(ImageBytes(shown), ImageBytes(layer->GetImage()));
        EXPECT_EQ(shown, layer->GetDisplayImage()) << "made once";
    }
    // The background's preview starts from it too, with the selection.
    CImageLayer fresh(0, Background()->GetImage());
    ASSERT_TRUE(fresh.GetImage()->SelectionAddRect(RECT{1, 5, 4, 2}));
    CDibImage* preview = fresh.GetDisplayImageWithSelection();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(ImageBytes(preview), ImageBytes(fresh.GetImage()));
    EXPECT_TRUE(preview->SelectionIsValid());
}

// The adjustment dialogs preview the floating layer's display copy with the
// source's selection carried over pixel for pixel, and without one when the
// source has none.
TEST_F(TwoLayers, DisplayImageWithSelectionCarriesTheSourceSelection)
{
    CDibImage* source = Floating()->GetImage();
    CDibImage* shown = Floating()->GetDisplayImageWithSelection();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->SelectionIsValid());

    // An ellipse with a hole: only a pixel-by-pixel copy matches it, not the box.
    ASSERT_TRUE(source->SelectionAddEllipse(RECT{0, 4, 4, 0}));
    source->SelectionRemovePixel(2, 2);
    ASSERT_FALSE(source->SelectionIsInside(2, 2));
    shown = Floating()->GetDisplayImageWithSelection();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->SelectionIsValid());
    ASSERT_EQ(shown->GetWidth(), 4u);
    int selected = 0;
    for (LONG y = 0; y < 4; y++)
        for (LONG x = 0; x < 4; x++) {
            EXPECT_EQ(shown->SelectionIsInside(x, y), source->SelectionIsInside(x, y)) << x << "," << y;
            selected += source->SelectionIsInside(x, y) ? 1 : 0;
        }
    EXPECT_GT(selected, 0);
    EXPECT_LT(selected, 16) << "the test needs unselected pixels too";

    source->SelectionDelete();
    EXPECT_FALSE(Floating()->GetDisplayImageWithSelection()->SelectionIsValid());
}

TEST_F(TwoLayers, ResizingTheBackgroundGrowsTheCanvas)
{
    CDibImage bigger = Pattern(12, 10, 3);
    ASSERT_TRUE(Background()->SetImage(L"调整大小", &bigger));
    POSITION pos = stack.GetCurrentHistoryPosition();
    const CLayerUndoRecord* r = stack.GetNextHistoryRecord(pos);
    EXPECT_EQ(r->m_nFlags, 0x842);
    EXPECT_EQ(r->m_rcCanvasBefore.right, 8);
    EXPECT_EQ(r->m_rcCanvasAfter.right - r->m_rcCanvasAfter.left, 12);
    EXPECT_TRUE(Background()->GetMatrix().IsIdentity());
    EXPECT_EQ(Floating()->GetMatrix().m[4], 2.0f);
    CDibImage smaller = Pattern(2, 2, 3);
    ASSERT_TRUE(Floating()->SetImage(L"特效", &smaller));
    pos = stack.GetCurrentHistoryPosition();
    EXPECT_EQ(stack.GetNextHistoryRecord(pos)->m_nFlags, 0x42);
}

TEST_F(TwoLayers, SetImageRefusesBadPictures)
{
    CDibImage empty;
    const int records = stack.GetHistoryCount();
    EXPECT_FALSE(Background()->SetImage(L"x", nullptr));
    EXPECT_FALSE(Background()->SetImage(L"x", &empty));
    EXPECT_EQ(stack.GetHistoryCount(), records);
    EXPECT_NE(Background()->GetImage(), nullptr);
}

// A worked copy is taken over without another copy; undo brings back the
// old picture; a refused one is deleted (the leak checker would see it).
TEST_F(TwoLayers, AdoptImageTakesTheCopyOverAndIsUndone)
{
    const CDibImage before(*Background()->GetImage());
    CDibImage* worked = new CDibImage(before);
    worked->Flip();
    const int records = stack.GetHistoryCount();
    ASSERT_TRUE(Background()->AdoptImage(L"垂直翻转", worked));
    EXPECT_EQ(Background()->GetImage(), worked);
    EXPECT_EQ(stack.GetHistoryCount(), records + 1);
    stack.Undo(FALSE);
    EXPECT_EQ(ImageBytes(Background()->GetImage()), ImageBytes(&before));

    EXPECT_FALSE(Background()->AdoptImage(L"x", new CDibImage()));
    EXPECT_FALSE(Background()->AdoptImage(L"x", nullptr));
    EXPECT_NE(Background()->GetImage(), nullptr);
}

TEST_F(TwoLayers, RotationAccumulatesWithinATurn)
{
    struct { float first, second, field; } cases[] = {{350, 20, 10}, {-30, 0, -30}};
    for (const auto& c : cases) {
        CImageLayer layer(5, Floating()->GetImage());
        layer.RotateAbout(0, 0, c.first, FALSE);
        layer.RotateAbout(0, 0, c.second, FALSE);
        EXPECT_FLOAT_EQ(layer.GetRotation(), c.field);
    }
}

TEST_F(TwoLayers, MoveByNothingRecordsNothing)
{
    const int records = stack.GetHistoryCount();
    Floating()->Move(0, 0, TRUE);
    EXPECT_EQ(stack.GetHistoryCount(), records);
}

TEST_F(TwoLayers, CopySelectionCropsAndClearsTheUnselected)
{
    CDibImage* source = Background()->GetImage();
    source->SelectionCreate();
    source->SelectionAddRect(RECT{2, 5, 5, 3});   // columns 2..4, rows 3..4 from the bottom
    source->SelectionRemovePixel(2, 3);
    CDibImage out;
    ASSERT_TRUE(Background()->CopySelection(&out));
    EXPECT_EQ(out.GetWidth(), 3u);
    EXPECT_EQ(out.GetHeight(), 2u);
    EXPECT_EQ(out.AlphaGet(0, 0), 0);
    EXPECT_EQ(out.AlphaGet(1, 0), 255);
}

}  // namespace
