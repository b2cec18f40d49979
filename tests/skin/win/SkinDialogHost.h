// A skinned dialog (the dialog base on an empty template) that holds
// controls made by the test as a template would make them: a window of
// the system's class, attached to its object afterwards.
#pragma once

#include "SkinTestApp.h"

#include "skin/win/ZTDialog.h"

namespace skintest {

class CSkinDialogHost : public CZTDialog {
public:
    CSkinDialogHost();
    // Opens it modeless at a fixed place, shown and painted.
    bool Open();
    // Makes a control of a system class and attaches `control` to it.
    bool Attach(CWnd& control, const wchar_t* windowClass, DWORD style, const RECT& rect, UINT id, const wchar_t* text);
    // Paints everything now.
    void Paint();
    // The colour of the background's centre part, which fills the middle.
    static uint32_t Background() { return DialogPartColour(4); }
};

}  // namespace skintest
