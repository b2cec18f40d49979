// The parent's pixels under a control, for controls that paint over the
// picture they sit on: read from the parent's client area (not its whole
// window, whose caption would shift the copy) into a bitmap of the
// control's size, and copied back under the control's drawing.
#pragma once

#include "framework/win/AfxWnd.h"

// Replaces `snapshot` with the parent's pixels under `control`; false (and
// the snapshot kept) when the control has no parent or no bitmap can be made.
bool SnapshotParent(CWnd& control, CBitmap& snapshot);

// Copies the snapshot to (0, 0) of `dc`; nothing without one.
void DrawSnapshot(CDC& dc, CBitmap& snapshot, int width, int height);
