// The memory device context a control paints its client area through: made
// at the first paint with the client size, kept between paints, and made
// again when the size has changed since.
#pragma once

#include "framework/win/AfxGdi.h"

class CControlMemoryDC {
public:
    // The context to draw on, or null when it cannot be made.
    CDC* Prepare(CDC& target, CSize size);
    // Copies the whole area to the target's top-left corner.
    void CopyTo(CDC& target) const;
    CSize GetSize() const { return m_size; }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CSize m_size{0, 0};
};
