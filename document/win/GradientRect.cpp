// DrawGradientRect: the lines go into a memory bitmap first, then one copy
// puts the rectangle on the DC.
#include "win/GradientRect.h"
#include "GradientLines.h"
#include "imagelib/win/GdiScoped.h"

void DrawGradientRect(CDC* dc, COLORREF from, COLORREF to, RECT rect, int direction)
{
    if (!dc || !dc->GetSafeHdc()) return;
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    const int count = GradientLineCount(direction, w, h);
    if (count == 0) return;
    const HDC target = dc->GetSafeHdc();
    gdiscoped::MemoryDC mem(target);
    // Made compatible with the target, not with mem: a new memory DC holds a monochrome bitmap,
    // and one compatible with it would lose the colours.
    gdiscoped::Object<HBITMAP> bitmap(::CreateCompatibleBitmap(target, w, h));
    if (!mem || !bitmap) return;
    {
        // Lines are drawn from (0, 0) in the bitmap; only the final copy adds rect.left and
        // rect.top.
        gdiscoped::Select selected(mem.Get(), bitmap.Get());
        for (int k = 0; k < count; k++) {
            const GradientLine line = GradientLineAt(direction, w, h, from, to, k);
            gdiscoped::Object<HPEN> pen(::CreatePen(PS_SOLID, 1, line.color));
            // Declared after the pen, so it ends first: GDI does not delete a pen that is still
            // selected.
            gdiscoped::Select selectedPen(mem.Get(), pen.Get());
            ::MoveToEx(mem.Get(), line.from.x, line.from.y, nullptr);
            ::LineTo(mem.Get(), line.to.x, line.to.y);
        }
        ::BitBlt(target, rect.left, rect.top, w, h, mem.Get(), 0, 0, SRCCOPY);
    }
}
