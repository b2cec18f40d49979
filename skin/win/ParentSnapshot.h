// Controls that sit on pictures paint over a copy of what their parent
// draws under them. The copy is drawn by the parent itself into a bitmap
// (its background erase, then its client paint through WM_PRINTCLIENT),
// never read back from the screen: the screen under a control may hold
// leftovers of an earlier screen (a parent with WS_CLIPCHILDREN never
// paints there) or the control's own old look. A control that changes its
// look has the parent repaint under it first.
#pragma once

#include "framework/win/AfxGdi.h"

class CWnd;

// What the parent draws under `rect` (in the control's client
// coordinates), in `snapshot`, replacing what it held; false, leaving it
// as it was, when there is no parent or no bitmap can be made.
bool SnapshotParent(CWnd& control, const RECT& rect, CBitmap& snapshot);
// The same under the control's whole client area.
bool SnapshotParent(CWnd& control, CBitmap& snapshot);

// Draws what the parent draws under the control's `rect` (client
// coordinates) into dc at (x, y); false when there is no parent.
bool PaintParentBackground(CWnd& control, CDC& dc, const RECT& rect, int x, int y);

// Invalidates the parent's client area under a child window, erasing it,
// and has the parent repaint it at once (before the child paints again).
void RepaintParentUnder(CWnd& child);

// Draws a bitmap (a snapshot) at (x, y) of a DC at its own size; nothing
// for an empty bitmap.
void DrawBitmapAt(CDC& dc, CBitmap& bitmap, int x, int y);
