// The effect-panel classes the view can build, by class name: how to make
// one for a document and how to give it a variant or mode. The panel table
// (PanelTable.h) names the class of every panel id; an id whose class is not
// registered opens nothing.
#pragma once

class CDemoDoc;
class CEffectPanelDlg;
class CWnd;

struct PanelClass {
    const char* name;
    // Constructs the panel (window not made yet); null when it cannot.
    CEffectPanelDlg* (*create)(CDemoDoc* doc, int previewSelection, CWnd* view);
    // The class's variant or mode set-up; null for classes without one.
    void (*setVariant)(CEffectPanelDlg* panel, int variant);
};

// Adds the class, or replaces the one of the same name.
void RegisterPanelClass(const PanelClass& panelClass);
void UnregisterPanelClass(const char* name);
// Null for a name not registered.
const PanelClass* FindPanelClass(const char* name);
