// What a document asks of the main window: its list of open documents, the
// bars' refresh and the left bar's page. No link set = no main window.
#pragma once

#include "framework/Afx.h"

#include <vector>

class CDemoDoc;
class CDibImage;

// The zoom of an open effect panel's preview; 0 or below fits the picture.
class CPreviewZoom {
public:
    virtual ~CPreviewZoom() = default;
    virtual float GetZoom() const = 0;
    virtual void SetZoom(float zoom) = 0;
};

class CMainFrameLink {
public:
    virtual ~CMainFrameLink() = default;
    virtual void AddDocument(CDemoDoc* doc) = 0;
    virtual void RemoveDocument(CDemoDoc* doc) = 0;
    virtual void BroadcastToBars(int code, CDemoDoc* doc) = 0;
    virtual void ShowPanel(int kind, int show) = 0;
    // Whether the left function bar's window is visible.
    virtual BOOL IsFunctionBarVisible() = 0;
    // The panel of the active child frame's view; NULL when any is missing.
    virtual CPreviewZoom* GetActivePanelZoom() = 0;
    // The open documents in the main window's order; none by default.
    virtual std::vector<CDemoDoc*> GetOpenDocuments() { return {}; }
    // A copy of the picture as a new counted document; nothing by default.
    virtual void OpenImageAsDocument(const CDibImage* image) {}
    // The active child frame's document; none by default.
    virtual CDemoDoc* GetActiveDemoDoc() { return nullptr; }
    // The progress display at a per cent; 101 hides it. Nothing by default.
    virtual void SetProgress(int) {}
    // The active view's framing of the selected floating layer, turned off
    // while a tool previews the layer itself. Nothing by default.
    virtual void ShowLayerHighlight(BOOL) {}
};

// The main window sets itself when it is created and NULL when it goes.
void SetMainFrameLink(CMainFrameLink* link);
CMainFrameLink* GetMainFrameLink();
