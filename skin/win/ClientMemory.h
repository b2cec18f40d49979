// A memory context with a bitmap of a window's client size, made at the
// first paint and reused until the size changes: what the skinned controls
// compose a paint in before copying it to the screen in one piece.
#pragma once

#include "framework/win/AfxGdi.h"

class CClientMemory {
public:
    // The context, made compatible with `target` at `size` when not ready;
    // null when it cannot be made.
    CDC* Prepare(CDC& target, CSize size);
    // Forgets the context (after a resize).
    void Drop();

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CSize m_size;
    bool m_ready = false;
};
