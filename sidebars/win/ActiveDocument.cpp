/*
 * Walks from the main window through its active frame and view to the document.
 */
#include "ActiveDocument.h"

#include "document/win/DemoDoc.h"
#include "framework/win/AfxWin.h"

CDemoDoc* GetActiveDemoDoc()
{
    CFrameWnd* pMain = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (!pMain || !pMain->m_hWnd) return nullptr;
    CFrameWnd* pFrame = pMain->GetActiveFrame();
    // Without an active child window, GetActiveFrame returns the main frame itself.
    if (!pFrame || pFrame == pMain) return nullptr;
    CView* pView = pFrame->GetActiveView();
    return pView ? DYNAMIC_DOWNCAST(CDemoDoc, pView->GetDocument()) : nullptr;
}
