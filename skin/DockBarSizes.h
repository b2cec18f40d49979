// The three sizes a docking dialog bar remembers and how it answers the
// framework's docking layout from them, so that a bar keeps its width (side
// bars) or height (top and bottom bars) when the main window is resized.
#pragma once

#include "framework/Afx.h"

class DockBarSizes {
public:
    void Reset(CSize size, bool keepLength);
    // The answer to CalcDynamicLayout(length, mode) with the LM_ bits.
    CSize Layout(int length, DWORD mode);
    // A new size along the side of the dock bar whose id is dockBarId (any
    // other parent changes no size); false, and no layout due, for a
    // negative size.
    bool SetAlongSide(int size, UINT dockBarId);

    CSize defaultSize, docked, current;
    bool keepLength = false;
};
