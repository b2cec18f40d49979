// Timing of painting a layer stack under Wine: a 1600 x 1200 background and
// four floating layers of mixed opacity drawn into a 1600 x 1200 view, once
// re-rendering every display copy and once from the kept copies. Prints
// milliseconds per paint.
#include "DibImage.h"
#include "ImageLayer.h"
#include "LayerStack.h"
#include "framework/win/AfxGdi.h"

#include "WinTiming.h"

#include <windows.h>

#include <cstdio>

namespace {

CDibImage Photo(DWORD w, DWORD h, int seed)
{
    CDibImage img(w, h, 24);
    for (DWORD y = 0; y < h; y++) {
        BYTE* row = img.GetBits(y);
        for (DWORD i = 0; i < img.GetEffWidth(); i++) row[i] = BYTE(i * 7 + y * 3 + seed);
    }
    return img;
}

}  // namespace

int main()
{
    CLayerStack stack;
    CDibImage bg = Photo(1600, 1200, 3);
    stack.OpenImage(&bg);
    const BYTE opacity[] = {255, 200, 128, 64};
    for (int i = 0; i < 4; i++) {
        CDibImage img = Photo(900, 700, 10 * i);
        CImageLayer* layer = stack.AddImageLayer(&img);
        layer->Move(150 * i, 100 * i, FALSE);
        layer->SetOpacity(opacity[i], TRUE);
    }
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
