#include "NavigableView.h"

#include "framework/win/AfxWin.h"

CNavigableView* GetActiveNavigableView()
{
    CFrameWnd* pMain = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (!pMain || !pMain->m_hWnd) return nullptr;
    CFrameWnd* pFrame = pMain->GetActiveFrame();
    if (!pFrame || pFrame == pMain) return nullptr;
    return dynamic_cast<CNavigableView*>(pFrame->GetActiveView());
}
