// The memory bitmap a control paints into and copies to the window in one
// blit: made compatible with the paint DC at the client size on the first
// paint, kept between paints, and made again after Drop (a size change).
#pragma once

#include "framework/win/AfxGdi.h"

class CKeptCanvas {
public:
    CKeptCanvas() = default;
    CKeptCanvas(const CKeptCanvas&) = delete;
    CKeptCanvas& operator=(const CKeptCanvas&) = delete;
    ~CKeptCanvas() { Drop(); }

    // The memory DC of `size`, made for `paintDC` when there is none; null
    // when it cannot be made.
    CDC* Prepare(CDC& paintDC, CSize size);
    // Copies the canvas to the top-left corner of `target`.
    void Present(CDC& target) const;
    void Drop();

private:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
    CSize m_size;
};
