// CBrushCanvasPanelDlg: a slider panel whose picture area is a brush
// canvas instead of the preview. It owns the canvas, sends the view's
// questions (rectangles, zoom, scrolling) to it, lays it over the client
// area above the control strip, lets a press on it be the canvas's, and
// tells the bars when a stroke on it ends (so that the navigator follows).
// Undo and redo while it is open take back and bring back the canvas's
// strokes one at a time.
#pragma once

#include "BrushCanvas.h"
#include "panels/win/SliderPanelDlg.h"

#include <memory>

// Gives a brush or eraser button its skin, frame map and icon.
void SkinBrushToolButton(CSkinButton& button, const wchar_t* skin, const wchar_t* icon, int corner);

class CBrushCanvasPanelDlg : public CSliderPanelDlg {
public:
    CBrushCanvasPanelDlg(const SliderPanelSpec& spec, std::unique_ptr<CBrushCanvas> canvas, CDemoDoc* pDoc,
                         int reduceLarge, int previewSelection, CWnd* pView);
    ~CBrushCanvasPanelDlg() override;

    CRect GetVisibleRect() override { return m_brushCanvas->GetVisibleRect(); }
    CRect GetImageRect() override { return m_brushCanvas->GetImageRect(); }
    CRect GetImageExtent() override { return m_brushCanvas->GetImageExtent(); }
    void SetZoom(float zoom) override { m_brushCanvas->SetZoom(zoom); }
    float GetZoom() override { return m_brushCanvas->GetZoom(); }
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw) override;
    void Layout() override;
    // What OK commits may have taken the working image's buffers (a merge,
    // a crop): the strokes can no longer be taken back.
    void OnOK() override;
    void UndoStep() override { StepStroke(&CBrushCanvas::UndoStroke); }
    void RedoStep() override { StepStroke(&CBrushCanvas::RedoStroke); }
    bool CanUndoStep() const override { return m_brushCanvas->CanUndoStroke(); }
    bool CanRedoStep() const override { return m_brushCanvas->CanRedoStroke(); }

    // For inspection.
    CBrushCanvas& BrushCanvas() { return *m_brushCanvas; }
    const CBrushCanvas& BrushCanvas() const { return *m_brushCanvas; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void StepStroke(bool (CBrushCanvas::*step)());

    std::unique_ptr<CBrushCanvas> m_brushCanvas;
};
