// Every slider panel's render committed as OK commits it, into a layer stack
// whose background was first turned a quarter either way or rotated by a
// free angle: the render reads and writes only the turned picture (the
// sanitizers stop a write past it where it happens), the layer takes a
// picture no larger than the turned one, the canvas follows it, and one undo gives the
// turned picture back byte for byte.
#include "document/ImageLayer.h"
#include "document/LayerStack.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"
#include "SliderPanelRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Odd sides, one of them short: a routine that takes the width for the
// height, or the old size for the new, reaches past the picture.
CDibImage Uneven()
{
    CDibImage image(53, 31, 24);
    for (LONG y = 0; y < 31; ++y)
        for (LONG x = 0; x < 53; ++x)
            image.SetPixelColor(x, y, RGBQUAD{BYTE(x * 5), BYTE(y * 8), BYTE(x * 3 + y * 2), 0});
    return image;
}

std::vector<BYTE> BytesOf(const CDibImage& image)
{
    const BYTE* bits = image.GetBits(0);
    return std::vector<BYTE>(bits, bits + size_t(image.GetEffWidth()) * image.GetHeight());
}

bool TurnLeft(CDibImage& image) { return image.RotateLeft(); }
bool TurnRight(CDibImage& image) { return image.RotateRight(); }

struct Change {
    const char* name;
    bool (*make)(CImageLayer& layer);
};

const Change kChanges[] = {
    {"quarter left", [](CImageLayer& l) { return l.ChangeInPlace(L"旋转图层", TurnLeft, TurnRight) != FALSE; }},
    {"quarter right", [](CImageLayer& l) { return l.ChangeInPlace(L"旋转图层", TurnRight, TurnLeft) != FALSE; }},
    {"free angle",
     [](CImageLayer& l) {
         CDibImage* rotated = new CDibImage(*l.GetImage());
         return rotated->Rotate(15.5f) && l.AdoptImage(L"旋转图层", rotated) != FALSE;
     }},
};

TEST(CommitAfterTurn, EverySliderPanelsRenderCommitsIntoTheTurnedPicture)
{
    const CDibImage opened = Uneven();
    size_t committed = 0, panels = 0;
    for (const Change& change : kChanges) {
        for (const SliderPanelSpec* spec : AllSliderPanelSpecs()) {
            ++panels;
            SCOPED_TRACE(std::string(change.name) + " " + std::to_string(spec->templateId));
            CLayerStack stack;
            CImageLayer* layer = stack.OpenImage(&opened);
            ASSERT_NE(nullptr, layer);
            ASSERT_TRUE(change.make(*layer));
            const CDibImage turned(*layer->GetImage());
            ASSERT_NE(opened.GetWidth(), turned.GetWidth());

            // The panel's working copy starts as its source and takes the
            // render; the lens panels crop it to what they straightened.
            std::unique_ptr<CDibImage> work(new CDibImage(turned));
            CEffectProcessor fx;
            // A routine may refuse so small a picture: nothing is committed.
            if (!spec->render(fx, turned, *work, spec->Defaults())) continue;
            ASSERT_LE(work->GetWidth(), turned.GetWidth());
            ASSERT_LE(work->GetHeight(), turned.GetHeight());
            const LONG width = LONG(work->GetWidth()), height = LONG(work->GetHeight());
            ASSERT_TRUE(layer->AdoptImage(L"panel", work.release()));
            ++committed;
            RECT canvas;
            stack.GetCanvasRect(&canvas);
            EXPECT_EQ(width, canvas.right - canvas.left);
            EXPECT_EQ(height, canvas.bottom - canvas.top);

            stack.Undo(FALSE);
            EXPECT_EQ(BytesOf(turned), BytesOf(*layer->GetImage()));
            stack.GetCanvasRect(&canvas);
            EXPECT_EQ(LONG(turned.GetWidth()), canvas.right - canvas.left);
        }
    }
    // Only a few routines refuse a picture this small.
    EXPECT_GT(committed, panels * 3 / 4);
}

}  // namespace
