/*
 * Finds the open panel by walking from the main window to its active child frame and that frame's
 * view, and offers its zoom through one shared adapter that repeats the walk on each call.
 */
#include "EffectPanelView.h"

#include "EffectPanelDlg.h"
#include "document/win/DemoDocFrameLink.h"
#include "framework/win/AfxWin.h"

namespace {

// Asks the active view's panel afresh on every call: panels come and go.
class CActivePanelZoom : public CPreviewZoom {
public:
    float GetZoom() const override
    {
        CEffectPanelDlg* panel = GetActiveViewPanel();
        return panel ? panel->GetZoom() : 1.0f;
    }
    void SetZoom(float zoom) override
    {
        if (CEffectPanelDlg* panel = GetActiveViewPanel()) panel->SetZoom(zoom);
    }
};

}  // namespace

CEffectPanelDlg* GetActiveViewPanel()
{
    CFrameWnd* pMain = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (!pMain || !pMain->m_hWnd) return nullptr;
    CFrameWnd* pFrame = pMain->GetActiveFrame();
    // With no child window active, GetActiveFrame returns the main frame itself.
    if (!pFrame || pFrame == pMain) return nullptr;
    const CEffectPanelView* view = dynamic_cast<const CEffectPanelView*>(pFrame->GetActiveView());
    return view ? view->GetOpenPanel() : nullptr;
}

CPreviewZoom* ActiveViewPanelZoom()
{
    // Holds no panel, so a kept pointer outlives one: the zoom then reads 1 and a set is dropped.
    static CActivePanelZoom zoom;
    return GetActiveViewPanel() ? &zoom : nullptr;
}
