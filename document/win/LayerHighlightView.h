// What a view that frames the selected floating layer offers the tools that
// draw their own preview of the layer, and the main window's active one.
#pragma once

#include "framework/Afx.h"

class CLayerHighlightView {
public:
    virtual ~CLayerHighlightView() = default;
    virtual void ShowLayerHighlight(BOOL on) = 0;
};

// The active view of the main window's active document window; null
// without one, or when it frames no layers.
CLayerHighlightView* ActiveLayerHighlightView();
