// The memory bitmap a control paints into and copies to the window in one
// blit: made compatible with the paint DC at the client size on the first
// paint, kept between paints, and made again after Drop (a size change).
#pragma once

#include "framework/win/AfxGdi.h"
#include "framework/win/AfxWin.h"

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
    // A window's whole paint (call from its WM_PAINT): draw(dc, client) on
    // the canvas at the client size, then one blit to the window.
    template <class DrawFn>
    void PaintWindow(CWnd& wnd, DrawFn draw)
    {
        CPaintDC paint(&wnd);
        CRect client;
        wnd.GetClientRect(&client);
        CDC* dc = Prepare(paint, client.Size());
        if (!dc) return;
        draw(*dc, client);
        Present(paint);
    }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
    CSize m_size;
};
