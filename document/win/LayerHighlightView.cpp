/*
 * Finds the highlight interface of the active view by walking from the main window to its active
 * child frame.
 */
#include "LayerHighlightView.h"

#include "framework/win/AfxWin.h"

CLayerHighlightView* ActiveLayerHighlightView()
{
    CFrameWnd* main = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (!main || !main->m_hWnd) return nullptr;
    CFrameWnd* frame = main->GetActiveFrame();
    // GetActiveFrame returns the main frame itself when no child window is active.
    if (!frame || frame == main) return nullptr;
    return dynamic_cast<CLayerHighlightView*>(frame->GetActiveView());
}
