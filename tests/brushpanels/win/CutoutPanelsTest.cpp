// The cut-out panels in the program's own view, opened by their commands
// and driven by the mouse: the brush makes the photo transparent, the
// eraser brings it back, Undo drops every stroke, OK commits the cropped
// picture as one step, and the layer's own image is never written before.
#include "BrushPanelFixture.h"

#include "brushpanels/CutoutLayers.h"
#include "brushpanels/win/BrushPanels.h"

#include <gtest/gtest.h>

namespace {

using namespace brushtest;

class CutoutPanelsTest : public BrushPanelsTest {
protected:
    CCutoutPanelDlg* OpenCutout(UINT command)
    {
        auto* panel = dynamic_cast<CCutoutPanelDlg*>(Command(command));
        // A small known radius keeps the cut inside a narrow band, so the points beside it and the
        // size of the later crop can be foretold.
        if (panel) panel->Edit(kCutoutRadiusRow).SetWindowText(L"6");
        return panel;
    }
    // Reads the alpha without asking whether there is an alpha plane, so it is used on the
    // canvas's working image; the layer's own has none before OK.
    static int AlphaAt(const CDibImage* picture, CPoint p) { return picture->AlphaGet(p.x, p.y); }
};

TEST_F(CutoutPanelsTest, BrushCutsEraserBringsBackUndoDropsAll)
{
    const CDibImage before(*Photo());
    CCutoutPanelDlg* panel = OpenCutout(33037);
    ASSERT_NE(nullptr, panel);
    CCutoutCanvas& canvas = panel->Canvas();
    ASSERT_EQ(6, canvas.GetRadius());
    EXPECT_EQ(CCutoutCanvas::kCutout, canvas.GetKind());
    // The view is told of the untouched source.
    EXPECT_EQ(Photo(), panel->GetPreviewImage());

    Stroke(canvas, kStrokeFrom, kStrokeTo);
    // The same image is read after the eraser and after Undo, so the canvas has to keep working in
    // this object.
    CDibImage* work = canvas.GetImage();
    EXPECT_EQ(0, AlphaAt(work, kOnStroke)) << "the hard core of the brush clears";
    EXPECT_EQ(255, AlphaAt(work, kAwayFromStroke));
    EXPECT_FALSE(Photo()->AlphaIsValid()) << "the layer's own image is not written";

    Click(*panel, kCutoutEraserId);
    EXPECT_EQ(1, canvas.GetTool());
    // A single click restores a disc of radius 6 around the middle of the stroke, while the
    // stroke's start lies outside it and stays cut.
    ClickCanvas(canvas, kOnStroke);
    EXPECT_EQ(255, AlphaAt(work, kOnStroke));
    EXPECT_EQ(0, AlphaAt(work, kStrokeFrom)) << "only where the eraser went";

    // One Undo takes back the brush stroke and the eraser click together, not just the last of
    // them.
    Click(*panel, kBrushUndoId);
    EXPECT_EQ(255, AlphaAt(work, kStrokeFrom));
    EXPECT_TRUE(SamePixels(before, *work));
    panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitClosed());
}

TEST_F(CutoutPanelsTest, OkCommitsTheCroppedPictureAsOneStep)
{
    struct Case {
        const char* name;
        int keepLeft, keepRight;  // columns left opaque; -1: one pixel only
        DWORD width, height;
    };
    // Width and height are what is left after cropping to the opaque pixels: columns 10 to 39 make
    // 39 - 10 + 1 = 30, and the full height stays because no row is empty.
    const Case cases[] = {
        {"nothing cut: nothing cropped", 0, kPhotoWidth - 1, DWORD(kPhotoWidth), DWORD(kPhotoHeight)},
        {"a band of columns", 10, 39, 30, DWORD(kPhotoHeight)},
        {"one pixel left", -1, -1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPhoto(PatternPicture());
        const CDibImage before(*Photo());
        const int history = History();
        CCutoutPanelDlg* panel = OpenCutout(33037);
        ASSERT_NE(nullptr, panel);
        // The alpha is written straight into the working image instead of being brushed, which
        // gives exact edges and so exact sizes.
        CDibImage* work = panel->Canvas().GetImage();
        if (c.keepLeft < 0) {
            work->AlphaSet(BYTE(0));
            work->AlphaSet(5, 7, 255);
        } else {
            for (LONG y = 0; y < kPhotoHeight; ++y)
                for (LONG x = 0; x < kPhotoWidth; ++x)
                    if (x < c.keepLeft || x > c.keepRight) work->AlphaSet(x, y, 0);
        }
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitClosed());
        EXPECT_EQ(c.width, Photo()->GetWidth());
        EXPECT_EQ(c.height, Photo()->GetHeight());
        EXPECT_EQ(history + 1, History());
        EXPECT_EQ("高级抠图工具", Narrow(LastStepName()));
        // The photo pixel that must end up at (0, 0) after the crop, counted from the bottom left:
        // (5, 7) for the single pixel, (10, 0) for the band and (0, 0) when nothing is cut.
        const LONG left = c.keepLeft < 0 ? 5 : c.keepLeft, bottom = c.keepLeft < 0 ? 7 : 0;
        EXPECT_TRUE(SameColour(before.GetPixelColor(left, bottom), Photo()->GetPixelColor(0, 0)));
        m_doc->OnCmdMsg(ID_EDIT_UNDO_STEP, CN_COMMAND, nullptr, nullptr);
        testsupport::PumpPending();
        EXPECT_EQ(DWORD(kPhotoWidth), Photo()->GetWidth());
    }
}

TEST_F(CutoutPanelsTest, MaskCutOutKeepsWhatWasPainted)
{
    CCutoutPanelDlg* panel = OpenCutout(33053);
    ASSERT_NE(nullptr, panel);
    CCutoutCanvas& canvas = panel->Canvas();
    EXPECT_EQ(CCutoutCanvas::kMaskCutout, canvas.GetKind());
    Stroke(canvas, kStrokeFrom, kStrokeTo);
    // Full strength is 204 in the mask, yet the committed alpha below is 255, so the mask is
    // scaled up on OK and not copied as it is.
    EXPECT_EQ(204, canvas.GetColorLayer()->AlphaGet(kOnStroke.x, kOnStroke.y)) << "the mask's full strength";
    const RGBQUAD shown = canvas.GetImage()->GetPixelColor(kOnStroke.x, kOnStroke.y);
    EXPECT_GT(int(shown.rgbRed), int(shown.rgbBlue)) << "the mask shows red";
    EXPECT_FALSE(Photo()->AlphaIsValid());
    // Cropped to the stroke: radius 6 around y = 32, x from 20 to 70.
    RECT masked;
    ASSERT_TRUE(NonTransparentBounds(*canvas.GetColorLayer(), masked));
    // At most x = 14 to 76, 62 columns with the radius at both ends, and at least the 50 between
    // the end points; the range leaves room for how the round ends are rasterised.
    EXPECT_LE(masked.right - masked.left, 70 + 6 - (20 - 6));
    EXPECT_GE(masked.right - masked.left, 70 - 20);
    // Kept by value, as the mask belongs to the panel and the sizes are compared after it has
    // closed.
    const CRect stroke(masked);
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(DWORD(stroke.Width()), Photo()->GetWidth());
    EXPECT_EQ(DWORD(stroke.Height()), Photo()->GetHeight());
    // The box counts rows from the top and the picture from the bottom, so the rows lost below the
    // box are kPhotoHeight - stroke.bottom. With 10 rows lost there, row 32 of the photo becomes
    // row 22 of the crop.
    const CPoint middle(kOnStroke.x - stroke.left, kOnStroke.y - (kPhotoHeight - stroke.bottom));
    EXPECT_EQ(255, Photo()->AlphaGet(middle.x, middle.y)) << "fully masked over an opaque photo";
    EXPECT_EQ(0, Photo()->AlphaGet(0, 0)) << "the box's corner lies outside the stroke";
    EXPECT_EQ("高级蒙板抠图工具", Narrow(LastStepName()));
}

}  // namespace
