// CRetouchBrushPanelDlg: the skeleton of the three retouch brush panels, a
// slider panel (radius and strength rows, note, tips, OK, Cancel; Undo in
// Default's place; the enlarge and shrink radios on the panel that has them)
// whose picture area is a retouch canvas on control 1115. The user paints
// on the canvas and its dabs change the working image directly; the rows
// and radios set the brush (Render applies them), Undo goes back to the
// picture the panel opened with, and OK commits the working image as one
// step named by the caption. A panel is a RetouchPanelSpec
// (brushpanels/RetouchPanels.cpp) and one class line in BrushPanels.h.
#pragma once

#include "BrushCanvasPanelDlg.h"
#include "RetouchBrushCanvas.h"
#include "brushpanels/RetouchPanels.h"

class CRetouchBrushPanelDlg : public CBrushCanvasPanelDlg {
public:
    CRetouchBrushPanelDlg(const RetouchPanelSpec& spec, CDemoDoc* pDoc, int reduceLarge, int previewSelection,
                          CWnd* pView);

    // Set after Create and before the panel is set up; picks the tips text.
    void SetVariant(int variant) { m_nVariant = variant; }
    int GetVariant() const { return m_nVariant; }

    CDibImage* GetPreviewImage() override { return Canvas().GetImage(); }
    void InitControls() override;
    void Layout() override;
    // Brings the brush (radius, strength, mode) in line with the controls.
    void Render() override;

    // For inspection.
    CRetouchBrushCanvas& Canvas() { return static_cast<CRetouchBrushCanvas&>(BrushCanvas()); }
    const RetouchPanelSpec& GetRetouchSpec() const { return m_retouchSpec; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnWorkImageChanged() override;
    CString TipsText(const ExtraSpec& extra) const override;

private:
    void Undo();

    const RetouchPanelSpec& m_retouchSpec;
    int m_nVariant = 0;
};
