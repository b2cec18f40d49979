// Alpha access for routines that treat a picture without an alpha plane as
// opaque (or clear) instead of giving their source a plane.
#pragma once

#include "EffectProcessor.h"

// Gives img an alpha plane filled with level when it has none; false when the
// plane cannot be made.
inline bool EnsureAlpha(CDibImage& img, BYTE level)
{
    if (img.AlphaIsValid()) return true;
    img.AlphaCreate();
    if (!img.AlphaIsValid()) return false;
    img.AlphaSet(level);
    return true;
}

// Reads alpha as AlphaGet does (0 outside the picture), with a fixed value
// inside a picture that has no plane.
class AlphaReader {
public:
    AlphaReader(const CDibImage& img, BYTE withoutPlane)
        : m_plane(img.AlphaGetBits()), m_width(img.GetWidth()), m_height(img.GetHeight()), m_none(withoutPlane)
    {
    }
    BYTE Get(LONG x, LONG y) const
    {
        if (DWORD(x) >= m_width || DWORD(y) >= m_height) return 0;
        return m_plane ? m_plane[size_t(y) * m_width + size_t(x)] : m_none;
    }

private:
    const BYTE* m_plane;
    DWORD m_width, m_height;
    BYTE m_none;
};
