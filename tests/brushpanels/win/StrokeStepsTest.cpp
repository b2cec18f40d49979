// Every brush panel's strokes under undo and redo while it is open: each
// stroke taken back and brought back to the byte in the canvas's pictures,
// the panel's own undo button (which frees what the strokes held) and the
// keys agreeing, the document's history left alone; and with no memory for
// the history, the strokes painted all the same, nothing to take back, and
// OK still committing.
#include "BrushPanelFixture.h"

#include "brushpanels/ColourPenPanel.h"
#include "brushpanels/win/BrushPanels.h"
#include "brushpanels/win/DlgStaubing.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace {

using namespace brushtest;

// The canvas's two pictures, pixels and alpha, byte for byte.
std::vector<uint8_t> PictureBytes(const CBrushCanvas& canvas)
{
    std::vector<uint8_t> bytes;
    for (const CDibImage* picture : {canvas.GetFrontPicture(), canvas.GetBackPicture()}) {
        if (!picture || !picture->IsValid()) continue;
        const BYTE* bits = picture->GetBits();
        bytes.insert(bytes.end(), bits, bits + size_t(picture->GetEffWidth()) * picture->GetHeight());
        if (picture->AlphaIsValid())
            bytes.insert(bytes.end(), picture->AlphaGetBits(),
                         picture->AlphaGetBits() + size_t(picture->GetWidth()) * picture->GetHeight());
    }
    return bytes;
}

TEST_F(BrushPanelsTest, EveryBrushPanelStepsThroughItsStrokesAndPaintsOnWithoutMemory)
{
    const struct {
        const char* name;
        UINT command;  // 0: opened by its panel id
        UINT panelId;
        UINT undoButton;
    } panels[] = {
        {"colour magic wand", 0, kColorBecloudPanel, kBrushUndoId},
        {"soft focus, one disc a press", 0, kDreamStylePanel, kBrushUndoId},
        {"cut-out", 33037, 0, kBrushUndoId},
        {"mask cut-out", 33053, 0, kBrushUndoId},
        {"colour pen", 33032, 0, kPenUndoId},
        {"blur brush", 33020, 0, kRetouchUndoId},
    };
    for (const auto& p : panels) {
        std::vector<std::vector<uint8_t>> painted;
        for (const bool memory : {true, false}) {
            SCOPED_TRACE(std::string(p.name) + (memory ? "" : ", no memory for the history"));
            const int history = m_doc->m_layers.GetHistoryIndex();
            auto* panel = dynamic_cast<CBrushCanvasPanelDlg*>(p.command ? Command(p.command)
                                                                        : Open<CEffectPanelDlg>(p.panelId));
            ASSERT_NE(nullptr, panel);
            panel->Edit(0).SetWindowText(L"6");
            CBrushCanvas& canvas = panel->BrushCanvas();
            if (!memory)
                canvas.GetStrokes().SetTileSource([](size_t) -> std::unique_ptr<uint8_t[]> { throw std::bad_alloc(); });
            std::vector<std::vector<uint8_t>> after{PictureBytes(canvas)};
            Stroke(canvas, kStrokeFrom, kStrokeTo);
            after.push_back(PictureBytes(canvas));
            Stroke(canvas, CPoint(45, 50), CPoint(45, 12));
            after.push_back(PictureBytes(canvas));
            ASSERT_NE(after[0], after[1]) << "the first stroke changed nothing";
            ASSERT_NE(after[1], after[2]) << "the second stroke changed nothing";

            if (memory) {
                painted = after;
                const struct {
                    UINT command;
                    size_t shows;
                } steps[] = {
                    {ID_EDIT_UNDO_STEP, 1}, {ID_EDIT_UNDO_STEP, 0}, {ID_EDIT_UNDO_STEP, 0},
                    {ID_EDIT_REDO_STEP, 1}, {ID_EDIT_REDO_STEP, 2}, {ID_EDIT_REDO_STEP, 2},
                };
                for (const auto& s : steps) {
                    m_view->SendMessage(WM_COMMAND, s.command);
                    EXPECT_TRUE(after[s.shows] == PictureBytes(canvas)) << s.command << " should show " << s.shows;
                    EXPECT_EQ(history, m_doc->m_layers.GetHistoryIndex());
                }
                // The panel's own undo drops every stroke, and the memory
                // they held: no key then brings one back or takes one back.
                ASSERT_GT(canvas.GetStrokes().Bytes(), 0u);
                Click(*panel, p.undoButton);
                EXPECT_EQ(0u, canvas.GetStrokes().Bytes());
                EXPECT_EQ(0u, canvas.GetStrokes().Kept());
                const std::vector<uint8_t> dropped = PictureBytes(canvas);
                EXPECT_FALSE(panel->CanUndoStep());
                EXPECT_FALSE(panel->CanRedoStep());
                m_view->SendMessage(WM_COMMAND, ID_EDIT_REDO_STEP);
                EXPECT_TRUE(dropped == PictureBytes(canvas));
                m_doc->CloseEffectPanel();
                continue;
            }
            // Painted exactly as with memory; nothing kept, so the keys
            // change nothing; the panel goes on and commits.
            EXPECT_TRUE(painted[2] == after[2]);
            EXPECT_FALSE(panel->CanUndoStep());
            m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO_STEP);
            EXPECT_TRUE(after[2] == PictureBytes(canvas));
            EXPECT_EQ(panel, m_view->GetPanel());
            panel->SendMessage(WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(WaitClosed());
            EXPECT_EQ(history + 1, m_doc->m_layers.GetHistoryIndex());
            m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO_STEP);
            ASSERT_EQ(history, m_doc->m_layers.GetHistoryIndex());
        }
    }
}

}  // namespace
