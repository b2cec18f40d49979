// Timing of painting a layer stack under Wine: a 1600 x 1200 background and
// four floating layers of mixed opacity drawn into a 1600 x 1200 view, once
// re-rendering every display copy and once from the kept copies. Prints
// milliseconds per paint.
#include "bench/BenchLayerStack.h"
#include "DibImage.h"
#include "ImageLayer.h"
#include "LayerStack.h"
#include "framework/win/AfxGdi.h"

#include "WinTiming.h"

#include <windows.h>

#include <cstdio>

int main()
{
    CLayerStack stack;
    FillBenchStack(stack, FALSE);
    BITMAPINFO bmi = {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 1600, -1200, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    CDC dc;
    dc.Attach(CreateCompatibleDC(NULL));
    HBITMAP target = CreateDIBSection(dc.GetSafeHdc(), &bmi, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(dc.GetSafeHdc(), target);

    int shift = 0;
    Report("paint, every layer re-rendered", 20, [&] {
        stack.SetCanvasOrigin(++shift & 1, 0);
        stack.DrawLayers(&dc);
    });
    Report("paint from kept display copies", 20, [&] { stack.DrawLayers(&dc); });

    SelectObject(dc.GetSafeHdc(), old);
    DeleteObject(target);
    DeleteDC(dc.Detach());
    return 0;
}
