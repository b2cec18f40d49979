// Timing of painting a layer stack under Wine: a 1600 x 1200 background and
// four floating layers of mixed opacity drawn into a 1600 x 1200 view, once
// re-rendering every display copy and once from the kept copies, also over
// a background of partial alpha; then a 6000 x 4000 photo in that view
// scrolled to its middle, at 100 % and at a quarter, from the kept copy.
// Prints milliseconds per paint.
#include "bench/BenchLayerStack.h"
#include "DibImage.h"
#include "ImageLayer.h"
#include "LayerStack.h"
#include "framework/win/AfxGdi.h"

#include "WinTiming.h"

#include <windows.h>

#include <algorithm>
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
    CLayerStack seeThrough;
    FillBenchStack(seeThrough, FALSE, 24, true);
    Report("the same over a background with alpha", 20, [&] { seeThrough.DrawLayers(&dc); });

    CLayerStack photo;
    photo.OpenImage(&BenchPhoto());
    for (const float zoom : {1.0f, 0.25f}) {
        photo.SetZoom(zoom);
        RECT display;
        photo.GetDisplayRect(&display);
        // Scrolled as a scroll view's DC is: the viewport holds the offset.
        SetViewportOrgEx(dc.GetSafeHdc(), -std::max(0L, (display.right - 1600) / 2),
                         -std::max(0L, (display.bottom - 1200) / 2), nullptr);
        photo.DrawLayers(&dc);  // renders the display copy
        Report(zoom == 1.0f ? "6000 x 4000 photo at 100 %, scrolled view" : "6000 x 4000 photo at 25 %", 20,
               [&] { photo.DrawLayers(&dc); });
    }
    SetViewportOrgEx(dc.GetSafeHdc(), 0, 0, nullptr);

    SelectObject(dc.GetSafeHdc(), old);
    DeleteObject(target);
    DeleteDC(dc.Detach());
    return 0;
}
