// The colour pen panel in the program's own view, opened by its four
// commands and driven by the mouse: strokes blend the colour in, colour and
// opacity changes re-weight only the strokes since Apply, Undo goes back to
// the opening picture, OK commits one step named by the caption, Cancel
// leaves the layer and its history alone.
#include "BrushPanelFixture.h"

#include "brushpanels/ColourPenPanel.h"
#include "brushpanels/CutoutLayers.h"
#include "brushpanels/win/DlgStaubing.h"

#include <gtest/gtest.h>

namespace {

using namespace brushtest;

// Runs far enough from the first stroke that a pen of radius 6 does not touch both; the tests read
// the two strokes separately to tell applied from unapplied colour.
const CPoint kSecondFrom(20, 16), kSecondTo(70, 16), kOnSecond(45, 16);

class ColourPenPanelTest : public BrushPanelsTest {
protected:
    // A hard pen of radius 6, so that the stroke's middle is fully covered.
    CDlgStaubing* OpenPen(UINT command)
    {
        // Gives null when the command opened no panel or one of another class, so callers assert
        // on the result before using it.
        auto* panel = dynamic_cast<CDlgStaubing*>(Command(command));
        if (!panel) return nullptr;
        panel->Edit(kPenSizeRow).SetWindowText(L"6");
        panel->Edit(kPenHardnessRow).SetWindowText(L"100");
        return panel;
    }
    // Hands p.y on unchanged, so points are in the picture's own rows, counted from the bottom.
    static RGBQUAD At(const CDibImage* picture, CPoint p) { return picture->GetPixelColor(p.x, p.y); }
    static void ChooseColour(CDlgStaubing& panel, int index)
    {
        // The colour sent with the message is read back from the combo, so the selection has to be
        // set before the message goes out.
        panel.ColourCombo().SetCurSel(index);
        panel.SendMessage(WM_COLORCOMBO_SELECTED, kPenComboId, LPARAM(panel.ColourCombo().GetSelColor()));
    }
};

TEST_F(ColourPenPanelTest, EachCommandOpensItsModeWithItsRowsAndPalette)
{
    const struct {
        UINT command;
        int mode;
        const char* caption;
    } cases[] = {
        {33032, 1, "着色画笔"}, {33033, 2, "头发染色"}, {33034, 3, "唇彩"}, {33035, 4, "粉底"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Opened without OpenPen, which would overwrite the size and hardness that are compared
        // with the mode's start positions here.
        auto* panel = dynamic_cast<CDlgStaubing*>(Command(c.command));
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(c.mode, panel->GetMode());
        const ColourPenMode& mode = ColourPenModeOf(c.mode);
        for (size_t row = 0; row < 3; ++row) EXPECT_EQ(mode.positions[row], panel->Slider(row).GetPos());
        CCutoutCanvas& canvas = panel->Canvas();
        EXPECT_EQ(CCutoutCanvas::kColourPen, canvas.GetKind());
        EXPECT_EQ(kCutoutPen, canvas.GetTool());
        EXPECT_EQ(mode.positions[kPenSizeRow], canvas.GetRadius());
        EXPECT_EQ(mode.positions[kPenOpacityRow], canvas.GetOpacity());
        EXPECT_TRUE(panel->PenButton().GetCheck());
        // The presets, then the custom entry; the first is the pen's colour.
        EXPECT_EQ(int(mode.colours.size()) + 1, panel->ColourCombo().GetCount());
        EXPECT_EQ(0, panel->ColourCombo().GetCurSel());
        EXPECT_TRUE(SameColour(CDibImage::RGBtoRGBQUAD(mode.colours.front()),
                               canvas.GetColorLayer()->GetPixelColor(0, 0)));
        // The canvas must hold the layer's own image as its source, compared by address and not by
        // content.
        EXPECT_EQ(Photo(), canvas.GetSource());
        EXPECT_EQ(c.caption, Narrow(panel->GetCaption()));
        panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
        // The panel has to be gone before the next round sends its command.
        ASSERT_TRUE(WaitClosed());
    }
}

TEST_F(ColourPenPanelTest, ColourAndOpacityReweighOnlyTheStrokesSinceApply)
{
    // A copy taken before the panel opens; it serves as the reference for untouched pixels, for
    // Undo and for Cancel.
    const CDibImage before(*Photo());
    const int history = History();
    CDlgStaubing* panel = OpenPen(33032);
    ASSERT_NE(nullptr, panel);
    CCutoutCanvas& canvas = panel->Canvas();
    ASSERT_EQ(6, canvas.GetRadius());
    // Fetched once and read until after Undo, so the canvas must go on painting into this same
    // image object.
    CDibImage* work = canvas.GetImage();
    EXPECT_TRUE(SamePixels(before, *work)) << "an empty colour layer leaves every pixel exact";

    Stroke(canvas, kStrokeFrom, kStrokeTo);
    const RGBQUAD firstPainted = At(work, kOnStroke);
    EXPECT_FALSE(SameColour(At(&before, kOnStroke), firstPainted));
    EXPECT_TRUE(SameColour(At(&before, kAwayFromStroke), At(work, kAwayFromStroke)));
    EXPECT_FALSE(Photo()->AlphaIsValid()) << "the layer's own image is not written";

    // Apply separates the strokes: the first is fixed as painted, and what follows can still be
    // recoloured, faded or erased.
    Click(*panel, kPenApplyId);
    Stroke(canvas, kSecondFrom, kSecondTo);
    const RGBQUAD secondPainted = At(work, kOnSecond);
    // Any entry with a colour other than the first preset would do, as the strokes so far were
    // painted with entry 0.
    ChooseColour(*panel, 3);
    EXPECT_TRUE(SameColour(firstPainted, At(work, kOnStroke))) << "applied strokes keep their colour";
    const RGBQUAD recoloured = At(work, kOnSecond);
    EXPECT_FALSE(SameColour(secondPainted, recoloured));

    // Opacity 0 hides the second stroke but must not lose which pixels it covered, since raising
    // the opacity shows them again without a new stroke.
    panel->Edit(kPenOpacityRow).SetWindowText(L"0");
    EXPECT_EQ(0, canvas.GetOpacity());
    EXPECT_TRUE(SameColour(At(&before, kOnSecond), At(work, kOnSecond))) << "opacity 0 shows no colour";
    EXPECT_TRUE(SameColour(firstPainted, At(work, kOnStroke)));
    // The recoloured pixel was read at the opacity the panel opened with, so this comparison needs
    // 80 to give the same blend as that start value.
    panel->Edit(kPenOpacityRow).SetWindowText(L"80");
    EXPECT_TRUE(SameColour(recoloured, At(work, kOnSecond))) << "the covered pixels come back";

    // The eraser takes the unapplied colour off, not the applied.
    Click(*panel, kPenEraserId);
    EXPECT_EQ(kCutoutEraser, canvas.GetTool());
    EXPECT_TRUE(panel->EraserButton().GetCheck());
    ClickCanvas(canvas, kOnSecond);
    // The eraser passes over the applied stroke as well, to show that it has no hold on it.
    ClickCanvas(canvas, kOnStroke);
    EXPECT_TRUE(SameColour(At(&before, kOnSecond), At(work, kOnSecond)));
    EXPECT_TRUE(SameColour(firstPainted, At(work, kOnStroke)));

    // Undo goes back past Apply to the opening picture, and it also puts the pen back in place of
    // the eraser.
    Click(*panel, kPenUndoId);
    EXPECT_EQ(kCutoutPen, canvas.GetTool());
    EXPECT_TRUE(SamePixels(before, *work)) << "Undo drops applied strokes too";

    // Leaves a stroke unapplied so that Cancel has something to throw away.
    Stroke(canvas, kStrokeFrom, kStrokeTo);
    panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitClosed());
    EXPECT_TRUE(SamePixels(before, *Photo()));
    EXPECT_FALSE(Photo()->AlphaIsValid());
    EXPECT_EQ(history, History());
}

TEST_F(ColourPenPanelTest, OkCommitsThePictureAsShownAsOneStep)
{
    // The cases are OK without a stroke, which still takes a history step, OK with a stroke not
    // yet applied, and OK with an applied one. A stroke must reach the photo with or without
    // Apply.
    const struct {
        UINT command;
        bool stroke, apply;
        const char* caption;
    } cases[] = {
        {33032, false, false, "着色画笔"},
        {33034, true, false, "唇彩"},
        {33035, true, true, "粉底"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        OpenPhoto(PatternPicture());
        const CDibImage before(*Photo());
        const int history = History();
        CDlgStaubing* panel = OpenPen(c.command);
        ASSERT_NE(nullptr, panel);
        if (c.stroke) Stroke(panel->Canvas(), kStrokeFrom, kStrokeTo);
        if (c.apply) Click(*panel, kPenApplyId);
        // Copied before OK, because the canvas and its image belong to a panel that is closed when
        // the comparison is made.
        const CDibImage shown(*panel->Canvas().GetImage());
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitClosed());
        EXPECT_EQ(history + 1, History());
        EXPECT_EQ(c.caption, Narrow(LastStepName()));
        EXPECT_TRUE(SamePixels(shown, *Photo()));
        // Ties both directions together: the pixel must have changed when a stroke was made and
        // must not have when none was.
        EXPECT_EQ(c.stroke, !SameColour(At(&before, kOnStroke), At(Photo(), kOnStroke)));
        EXPECT_TRUE(SameColour(At(&before, kAwayFromStroke), At(Photo(), kAwayFromStroke)))
            << "pixels without colour stay exact";
        // One undo of the document must bring back the whole photo, which shows that OK took a
        // single step.
        m_doc->OnCmdMsg(ID_EDIT_UNDO_STEP, CN_COMMAND, nullptr, nullptr);
        testsupport::PumpPending();
        EXPECT_TRUE(SamePixels(before, *Photo()));
    }
}

}  // namespace
