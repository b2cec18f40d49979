#include "NavigableView.h"

#include "framework/win/AfxWin.h"

CNavigableView* GetActiveNavigableView()
{
    CFrameWnd* pMain = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (!pMain || !pMain->m_hWnd) return nullptr;
    // A frame without document windows answers its own active view.
    CFrameWnd* pFrame = pMain->GetActiveFrame();
    return pFrame ? dynamic_cast<CNavigableView*>(pFrame->GetActiveView()) : nullptr;
}
