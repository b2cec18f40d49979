// Controls that sit on pictures paint over a copy of what their parent
// drew under them. The copy is read from the parent's client area (a whole
// window DC would be offset by the parent's caption and borders) and drawn
// back into the control's off-screen context; a control that changes its
// look has the parent repaint under it first.
#pragma once

#include "framework/win/AfxGdi.h"

class CWnd;

// Copies the parent's pixels under `rect` (in the control's client
// coordinates) into `snapshot`, replacing what it held; false, leaving it
// as it was, when there is no parent or no bitmap can be made.
bool SnapshotParent(CWnd& control, const RECT& rect, CBitmap& snapshot);
// The same under the control's whole client area.
bool SnapshotParent(CWnd& control, CBitmap& snapshot);

// Invalidates the parent's client area under a child window, erasing it,
// and has the parent repaint it at once (before the child paints again).
void RepaintParentUnder(CWnd& child);

// Draws a bitmap (a snapshot) at (x, y) of a DC at its own size; nothing
// for an empty bitmap.
void DrawBitmapAt(CDC& dc, CBitmap& bitmap, int x, int y);
