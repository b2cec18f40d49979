// CMaskBrushPanelDlg: the skeleton of the four mask brush panels, a slider
// panel (rows, note, tips, OK, Cancel; Undo in Default's place) whose
// picture area is a mask brush canvas on control 1530 instead of the
// preview. When it opens, the working image is changed once (grey or
// blurred; the restore brush leaves it) and becomes the canvas's base
// picture over a copy of the unchanged photo; the rows set the brush, the
// blur or the feather (Render applies them); Undo clears every stroke; OK
// merges the two pictures through the painted alpha and commits the
// result as one step. A panel is a MaskBrushPanelSpec
// (brushpanels/MaskBrushPanels.cpp) and one class line in BrushPanels.h.
#pragma once

#include "BrushCanvasPanelDlg.h"
#include "MaskBrushCanvas.h"
#include "brushpanels/MaskBrushPanels.h"

#include <memory>

class CMaskBrushPanelDlg : public CBrushCanvasPanelDlg {
public:
    CMaskBrushPanelDlg(const MaskBrushPanelSpec& spec, CDemoDoc* pDoc, int reduceLarge, int previewSelection,
                       CWnd* pView);

    // The picture the view is told of is the unchanged photo.
    CDibImage* GetPreviewImage() override;
    void InitControls() override;
    // Brings the brush (size, hardness) and the blur in line with the rows.
    void Render() override;
    void OnOK() override;

    // For inspection.
    CMaskBrushCanvas& Canvas() { return static_cast<CMaskBrushCanvas&>(BrushCanvas()); }
    const CMaskBrushCanvas& Canvas() const { return static_cast<const CMaskBrushCanvas&>(BrushCanvas()); }
    const MaskBrushPanelSpec& GetBrushSpec() const { return m_brushSpec; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnWorkImageChanged() override;
    int RowDefault(size_t row) const override;

private:
    // The unchanged photo (for the restore brush, the photo before its
    // last change), which the overlay copies.
    CDibImage* UnchangedPicture() const;
    void TakePictures();
    void Undo();

    const MaskBrushPanelSpec& m_brushSpec;
    // The canvas's overlay: a copy of the unchanged picture.
    std::unique_ptr<CDibImage> m_overlay;
    int m_nBlurShown = 0;  // the blur the working image carries
};
