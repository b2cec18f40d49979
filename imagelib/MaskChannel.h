// One colour channel of a packed pixel, read from where its mask lies: the
// field runs from the mask's lowest set bit up, and a field wider than 8
// bits keeps its top 8.
#pragma once

#include "WinTypes.h"

class CMaskChannel {
public:
    explicit CMaskChannel(DWORD mask) : m_mask(mask)
    {
        if (!mask) return;
        while (!(mask & 1)) {
            mask >>= 1;
            ++m_shift;
        }
        m_max = mask;
        while (m_max > 0xFF) {
            m_max >>= 1;
            ++m_shift;
        }
        while (m_max >> m_width) ++m_width;
    }

    // Scaled to 0-255, so that a full field is white whatever its width.
    BYTE Scaled(DWORD pixel) const
    {
        if (!m_max) return 0;
        return BYTE((Field(pixel) * 255 + m_max / 2) / m_max);
    }

    // The field's top bit at bit 7 and the bits below it clear: a full
    // 5-bit field gives 0xF8.
    BYTE Placed(DWORD pixel) const { return m_max ? BYTE(Field(pixel) << (8 - m_width)) : 0; }

private:
    DWORD Field(DWORD pixel) const { return (pixel & m_mask) >> m_shift & m_max; }

    DWORD m_mask;
    int m_shift = 0;
    DWORD m_max = 0;
    int m_width = 0;
};
