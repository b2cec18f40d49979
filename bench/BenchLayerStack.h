// The layer stack the layer benchmarks draw: a 1600 x 1200 background (in
// true colour, or in a palette of `bpp` bits; see-through by degrees when
// asked) and four floating layers of mixed opacity.
#pragma once

#include "BenchPhoto.h"
#include "ImageLayer.h"
#include "LayerStack.h"

inline void FillBenchStack(CLayerStack& stack, BOOL selectLayers, DWORD bpp = 24, bool seeThrough = false)
{
    CDibImage bg = BenchPattern(1600, 1200, 3);
    if (bpp < 24) bg.DecreaseBpp(bpp, false);
    if (seeThrough) {
        // As a 32-bit PNG's soft edge: opaque at the left, clear at the right.
        bg.AlphaCreate();
        for (LONG y = 0; y < 1200; y++)
            for (LONG x = 0; x < 1600; x++) bg.AlphaSet(x, y, BYTE(255 - x * 255 / 1599));
    }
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
