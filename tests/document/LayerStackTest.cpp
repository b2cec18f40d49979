// The layer stack: opening, order, selection, counts, view geometry.
#include "LayerTestImages.h"

#include <gtest/gtest.h>

namespace {

class StackOfFour : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDibImage bg = Pattern(100, 100);
        stack.OpenImage(&bg);
        for (int i = 1; i < 4; i++) {
            CDibImage img = Pattern(10, 10, i * 30);
            stack.AddImageLayer(&img);
        }
    }
    CLayerStack stack;
};

TEST(LayerStackOpen, BadInputGivesNullAndLeavesTheStack)
{
    CLayerStack stack;
    CDibImage empty;
    EXPECT_EQ(stack.OpenImage(nullptr), nullptr);
    EXPECT_EQ(stack.OpenImage(&empty), nullptr);
    EXPECT_EQ(stack.OpenImageFile(L""), nullptr);
    EXPECT_EQ(stack.OpenImageFile(L"/no/such/picture.jpg"), nullptr);
    EXPECT_EQ(stack.AddImageLayer(&empty), nullptr);
    EXPECT_EQ(stack.GetLayerCount(), 0);
    EXPECT_EQ(stack.GetHistoryCount(), 0);
    EXPECT_FALSE(stack.MergeAllLayers(0));
    CDibImage out;
    EXPECT_FALSE(stack.Flatten(&out));
}

TEST(LayerStackOpen, BrokenFileGivesNull)
{
    const char* path = "broken_layer_picture.png";
    FILE* f = fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    fputs("\x89PNG\r\n\x1a\nnot really", f);
    fclose(f);
    CLayerStack stack;
    EXPECT_EQ(stack.OpenImageFile(L"broken_layer_picture.png"), nullptr);
    EXPECT_EQ(stack.GetLayerCount(), 0);
    remove(path);
}

TEST(LayerStackOpen, OpeningOverABackgroundRecordsItsDeletion)
{
    CLayerStack stack;
    CDibImage a = Pattern(4, 3), b = Pattern(6, 5, 9);
    CImageLayer* first = stack.OpenImage(&a);
    CImageLayer* second = stack.OpenImage(&b);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(stack.GetLayerCount(), 1);
    EXPECT_EQ(stack.GetBackgroundLayer(), second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->GetId(), 0);
    RECT canvas;
    stack.GetCanvasRect(&canvas);
    EXPECT_EQ(canvas.right, 6);
    EXPECT_EQ(canvas.bottom, 5);
    POSITION pos = stack.GetFirstHistoryPosition();
    const wchar_t* captions[] = {L"打开图片", L"删除图层", L"打开图片"};
    for (const wchar_t* c : captions) EXPECT_EQ(stack.GetNextHistoryRecord(pos)->m_strCaption, CString(c));
}

TEST_F(StackOfFour, RefusedMovesRecordNothing)
{
    const int records = stack.GetHistoryCount();
    EXPECT_FALSE(stack.MoveLayer(2, 2, FALSE, TRUE));
    EXPECT_FALSE(stack.MoveLayer(1, 2, FALSE, TRUE));
    EXPECT_FALSE(stack.MoveLayer(2, 1, TRUE, TRUE));
    EXPECT_FALSE(stack.MoveLayer(-1, 2, TRUE, TRUE));
    EXPECT_FALSE(stack.MoveLayer(1, 9, TRUE, TRUE));
    EXPECT_EQ(stack.GetHistoryCount(), records);
}

TEST_F(StackOfFour, DeleteSelectedNeverTakesTheBackground)
{
    stack.SelectLayerByIndex(0);
    EXPECT_FALSE(stack.DeleteSelectedLayer());
    stack.GetLayerAt(2)->SetSelected(TRUE);
    CLayer* chosen = stack.GetLayerAt(2);
    EXPECT_TRUE(stack.DeleteSelectedLayer());
    EXPECT_EQ(stack.GetLayerCount(), 3);
    EXPECT_EQ(stack.GetLayerIndex(chosen), -1);
    stack.SelectLayerByIndex(-1);
    EXPECT_EQ(stack.GetSelectedLayerIndex(), -1);
    EXPECT_EQ(stack.GetSelectedLayer(), nullptr);
}

TEST_F(StackOfFour, HitTestFindsHiddenTopLayer)
{
    stack.GetLayerAt(3)->SetVisible(FALSE);
    EXPECT_EQ(stack.HitTest(5, 5), 3);
    EXPECT_EQ(stack.HitTest(50, 50), 0);
    EXPECT_EQ(stack.HitTest(500, 50), -1);
}

TEST_F(StackOfFour, InsertingALayerTwiceIsRefused)
{
    CLayer* layer = stack.GetLayerAt(1);
    EXPECT_FALSE(stack.InsertLayer(layer, 3));
    EXPECT_FALSE(stack.InsertLayer(nullptr, 0));
    EXPECT_EQ(stack.GetLayerCount(), 4);
}

TEST_F(StackOfFour, ResizeCanvasKeepsFloatingLayersOverTheOldContent)
{
    stack.SetCanvasOrigin(10, 10);
    stack.ResizeCanvas(101, 103);
    RECT c;
    stack.GetCanvasRect(&c);
    EXPECT_EQ(c.left, 10);
    EXPECT_EQ(c.top, 9);
    EXPECT_EQ(c.right, 111);
    EXPECT_EQ(c.bottom, 112);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(stack.GetLayerAt(i)->GetMatrix().m[4], 0.0f);
        EXPECT_EQ(stack.GetLayerAt(i)->GetMatrix().m[5], 1.0f);
    }
}

TEST_F(StackOfFour, ZoomScalesTheViewAndMapsPointsBothWays)
{
    stack.SetZoom(0.0f);
    stack.SetZoom(-1.0f);
    EXPECT_EQ(stack.GetZoom(), 1.0f);
    stack.SetZoom(0.5f);
    stack.SetZoom(2.0f);
    EXPECT_EQ(stack.GetViewMatrix().m[0], 2.0f);
    stack.SetCanvasOrigin(7, 3);
    POINT p = {10, 20};
    stack.CanvasToDisplay(&p);
    EXPECT_EQ(p.x, 27);
    EXPECT_EQ(p.y, 43);
    stack.DisplayToCanvas(&p);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
    RECT d;
    stack.GetDisplayRect(&d);
    EXPECT_EQ(d.left, 7);
    EXPECT_EQ(d.right, 207);
}

TEST(LayerStackRefs, CountsPerObject)
{
    CLayerStack stack;
    int object = 0, other = 0;
    EXPECT_EQ(stack.ReleaseObjectRef(&other), -1);
    EXPECT_EQ(stack.AddObjectRef(&object), 1);
    EXPECT_EQ(stack.AddObjectRef(&object), 2);
    EXPECT_EQ(stack.ReleaseObjectRef(&object), 1);
    EXPECT_EQ(stack.ReleaseObjectRef(&object), 0);
    EXPECT_EQ(stack.ReleaseObjectRef(&object), -1);
}

// The display copy follows every change, even two within one moment.
TEST_F(StackOfFour, DisplayCopyFollowsEveryChange)
{
    CImageLayer* layer = ImageLayerAt(stack, 1);
    stack.UpdateLayerDisplays();
    layer->SetOpacity(100, FALSE);
    stack.UpdateLayerDisplays();
    EXPECT_EQ(layer->GetDisplayImage()->AlphaGet(0, 0), 100);
    layer->SetOpacity(50, FALSE);
    stack.UpdateLayerDisplays();
    EXPECT_EQ(layer->GetDisplayImage()->AlphaGet(0, 0), 50);
}

}  // namespace
