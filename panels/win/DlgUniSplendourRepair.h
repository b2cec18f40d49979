// CDlgUniSplendourRepair: the shift purple-fringe repair panel, a slider
// panel whose four rows stand in two columns, red and green, each under
// its head, with up/down above left/right.
#pragma once

#include "SliderPanelDlg.h"
#include "panels/SliderPanelFamilies.h"

class CDlgUniSplendourRepair : public CSliderPanelDlg {
public:
    CDlgUniSplendourRepair(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);
    void Layout() override;
};
