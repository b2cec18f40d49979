// Text layers in the stack: opacity as the text's alpha, text edits with
// undo, and merging by the text's own alpha.
#include "../LayerTestImages.h"
#include "win/GdiplusSession.h"
#include "win/TextLayer.h"
#include "win/TextObject.h"

#include <gtest/gtest.h>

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

}  // namespace
