// Undo, redo, the canvas zoom and the stretch edit mode.
#include "DemoDoc.h"

#include "DemoDocCommandIds.h"
#include "DemoDocFrameLink.h"

namespace {
// Steps of 0.25 are exact in a float, so stepping away from 1.0 and back gives exactly 1.0 again.
constexpr float kZoomStep = 0.25f;
constexpr float kZoomMin = 0.25f;
constexpr float kZoomMax = 2.0f;

// Keeps a zoom within 0.25 to 2.0: 2.0 plus a step is 2.25 and comes back as 2.0.
float ClampZoom(float zoom) { return zoom > kZoomMax ? kZoomMax : zoom < kZoomMin ? kZoomMin : zoom; }
}  // namespace

void CDemoDoc::OnEditUndo()
{
    // Under an open panel the history changes only through its OK; the
    // view gives undo to the panel's own steps.
    if (m_nPanelId != 0) return;
    ClearTool();
    CloseEffectPanel();
    // Record 0 is the opening of the picture: it is never undone.
    if (m_layers.GetHistoryIndex() <= 0) return;
    // The canvas is measured before the step, since the comparison in UpdateViewsAfterHistorySteps
    // needs the old size and Undo may change it.
    RECT canvas;
    m_layers.GetCanvasRect(&canvas);
    m_layers.Undo(FALSE);
    UpdateViewsAfterHistorySteps(canvas);
    NotifyFrame(kChangeHistory);
}

void CDemoDoc::OnEditRedo()
{
    if (m_nPanelId != 0) return;
    CloseEffectPanel();
    ClearTool();
    // The index names the current record, so the last one has nothing after it: with 3 records,
    // index 2 stops here and index 1 goes on.
    if (m_layers.GetHistoryIndex() + 1 >= m_layers.GetHistoryCount()) return;
    RECT canvas;
    m_layers.GetCanvasRect(&canvas);
    m_layers.Redo(FALSE);
    UpdateViewsAfterHistorySteps(canvas);
    NotifyFrame(kChangeHistory);
}

void CDemoDoc::UpdateViewsAfterHistorySteps(const RECT& canvasBefore)
{
    RECT canvas;
    m_layers.GetCanvasRect(&canvas);
    // Only width and height count. A canvas that has the same size at another position is redrawn
    // without fitting the frame again.
    const bool resized = canvas.right - canvas.left != canvasBefore.right - canvasBefore.left ||
                         canvas.bottom - canvas.top != canvasBefore.bottom - canvasBefore.top;
    UpdateAllViews(nullptr, resized ? kHintFitFrame : kHintRedraw);
}

// An open effect panel has a preview zoom of its own: the zoom commands
// change that one instead of the canvas.
void CDemoDoc::Zoom(float (*next)(float current))
{
    // With a panel open but no zoom to reach, nothing happens; the canvas zoom is not changed in
    // its place.
    if (m_nPanelId != 0) {
        CMainFrameLink* frame = GetMainFrameLink();
        CPreviewZoom* panel = frame ? frame->GetActivePanelZoom() : nullptr;
        if (!panel) return;
        // A panel zoom of 0 or below means fit, and one step from there lands on the minimum: -1 +
        // 0.25 = -0.75, clamped to 0.25.
        panel->SetZoom(ClampZoom(next(panel->GetZoom())));
        NotifyFrame(kChangeZoom);
        return;
    }
    m_layers.SetZoom(ClampZoom(next(m_layers.GetZoom())));
    UpdateAllViews(nullptr, kHintRedraw);
}

void CDemoDoc::OnZoomIn() { Zoom([](float z) { return z + kZoomStep; }); }

void CDemoDoc::OnZoomOut() { Zoom([](float z) { return z - kZoomStep; }); }

void CDemoDoc::OnZoomActual() { Zoom([](float) { return 1.0f; }); }

void CDemoDoc::OnZoomFit()
{
    if (m_nPanelId == 0) {
        UpdateFrameSize();
        return;
    }
    CMainFrameLink* frame = GetMainFrameLink();
    if (CPreviewZoom* panel = frame ? frame->GetActivePanelZoom() : nullptr) {
        // Set directly and not through Zoom(), whose clamp would turn the -1 for fit into 0.25.
        panel->SetZoom(-1.0f);
        NotifyFrame(kChangeZoom);
    }
}

void CDemoDoc::OnStretchMode()
{
    // While this mode is on, the update handlers below grey zoom in, zoom out and actual size; fit
    // stays available.
    m_bStretchMode = !m_bStretchMode;
    UpdateAllViews(nullptr, kHintRedraw);
}

void CDemoDoc::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    CString text;
    // The number shown is the index of the current record, so it is 0 when only the opening of the
    // picture is left.
    text.Format(L"%s (%d)\tCtrl+Z", L"撤消", m_layers.GetHistoryIndex());
    pCmdUI->SetText(text);
    pCmdUI->Enable(GetBackgroundImage() && m_layers.GetHistoryCount() > 0);
}

void CDemoDoc::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    // The same limit as in OnEditRedo, written the other way round: with 3 records, redo is
    // enabled up to index 1.
    pCmdUI->Enable(GetBackgroundImage() && m_layers.GetHistoryIndex() < m_layers.GetHistoryCount() - 1);
}

void CDemoDoc::OnUpdateZoomIn(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bStretchMode && m_layers.GetZoom() < kZoomMax); }

void CDemoDoc::OnUpdateZoomOut(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bStretchMode && m_layers.GetZoom() > kZoomMin); }

void CDemoDoc::OnUpdateZoomActual(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bStretchMode && m_layers.GetZoom() != 1.0f); }

void CDemoDoc::OnUpdateZoomFit(CCmdUI* pCmdUI) { pCmdUI->Enable(GetBackgroundImage() != nullptr); }

void CDemoDoc::OnUpdateStretchMode(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bStretchMode ? 1 : 0); }
