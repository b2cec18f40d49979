// Text layers in the stack: opacity as the text's alpha, text edits with
// undo, merging by the text's own alpha, and following the photo through
// the changes that move it.
#include "../LayerTestImages.h"
#include "win/GdiplusSession.h"
#include "win/TextLayer.h"
#include "win/TextObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class TextLayers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_gdiplus.Ok());
        CDibImage bg(120, 80, 24);
        bg.Clear(255);
        stack.OpenImage(&bg);
        layer = static_cast<CTextLayer*>(stack.AddTextLayer(Text(L"Hm").get()));
        ASSERT_NE(layer, nullptr);
    }
    static std::unique_ptr<CTextObject> Text(const wchar_t* s)
    {
        return std::unique_ptr<CTextObject>(new CTextObject(s, L"Arial", 40, 1, FALSE, FALSE, L"", RGB(255, 0, 0),
                                                            RGB(255, 0, 0), FALSE, 0, 0, FALSE, 255, 0, 0, FALSE,
                                                            FALSE, 0, 0));
    }
    testsupport::GdiplusSession m_gdiplus;  // outlives the stack's text layers
    CLayerStack stack;
    CTextLayer* layer = nullptr;
};

TEST_F(TextLayers, OpacityIsTheTextAlphaAndUndoBringsItBack)
{
    EXPECT_EQ(layer->GetType(), kTextLayer);
    layer->SetOpacity(90, TRUE);
    EXPECT_EQ(layer->GetTextObject()->GetAlpha(), 90);
    stack.Undo(FALSE);
    EXPECT_EQ(layer->GetTextObject()->GetAlpha(), 255);
    stack.Redo(FALSE);
    EXPECT_EQ(layer->GetTextObject()->GetAlpha(), 90);
}

TEST_F(TextLayers, TextEditIsOneStepAndTheOldObjectComesBack)
{
    CTextObject* old = layer->GetTextObject();
    ASSERT_TRUE(layer->SetTextObject(L"文字", Text(L"Wide text").get()));
    EXPECT_NE(layer->GetTextObject(), old);
    EXPECT_EQ(layer->GetTextObject()->GetText(), CString(L"Wide text"));
    stack.Undo(FALSE);
    EXPECT_EQ(layer->GetTextObject(), old);
    EXPECT_FALSE(layer->SetTextObject(L"文字", nullptr));
}

TEST_F(TextLayers, MergedByItsAlphaWhateverTheMode)
{
    stack.SelectLayerByIndex(1);
    ASSERT_TRUE(stack.MergeSelectedLayers(19));   // difference would turn white to cyan
    EXPECT_EQ(stack.GetLayerCount(), 1);
    CDibImage* bg = ImageLayerAt(stack, 0)->GetImage();
    bool red = false;
    for (LONG y = 0; y < 80 && !red; y++)
        for (LONG x = 0; x < 120 && !red; x++) {
            const RGBQUAD c = bg->GetPixelColor(x, y);
            red = c.rgbRed == 255 && c.rgbGreen == 0 && c.rgbBlue == 0;
        }
    EXPECT_TRUE(red);
    stack.Undo(FALSE);
    EXPECT_EQ(stack.GetLayerCount(), 2);
}

// The middle of the pixels of a flattened picture that the red text
// covers (rows from the top); false when there are none.
bool RedMiddle(const CDibImage& picture, float* x, float* y)
{
    double sx = 0, sy = 0;
    int n = 0;
    const LONG h = LONG(picture.GetHeight());
    for (LONG j = 0; j < h; j++)
        for (LONG i = 0; i < LONG(picture.GetWidth()); i++) {
            const RGBQUAD c = picture.GetPixelColor(i, j);
            if (c.rgbRed < 200 || c.rgbGreen > 100 || c.rgbBlue > 100) continue;
            sx += i + 0.5;
            sy += h - 1 - j + 0.5;
            n++;
        }
    if (!n) return false;
    *x = float(sx / n);
    *y = float(sy / n);
    return true;
}

TEST_F(TextLayers, FollowThePhotoThroughEveryChangeAndComeBackWithOneUndo)
{
    layer->Move(20, 10, TRUE);
    struct Change {
        const char* name;
        std::function<bool(CImageLayer&, const ContentMap&)> run;
        ContentMap map;
    };
    ContentMap turned;
    ASSERT_TRUE(ContentMap::Turn(120, 80, 15.5f, &turned));
    const Change changes[] = {
        {"turn right",
         [](CImageLayer& bg, const ContentMap& m) {
             return bg.ChangeInPlace(L"旋转图层", [](CDibImage& i) { return i.RotateRight(); },
                                     [](CDibImage& i) { return i.RotateLeft(); }, &m) != FALSE;
         },
         ContentMap::QuarterTurn(120, 80, true)},
        {"mirror",
         [](CImageLayer& bg, const ContentMap& m) {
             return bg.ChangeInPlace(L"水平镜像", [](CDibImage& i) { return i.Mirror(); }, nullptr, &m) != FALSE;
         },
         ContentMap::Mirror(120)},
        {"turn 15.5",
         [](CImageLayer& bg, const ContentMap& m) {
             CDibImage* copy = new CDibImage(*bg.GetImage());
             return copy->Rotate(15.5f) && bg.AdoptImage(L"旋转图层", copy, &m);
         },
         turned},
        {"resample",
         [](CImageLayer& bg, const ContentMap& m) {
             CDibImage* copy = new CDibImage(*bg.GetImage());
             return copy->Resample(180, 60, 0) && bg.AdoptImage(L"调整大小", copy, &m);
         },
         ContentMap::Resample(120, 80, 180, 60)},
    };
    auto* background = static_cast<CImageLayer*>(stack.GetLayerAt(0));
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        RECT before;
        layer->GetBounds(&before);
        CDibImage flatBefore;
        ASSERT_TRUE(stack.Flatten(&flatBefore));
        float x = 0, y = 0;
        ASSERT_TRUE(RedMiddle(flatBefore, &x, &y));

        // No drawing between the change and the flattening: the text's own
        // placement follows the layer at once.
        ASSERT_TRUE(change.run(*background, change.map));
        CDibImage flatAfter;
        ASSERT_TRUE(stack.Flatten(&flatAfter));
        float nx = 0, ny = 0;
        ASSERT_TRUE(RedMiddle(flatAfter, &nx, &ny));
        if (change.map.placeOnly) {
            // A mirrored photo keeps the text readable: its box moves to the
            // mirrored place, and the text with it unmirrored.
            float cx = float(before.left + before.right) / 2, cy = float(before.top + before.bottom) / 2;
            const float ox = cx, oy = cy;
            change.map.Apply(&cx, &cy);
            x += cx - ox;
            y += cy - oy;
            RECT after;
            layer->GetBounds(&after);
            EXPECT_EQ(after.right - after.left, before.right - before.left);
            EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
        } else {
            change.map.Apply(&x, &y);
        }
        EXPECT_NEAR(nx, x, 1.5f);
        EXPECT_NEAR(ny, y, 1.5f);

        // Undone and redone, each flattened before anything asks where the
        // text lies: the text kept at the turned place differed from the
        // picture before the change in some thousand pixels.
        stack.Undo(FALSE);
        CDibImage flatUndone;
        ASSERT_TRUE(stack.Flatten(&flatUndone));
        EXPECT_EQ(ImageBytes(&flatUndone), ImageBytes(&flatBefore));
        RECT undone;
        layer->GetBounds(&undone);
        EXPECT_TRUE(EqualRect(&undone, &before));
        stack.Redo(FALSE);
        CDibImage flatRedone;
        ASSERT_TRUE(stack.Flatten(&flatRedone));
        EXPECT_EQ(ImageBytes(&flatRedone), ImageBytes(&flatAfter));
        stack.Undo(FALSE);
    }
}

}  // namespace
