#include "EffectPanelView.h"

#include "framework/win/AfxWin.h"

CEffectPanelDlg* GetActiveViewPanel()
{
    CFrameWnd* pMain = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (!pMain || !pMain->m_hWnd) return nullptr;
    CFrameWnd* pFrame = pMain->GetActiveFrame();
    if (!pFrame || pFrame == pMain) return nullptr;
    const CEffectPanelView* view = dynamic_cast<const CEffectPanelView*>(pFrame->GetActiveView());
    return view ? view->GetOpenPanel() : nullptr;
}
