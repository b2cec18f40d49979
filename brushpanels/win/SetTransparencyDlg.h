// CSetTransparencyDlg: the colour-key transparency panel. Each click on the
// preview makes the colour under the pointer, and every colour within the
// tolerance of it, transparent in the working image (inside the selection
// when the photo has one), marking each pixel with the click's number in
// the mark map; Undo takes the clicks back one at a time, exactly. With a
// selection the preview shows the selected part and OK makes the marked
// pixels transparent in the whole layer image; a map that does not fit the
// layer's selection box commits nothing.
#pragma once

#include "brushpanels/ColorKeyMarks.h"
#include "panels/win/SliderPanelDlg.h"

class CSetTransparencyDlg : public CSliderPanelDlg {
public:
    enum : UINT { kPreviewId = 1115, kUndoId = 1141 };

    CSetTransparencyDlg(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);

    void InitControls() override;
    // Nothing to render while clicks change the preview; once OK has put the
    // whole layer image in the preview's place, the marked pixels there.
    void Render() override;
    // The last click taken back, as the Undo button does.
    void UndoStep() override { UndoPick(); }
    bool CanUndoStep() const override { return m_nClicks > 0; }

    int GetClickCount() const { return m_nClicks; }
    const CColorKeyMarks& GetMarks() const { return m_marks; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnWorkImageChanged() override;

private:
    void PickColor();
    void UndoPick();

    CColorKeyMarks m_marks;
    int m_nClicks = 0;
    bool m_bWholeImage = false;
};
