// The process's live GDI objects. Wine answers GetGuiResources with 0, so
// there the count walks the handle table: a handle's low word is its slot,
// which GetObjectType accepts alone while the object lives.
#pragma once

#include <windows.h>

inline DWORD LiveGdiObjects()
{
    const DWORD reported = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (reported) return reported;
    DWORD live = 0;
    for (UINT_PTR slot = 1; slot <= 0xFFFF; ++slot)
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(slot))) ++live;
    return live;
}
