// Undo, redo, zoom and stretch mode through the frame's routing: what they
// change, and the menu states and texts their update handlers give.
#include "DemoDocTestApp.h"

#include "document/ImageLayer.h"
#include "document/win/DemoDocCommandIds.h"

namespace {

// The pictures the commands must leave, made pixel by pixel (alpha along).
CDibImage Flipped(const CDibImage& src, bool vertical)
{
    // The copy takes its size from the source, so every target pixel exists before the loop writes
    // it. Reading goes from src and never from out, since a flip in place would read rows already
    // overwritten.
    CDibImage out(src);
    const LONG w = LONG(src.GetWidth()), h = LONG(src.GetHeight());
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            // One axis is turned and the other kept: with height 4 a vertical flip fills row 0
            // from row 3 and row 1 from row 2, and with width 5 a mirror fills column 0 from
            // column 4.
            const LONG sx = vertical ? x : w - 1 - x, sy = vertical ? h - 1 - y : y;
            out.SetPixelColor(x, y, src.GetPixelColor(sx, sy));
            if (src.AlphaIsValid()) out.AlphaSet(x, y, src.AlphaGet(sx, sy));
        }
    return out;
}

// Works on the colours alone and writes no alpha, unlike the flip above, which moves each alpha
// value with its pixel.
CDibImage Inverted(const CDibImage& src)
{
    CDibImage out(src);
    for (LONG y = 0; y < LONG(src.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(src.GetWidth()); ++x) {
            const RGBQUAD c = src.GetPixelColor(x, y);
            // Each channel becomes 255 minus itself, so 200 turns into 55 and a second pass gives
            // 200 back.
            out.SetPixelColor(x, y, RGBQUAD{BYTE(255 - c.rgbBlue), BYTE(255 - c.rgbGreen), BYTE(255 - c.rgbRed), 0});
        }
    return out;
}

// The background after each step of a history of whole pictures, and the
// current step, as undo and redo move along it.
struct PictureHistory {
    // Must hold at least the opening picture before Run is called, because Run reads pictures[at]
    // without a check.
    std::vector<CDibImage> pictures;
    // Stays below pictures.size(): undo stops at 0, redo stops at the last picture, and a new step
    // moves it onto the picture just added.
    size_t at = 0;

    void Run(UINT id)
    {
        switch (id) {
        // The index is unsigned, so undo at 0 must subtract nothing; otherwise it would wrap to a
        // huge value.
        case ID_EDIT_UNDO_STEP: at -= at > 0 ? 1 : 0; return;
        case ID_EDIT_REDO_STEP: at += at + 1 < pictures.size() ? 1 : 0; return;
        }
        const CDibImage& shown = pictures[at];
        // Every id other than the negative and the flip is taken as a mirror, so sequences may use
        // only those three besides undo and redo. The picture is finished before the vector
        // changes, as push_back may move the storage that shown refers to.
        CDibImage next = id == ID_IMAGE_NEGATIVE ? Inverted(shown) : Flipped(shown, id == ID_IMAGE_FLIP);
        // Cuts the undone steps off before the new one is added: with four pictures and at 1, two
        // remain, the new one makes three and at becomes 2.
        pictures.resize(at + 1);
        pictures.push_back(next);
        ++at;
    }
};

}  // namespace

TEST_F(DemoDocTest, UndoNeverUndoesTheOpeningAndItsTextCountsTheSteps)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    CommandState undo = StateOf(ID_EDIT_UNDO_STEP);
    EXPECT_TRUE(undo.enabled);  // one record: the opening
    EXPECT_EQ(CString(L"撤消 (0)\tCtrl+Z"), undo.text);
    EXPECT_FALSE(StateOf(ID_EDIT_REDO_STEP).enabled);
    // The only record is the opening, so this undo has nothing to go back to: index, picture and
    // broadcasts must stay as they were, although the command is enabled.
    Send(ID_EDIT_UNDO_STEP);
    EXPECT_EQ(0, doc->m_layers.GetHistoryIndex());
    EXPECT_TRUE(SamePixelsAndAlpha(fixture, *doc->GetBackgroundImage()));
    EXPECT_TRUE(TakeBroadcasts().empty());

    Send(ID_IMAGE_FLIP);
    Send(ID_IMAGE_MIRROR);
    // The number is that of the steps after the opening, so three records read as 2.
    EXPECT_EQ(CString(L"撤消 (2)\tCtrl+Z"), StateOf(ID_EDIT_UNDO_STEP).text);
    Send(ID_EDIT_UNDO_STEP);
    Send(ID_EDIT_UNDO_STEP);
    EXPECT_TRUE(SamePixelsAndAlpha(fixture, *doc->GetBackgroundImage()));
    EXPECT_TRUE(StateOf(ID_EDIT_REDO_STEP).enabled);
    // A new step drops the undone ones.
    Send(ID_IMAGE_NEGATIVE);
    // Two undos went back to the opening; the negative then replaced both the flip and the mirror,
    // leaving the opening and itself.
    EXPECT_EQ(2, doc->m_layers.GetHistoryCount());
    EXPECT_FALSE(StateOf(ID_EDIT_REDO_STEP).enabled);
}

// With room for two and a half pictures beside the one shown, whole
// pictures (embossing) push the oldest steps out; flips in place keep none.
// What stays undoes and redoes to exactly what each step showed, and the
// undo text counts it.
TEST_F(DemoDocTest, ABudgetOfPicturesDropsTheOldestStepsAndWhatStaysUndoesExactly)
{
    const UINT F = ID_IMAGE_FLIP, M = ID_IMAGE_MIRROR, E = ID_IMAGE_EMBOSS;
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    Send(E);
    // After a single embossing the history's size serves as the measure of one whole picture, so
    // the budget follows the fixture's size instead of a fixed byte count.
    const size_t one = doc->m_layers.GetHistoryBytes();
    ASSERT_GT(one, 0u);
    doc->m_layers.SetHistoryBudget(2 * one + one / 2);
    std::vector<CDibImage> shown;
    for (UINT command : {F, E, M, E, F, E}) {
        Send(command);
        shown.push_back(*doc->GetBackgroundImage());
        // Checked after each command, because the limit must hold all along and not just at the
        // end.
        EXPECT_LE(doc->m_layers.GetHistoryBytes(), 2 * one + one / 2);
    }
    // The pictures before the three latest embossings are two too many with
    // the opening's: the mirror on the first of them heads the rest.
    ASSERT_EQ(4, doc->m_layers.GetHistoryCount());
    POSITION oldest = doc->m_layers.GetFirstHistoryPosition();
    EXPECT_EQ(CString(L"水平镜像"), doc->m_layers.GetNextHistoryRecord(oldest)->m_strCaption);
    EXPECT_EQ(CString(L"撤消 (3)\tCtrl+Z"), StateOf(ID_EDIT_UNDO_STEP).text);
    // The picture on show is shown[5]. Three undos lead to 4, 3 and 2; the fourth finds the
    // mirror's record as the oldest one left and stays at 2.
    for (size_t at : {4, 3, 2, 2}) {
        Send(ID_EDIT_UNDO_STEP);
        EXPECT_TRUE(SamePixelsAndAlpha(shown[at], *doc->GetBackgroundImage())) << at;
    }
    EXPECT_EQ(0, doc->m_layers.GetHistoryIndex());
    for (size_t at : {3, 4, 5}) {
        Send(ID_EDIT_REDO_STEP);
        EXPECT_TRUE(SamePixelsAndAlpha(shown[at], *doc->GetBackgroundImage())) << at;
    }
}

TEST_F(DemoDocTest, UndoAndRedoLeaveTheHistoryAndTheOpenPanelAlone)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    // Two steps and one undo leave index 1 of three records, so there is a step to take in either
    // direction and a refusal can come only from the panel.
    Send(ID_IMAGE_FLIP);
    Send(ID_IMAGE_MIRROR);
    Send(ID_EDIT_UNDO_STEP);
    // Empties the hints gathered so far, so that the checks in the loop see only what the refused
    // commands would send.
    TakeHints(doc);
    doc->m_nPanelId = 4;
    // Under the panel: a step that could be undone and one that could be
    // redone both stay where they are, and so does the panel.
    for (UINT command : {ID_EDIT_UNDO_STEP, ID_EDIT_REDO_STEP}) {
        Send(command);
        EXPECT_EQ(1, doc->m_layers.GetHistoryIndex()) << command;
        EXPECT_EQ(4, doc->m_nPanelId) << command;
        EXPECT_TRUE(TakeHints(doc).empty()) << command;
    }
    // Without it both work again.
    doc->m_nPanelId = 0;
    Send(ID_EDIT_REDO_STEP);
    EXPECT_EQ(2, doc->m_layers.GetHistoryIndex());
    Send(ID_EDIT_UNDO_STEP);
    EXPECT_EQ(1, doc->m_layers.GetHistoryIndex());
}

TEST_F(DemoDocTest, ZoomStepsByQuarterWithinItsBoundsAndStretchModeStopsIt)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    EXPECT_FALSE(StateOf(ID_VIEW_ZOOM_ACTUAL).enabled);  // already 1:1
    // A quarter up from 1.9 would pass 2.0, so the result shows the upper bound; 0.3 further down
    // does the same for the lower bound of 0.25.
    doc->m_layers.SetZoom(1.9f);
    Send(ID_VIEW_ZOOM_IN);
    EXPECT_FLOAT_EQ(2.0f, doc->m_layers.GetZoom());
    EXPECT_FALSE(StateOf(ID_VIEW_ZOOM_IN).enabled);
    EXPECT_EQ(std::vector<LPARAM>{0}, TakeHints(doc));
    EXPECT_TRUE(TakeBroadcasts().empty());
    doc->m_layers.SetZoom(0.3f);
    Send(ID_VIEW_ZOOM_OUT);
    EXPECT_FLOAT_EQ(0.25f, doc->m_layers.GetZoom());
    EXPECT_FALSE(StateOf(ID_VIEW_ZOOM_OUT).enabled);
    Send(ID_VIEW_ZOOM_ACTUAL);
    EXPECT_FLOAT_EQ(1.0f, doc->m_layers.GetZoom());

    EXPECT_EQ(0, StateOf(ID_VIEW_STRETCH_MODE).check);
    Send(ID_VIEW_STRETCH_MODE);
    EXPECT_EQ(1, StateOf(ID_VIEW_STRETCH_MODE).check);
    // At 0.5 neither a bound nor the 1:1 state would disable a zoom command, so stretch mode alone
    // accounts for all three being off.
    doc->m_layers.SetZoom(0.5f);
    for (UINT id : {ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_ZOOM_ACTUAL}) EXPECT_FALSE(StateOf(id).enabled) << id;
    // Drops the hint left by switching the mode, so the fit command's own hint stands alone below.
    TakeHints(doc);
    Send(ID_VIEW_ZOOM_FIT);
    EXPECT_EQ(std::vector<LPARAM>{1580}, TakeHints(doc));
}

TEST_F(DemoDocTest, PreviousAndOriginalImagesComeFromTheHistory)
{
    EXPECT_EQ(nullptr, NewDoc(nullptr)->GetOriginalImage());
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    Send(ID_IMAGE_FLIP);
    // A copy is needed, since the mirror that follows changes the document's background.
    const CDibImage flipped(*doc->GetBackgroundImage());
    Send(ID_IMAGE_MIRROR);
    ASSERT_NE(nullptr, doc->GetPreviousImage());
    EXPECT_TRUE(SamePixelsAndAlpha(flipped, *doc->GetPreviousImage()));
    ASSERT_NE(nullptr, doc->GetOriginalImage());
    EXPECT_TRUE(SamePixelsAndAlpha(fixture, *doc->GetOriginalImage()));
    // Back at the flip, the record before the current one is the opening, so the previous and the
    // original picture are now the same.
    Send(ID_EDIT_UNDO_STEP);
    EXPECT_TRUE(SamePixelsAndAlpha(fixture, *doc->GetPreviousImage()));
}

TEST_F(DemoDocTest, FlipsAndMirrorsAmongOtherCommandsKeepEveryPictureAndTheComparisonPictures)
{
    const UINT F = ID_IMAGE_FLIP, M = ID_IMAGE_MIRROR, N = ID_IMAGE_NEGATIVE, U = ID_EDIT_UNDO_STEP,
               R = ID_EDIT_REDO_STEP;
    // These cover flips that cancel out yet count as steps, undo and redo up to the ends, and new
    // steps after undos. In the third, the fourth undo does nothing, two redos reach index 2, and
    // the negative then replaces the mirror; it ends with five pictures at index 4.
    const std::vector<UINT> sequences[] = {
        {F, F, F, F, F},
        {F, F, U, U, R, R, U, R},
        {F, N, M, U, U, U, U, R, R, N, F},
        {M, F, U, U, N, F, F, U, R, M},
    };
    for (const std::vector<UINT>& sequence : sequences) {
        const CDibImage fixture = MakeAlphaFixture();
        CDemoDoc* doc = NewDoc(&fixture);
        ASSERT_NE(nullptr, doc);
        PictureHistory expected{{fixture}};
        for (size_t i = 0; i < sequence.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "sequence of " << sequence.size() << ", step " << i);
            Send(sequence[i]);
            expected.Run(sequence[i]);
            // The model drops no step for its size, so the counts agree only while the document's
            // history stays within its budget.
            ASSERT_EQ(int(expected.pictures.size()), doc->m_layers.GetHistoryCount());
            ASSERT_EQ(int(expected.at), doc->m_layers.GetHistoryIndex());
            EXPECT_TRUE(SamePixelsAndAlpha(expected.pictures[expected.at], *doc->GetBackgroundImage()));
            const CDibImage* previous = doc->GetPreviousImage();
            ASSERT_NE(nullptr, previous);
            // At index 0 there is no earlier picture, and the document must give the opening one
            // instead of null.
            EXPECT_TRUE(SamePixelsAndAlpha(expected.pictures[expected.at > 0 ? expected.at - 1 : 0], *previous));
            ASSERT_NE(nullptr, doc->GetOriginalImage());
            EXPECT_TRUE(SamePixelsAndAlpha(fixture, *doc->GetOriginalImage()));
        }
        doc->OnCloseDocument();
    }
}

TEST_F(DemoDocTest, AFlipTurnsTheAlphaAlongDropsTheSelectionAndLeavesFloatingLayersAlone)
{
    const CDibImage fixture = MakeAlphaFixture();
    CDibImage floating = MakeFixture(3, 2);
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    CImageLayer* layer = doc->AddImageLayer(&floating);
    ASSERT_NE(nullptr, layer);
    CDibImage* background = doc->GetBackgroundImage();
    ASSERT_TRUE(background->SelectionCreate());
    // Rows count from the bottom, so top is the larger value here: 3 above 1.
    ASSERT_TRUE(background->SelectionAddRect(RECT{1, 3, 5, 1}));
    Send(ID_IMAGE_FLIP);
    EXPECT_TRUE(SamePixelsAndAlpha(Flipped(fixture, true), *doc->GetBackgroundImage()));
    EXPECT_FALSE(doc->GetBackgroundImage()->SelectionIsValid());
    EXPECT_TRUE(SamePixelsAndAlpha(floating, *layer->GetImage()));
    // The opening, the added layer and the flip make one record each.
    EXPECT_EQ(3, doc->m_layers.GetHistoryCount());
    // The layer's addition is not a change of the background's picture.
    EXPECT_TRUE(SamePixelsAndAlpha(fixture, *doc->GetPreviousImage()));
    Send(ID_EDIT_UNDO_STEP);
    EXPECT_TRUE(SamePixelsAndAlpha(fixture, *doc->GetBackgroundImage()));
    // Undo brings back the pixels but not the selection that the flip dropped.
    EXPECT_FALSE(doc->GetBackgroundImage()->SelectionIsValid());
    EXPECT_TRUE(SamePixelsAndAlpha(floating, *layer->GetImage()));
}

TEST_F(DemoDocTest, OpeningAPanelNeedsAPictureAndTellsTheViewOnlyOfAChange)
{
    CDemoDoc* empty = NewDoc(nullptr);
    empty->OpenEffectPanel(12);
    EXPECT_EQ(0, empty->m_nPanelId);
    EXPECT_EQ(1, empty->m_nTool);
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    doc->OpenEffectPanel(12);
    // The second call names the panel already open, so the hints below must hold one entry, not
    // two.
    doc->OpenEffectPanel(12);
    EXPECT_EQ(12, doc->m_nPanelId);
    EXPECT_EQ(0, doc->m_nTool);
    EXPECT_EQ(std::vector<LPARAM>{1180}, TakeHints(doc));
    // Kinds 5, 8 and 14 are not temporary pages: closing leaves them.
    doc->m_nPanelKind = 14;
    doc->CloseEffectPanel();
    EXPECT_EQ(14, doc->m_nPanelKind);
    // With the kind kept, the main window is not asked to show another page.
    EXPECT_TRUE(s_link.m_panelsShown.empty());
    EXPECT_EQ(0, doc->m_nPanelId);
    EXPECT_EQ(std::vector<LPARAM>{1180}, TakeHints(doc));
}

TEST_F(DemoDocTest, WithAPanelOpenZoomChangesOnlyItsPreview)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    // Set directly, without a panel behind it in s_link, so the document counts a panel as open
    // but cannot reach its zoom.
    doc->m_nPanelId = 3;
    Send(ID_VIEW_ZOOM_IN);  // no panel reachable: nothing
    EXPECT_FLOAT_EQ(1.0f, doc->m_layers.GetZoom());
    EXPECT_TRUE(TakeBroadcasts().empty());

    CFakePreviewZoom panel;
    panel.m_zoom = 1.9f;
    s_link.m_panel = &panel;
    Send(ID_VIEW_ZOOM_IN);
    EXPECT_FLOAT_EQ(2.0f, panel.m_zoom);
    panel.m_zoom = 0.3f;
    Send(ID_VIEW_ZOOM_OUT);
    EXPECT_FLOAT_EQ(0.25f, panel.m_zoom);
    Send(ID_VIEW_ZOOM_FIT);
    // Fit is passed on as a value of zero or below, which no real zoom factor has.
    EXPECT_GE(0.0f, panel.m_zoom);
    EXPECT_FLOAT_EQ(1.0f, doc->m_layers.GetZoom());
    EXPECT_FALSE(StateOf(ID_VIEW_ZOOM_ACTUAL).enabled);  // the items follow the canvas
    // One broadcast for each of the three zoom commands that reached the panel; the first zoom in,
    // sent without one, added nothing.
    EXPECT_EQ((std::vector<int>{0x20, 0x20, 0x20}), TakeBroadcasts());
    EXPECT_TRUE(TakeHints(doc).empty());
}
