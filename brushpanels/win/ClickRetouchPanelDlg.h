// CClickRetouchPanelDlg: red-eye and spot removal. A slider panel over the
// working image whose preview shows the range as a circle; each click on
// the picture runs the panel's routine once there (clicks accumulate),
// Undo (in Default's place) puts back the photo as the panel opened, and OK
// commits every click as one step. The panels are specs in
// brushpanels/ClickRetouchPanels.cpp and class lines in BrushPanels.h.
#pragma once

#include "panels/win/SliderPanelDlg.h"

class CClickRetouchPanelDlg : public CSliderPanelDlg {
public:
    using CSliderPanelDlg::CSliderPanelDlg;

    // Clicks that changed the working image since it opened or the last Undo.
    int GetClickCount() const { return m_nClicks; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnPictureClicked();
    void Undo();

    int m_nClicks = 0;
};
