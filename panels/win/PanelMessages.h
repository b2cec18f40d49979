// Messages a modeless page or effect panel sends its parent window; wParam
// is the sender's window handle, lParam 0.
#pragma once

enum : unsigned {
    // The sender's window changed size (posted).
    WM_PANEL_RESIZED = 0x0475,
    // The sender was cancelled (posted).
    WM_PANEL_CANCELLED = 0x0476,
    // The sender was accepted (posted), or its window is being destroyed (sent).
    WM_PANEL_ENDED = 0x0477,
};
