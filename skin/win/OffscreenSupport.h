// What the off-screen drawing contexts share: giving a memory context the
// mapping of the context it draws for, growing a rectangle by device
// pixels, and drawing straight on a target through its own handles.
#pragma once

#include "framework/win/AfxGdi.h"

// The mapping of `from` (mode, extents, origins) with the viewport shifted
// so that the device point deviceOrigin of `from` is (0, 0) of `to`.
void CopyMapping(HDC from, HDC to, POINT deviceOrigin);

// A logical rectangle converted to device pixels, normalised.
CRect LogicalToDevice(HDC dc, const RECT& logical);

// A rectangle of logical units grown on every side by `pixels` device
// pixels converted to logical units; unchanged in MM_TEXT, where no
// rounding can leave the edge of a drawing outside it.
CRect GrowByDevicePixels(HDC dc, CRect rect, int pixels);

// Makes `self` draw on the target's handles without owning them, and gives
// them up again (the objects selected meanwhile are put back) so that the
// CDC destructor does not delete them.
void ShareHandles(CDC& self, const CDC& target);
void UnshareHandles(CDC& self);
