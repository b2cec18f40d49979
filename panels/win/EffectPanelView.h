// What a window that shows effect panels tells of the panel it shows, and
// the panel of the main window's active view, for the pages of the side
// bars that drive a panel they opened and for the zoom commands.
#pragma once

class CEffectPanelDlg;
class CPreviewZoom;

class CEffectPanelView {
public:
    virtual ~CEffectPanelView() = default;
    // The panel the view shows; null without one.
    virtual CEffectPanelDlg* GetOpenPanel() const = 0;
};

// Null without a main window, an active document window, an active view
// that shows panels, or an open panel.
CEffectPanelDlg* GetActiveViewPanel();

// The zoom of that panel's preview; null when there is no such panel.
CPreviewZoom* ActiveViewPanelZoom();
