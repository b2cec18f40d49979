// The cut-out and colour pen rules on a 6000 x 4000 photo: a pen dab with
// its soft-light composite and a mask dab with its over composite at the
// panels' largest radius, a cut-out dab, and the colour or opacity change
// that recomposites the whole photo, with the strokes of the dabs and then
// with the whole photo painted over.
#include "brushpanels/BrushStamp.h"
#include "brushpanels/CutoutLayers.h"

#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

namespace {

const int kRadius = 255;

// The picture, its base copy, the colour layer and coverage, as a canvas holds them.
struct Layers {
    CDibImage edited{BenchPhoto()}, base{BenchPhoto()}, layer{BenchPhoto()}, coverage{BenchPhoto()};
    CDibImage stamp, sized;
    Layers()
    {
        for (CDibImage* p : {&edited, &base, &layer, &coverage}) {
            p->AlphaCreate();
            p->AlphaSet(BYTE(255));
        }
        ClearLayer(layer, coverage);
        FillLayerColour(layer, RGBQUAD{0x11, 0xD1, 0xCF, 0});
        FillCutoutStamp(stamp, 31, kCutoutPen);
        MakeBrushMask(stamp, kRadius, sized);
    }
};

Layers& Shared()
{
    static Layers layers;
    return layers;
}

const LONG kX = LONG(kBenchWidth / 2), kY = LONG(kBenchHeight / 2);

void BM_PenDab(benchmark::State& state)
{
    Layers& l = Shared();
    for (auto _ : state) {
        PaintDab(&l.layer, &l.coverage, &l.sized, kX, kY, kRadius, RGBQUAD{0x11, 0xD1, 0xCF, 0}, 80);
        CompositeSoftLight(&l.base, &l.layer, &l.edited, DabBox(kX, kY, kRadius));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PenDab)->Unit(benchmark::kMillisecond);

void BM_MaskDab(benchmark::State& state)
{
    Layers& l = Shared();
    for (auto _ : state) {
        PaintDab(&l.layer, &l.coverage, &l.sized, kX, kY, kRadius, RGBQUAD{0, 0, 255, 0}, 80);
        CompositeOver(&l.layer, &l.base, &l.edited, DabBox(kX, kY, kRadius));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MaskDab)->Unit(benchmark::kMillisecond);

void BM_CutoutDab(benchmark::State& state)
{
    Layers& l = Shared();
    for (auto _ : state) {
        EraseAlphaDab(&l.edited, &l.sized, kX, kY, kRadius);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CutoutDab)->Unit(benchmark::kMillisecond);

// Argument 0: the strokes of the dabs above; 1: every pixel painted, so
// the soft light runs everywhere (it leaves the coverage full).
void BM_OpacityChange(benchmark::State& state)
{
    Layers& l = Shared();
    if (state.range(0) == 1) l.coverage.AlphaSet(BYTE(255));
    int opacity = 80;
    for (auto _ : state) {
        opacity = opacity == 80 ? 50 : 80;
        WeighLayer(l.layer, l.coverage, opacity);
        CompositeSoftLight(&l.base, &l.layer, &l.edited, WholeBox(l.edited));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OpacityChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// After the above: every pixel painted.
void BM_ColourChange(benchmark::State& state)
{
    Layers& l = Shared();
    BYTE green = 0xD1;
    for (auto _ : state) {
        green = BYTE(green ^ 0x40);
        FillLayerColour(l.layer, RGBQUAD{0x11, green, 0xCF, 0});
        CompositeSoftLight(&l.base, &l.layer, &l.edited, WholeBox(l.edited));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ColourChange)->Unit(benchmark::kMillisecond);

}  // namespace
