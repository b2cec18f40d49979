// The off-screen picture of a control's client area, kept between paints:
// a memory context with a bitmap of the client size, made again only after
// the control marks it stale (on a size change). A paint draws into it and
// copies it to the screen in one step, so nothing flickers.
#pragma once

#include "framework/win/AfxGdi.h"

class CClientBuffer {
public:
    // The memory context for a paint on `target` over `client` (made when
    // stale); null when it cannot be made.
    CDC* Prepare(CDC& target, const CRect& client);
    // Copies the client area to the target (SRCCOPY).
    void CopyTo(CDC& target, const CRect& client);
    void MarkStale() { m_ready = false; }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    bool m_ready = false;
};
