// Messages a modeless page or effect panel sends its parent window (wParam
// the sender's window handle, lParam 0), and the one a panel's render
// thread posts to the panel.
#pragma once

enum : unsigned {
    // The sender's window changed size (posted).
    WM_PANEL_RESIZED = 0x0475,
    // The sender was cancelled (posted).
    WM_PANEL_CANCELLED = 0x0476,
    // The sender was accepted (posted), or its window is being destroyed (sent).
    WM_PANEL_ENDED = 0x0477,
    // A panel's render apart has finished (posted by its thread to the
    // panel itself; wParam the render's serial number).
    WM_PANEL_RENDERED = 0x8478,
    // A panel's render apart has its reduced first look ready (posted as
    // WM_PANEL_RENDERED, before it).
    WM_PANEL_PREVIEWED = 0x8479,
};
