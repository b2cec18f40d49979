// What the navigator reads of and asks of a view that shows a document:
// the picture's rectangle, the visible part and the background layer's
// bounds in view coordinates, the zoom, the picture shown, and scrolling.
// The active view is found through the main window.
#pragma once

#include "framework/Afx.h"

class CDemoDoc;
class CDibImage;

class CNavigableView {
public:
    virtual ~CNavigableView() = default;
    virtual CDemoDoc* GetNavigatedDocument() const = 0;
    virtual void GetVisibleRect(RECT* out) const = 0;
    virtual void GetCanvasRect(RECT* out) const = 0;
    virtual void GetBackgroundRect(RECT* out) const = 0;
    virtual float GetZoom() const = 0;
    virtual void SetZoom(float zoom) = 0;
    // The open effect panel's working picture or the document's; may be null.
    virtual CDibImage* GetImage() const = 0;
    // bar 0 horizontal, 1 vertical.
    virtual void SetScrollPosition(int bar, int pos, BOOL redraw) = 0;
};

// The main window's active view, null without one.
CNavigableView* GetActiveNavigableView();
