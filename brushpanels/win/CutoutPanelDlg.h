// CCutoutPanelDlg: the skeleton of the two cut-out panels, a slider panel
// (radius and feather rows, note, tips, OK, Cancel; Undo in Default's
// place) whose picture area is a cut-out canvas on control 1115, with a
// brush and an eraser button over the rows. The rows set the brush
// (Render applies them); Undo drops every stroke; OK crops the painted
// picture (or turns the mask into alpha) and commits it as one step. A
// panel is a CutoutPanelSpec (brushpanels/CutoutPanels.cpp) and one class
// line in BrushPanels.h.
#pragma once

#include "BrushCanvasPanelDlg.h"
#include "CutoutCanvas.h"
#include "brushpanels/CutoutPanels.h"

class CCutoutPanelDlg : public CBrushCanvasPanelDlg {
public:
    CCutoutPanelDlg(const CutoutPanelSpec& spec, CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);

    // The view is told of the untouched source in the cut-out, of the
    // working image with its mask otherwise.
    CDibImage* GetPreviewImage() override;
    void InitControls() override;
    void Layout() override;
    // Brings the brush (radius, feather) in line with the rows.
    void Render() override;
    void OnOK() override;

    // For inspection.
    CCutoutCanvas& Canvas() { return static_cast<CCutoutCanvas&>(BrushCanvas()); }
    CSkinButton& BrushButton() { return m_brush; }
    CSkinButton& EraserButton() { return m_eraser; }
    const CutoutPanelSpec& GetCutoutSpec() const { return m_cutoutSpec; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnWorkImageChanged() override;

private:
    void ChooseTool(bool eraser);

    const CutoutPanelSpec& m_cutoutSpec;
    CSkinButton m_brush, m_eraser;
    int m_nFeather = -1;  // the feather the stamp was built with
};
