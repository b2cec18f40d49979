// The base of the small borderless pop-ups that show something beside a
// control while the mouse is over it (the font preview, the picture
// preview): a top-most tool window owned by the control, created hidden,
// placed and shown without taking the activation, and redrawn at once.
#pragma once

#include "framework/win/AfxWnd.h"

class CHoverPopup : public CWnd {
public:
    bool Exists() const { return m_hWnd && ::IsWindow(m_hWnd); }
    void Hide();

protected:
    // Creates the window hidden (class-DC class, arrow cursor, button-face
    // background) with the given style bits.
    BOOL CreateHidden(CWnd* owner, DWORD style);
    // Moves the window to (x, y) at the size, shows it without activating
    // it and repaints it now.
    void PlaceAndShow(int x, int y, int width, int height);
    // Called by Hide, before the window is hidden.
    virtual void OnHide() {}
};
