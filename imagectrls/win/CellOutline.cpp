/*
 * Traces a rectangle's border with one pen, along the last pixels inside its right and bottom
 * edges.
 */
#include "CellOutline.h"

void OutlineCell(CDC& dc, const CRect& r, int width, COLORREF colour)
{
    CPen pen(PS_SOLID, width, colour);
    CDCSelect select(dc, pen);
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.right - 1, r.top);
    dc.LineTo(r.right - 1, r.bottom - 1);
    dc.LineTo(r.left, r.bottom - 1);
    // LineTo leaves out its end point, so aiming one above the top still covers the corner.
    dc.LineTo(r.left, r.top - 1);
}
