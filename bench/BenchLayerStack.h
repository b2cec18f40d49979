// The layer stack the layer benchmarks draw: a 1600 x 1200 background (in
// true colour, or in a palette of `bpp` bits) and four floating layers of
// mixed opacity.
#pragma once

#include "BenchPhoto.h"
#include "ImageLayer.h"
#include "LayerStack.h"

inline void FillBenchStack(CLayerStack& stack, BOOL selectLayers, DWORD bpp = 24)
{
    CDibImage bg = BenchPattern(1600, 1200, 3);
    if (bpp < 24) bg.DecreaseBpp(bpp, false);
    stack.OpenImage(&bg);
    const BYTE opacity[] = {255, 200, 128, 64};
    for (int i = 0; i < 4; i++) {
        CDibImage img = BenchPattern(900, 700, 10 * i);
        CImageLayer* layer = stack.AddImageLayer(&img);
        layer->Move(150 * i, 100 * i, FALSE);
        layer->SetOpacity(opacity[i], TRUE);
        layer->SetSelected(selectLayers);
    }
}
