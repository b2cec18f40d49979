// CDlgWhiteBalance: a click on the left (before) pane picks a colour that
// should be neutral; the right pane shows the whole picture balanced on it.
// Until the first pick the right pane is the picture as it is, and OK then
// commits it unchanged as the panel's undo step.
#pragma once

#include "BeforeAfterPanelDlg.h"
#include "skin/win/TransparentStatic.h"

class CDlgWhiteBalance : public CBeforeAfterPanelDlg {
public:
    enum : UINT { kTipId = 1484 };

    CDlgWhiteBalance(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);

    void InitControls() override;
    void Render() override;
    int GetRenderCount() const { return m_nRenderCount; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void LayoutArea() override;

private:
    CTransparentStatic m_tip;
    int m_nRenderCount = 0;
};
