// Showing a window whole. Under Wine a window's drawing reaches the screen
// whenever the thread has been busy for a while (at an end of paint, or a
// drawing call), not once every window has painted: a window shown with
// many children can be seen with only some of them painted, the others
// showing what was on the screen before. So the window and all its visible
// descendants paint first into a bitmap, each as it paints itself (its
// background erase, then its client paint through WM_PRINTCLIENT, since
// Wine's WM_PRINT leaves children out), and that picture goes to the
// screen in one copy as the window is shown.
#pragma once

#include "framework/win/AfxGdi.h"

class CWnd;

// Makes a bitmap of the size compatible with a DC, as
// CBitmap::CreateCompatibleBitmap; null stands for that. Tests give one
// that fails.
using ShowBitmapMaker = BOOL (*)(CBitmap& bitmap, CDC& like, int width, int height);

// Draws the window's client area and its visible descendants, in the order
// the system paints them, into dc with the window's client origin at (0, 0).
// The window itself may be hidden. False, drawing nothing, when its scratch
// bitmap cannot be made.
bool PrintWindowTree(CWnd& window, CDC& dc, ShowBitmapMaker make = nullptr);

// Shows a hidden window (and brings it to the top of its siblings) with the
// picture PrintWindowTree gives in one copy, then takes that picture as
// their paint; false when a bitmap cannot be made: the window is then shown
// plainly, and it and its children paint themselves as the system asks.
bool ShowPainted(CWnd& window, ShowBitmapMaker make = nullptr);
