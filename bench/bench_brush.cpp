// The soft brush on a 6000 x 4000 photo: one stamp at the mask brush panels'
// radii (60 and 256 for strokes, 3000 for the soft focus's opening disc),
// and the brush mask made for a radius.
#include "brushpanels/BrushStamp.h"

#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

namespace {

// The base and overlay pictures with their copies, as a canvas holds them.
struct Pictures {
    CDibImage overlay{BenchPhoto()}, overlayBackup{BenchPhoto()}, base{BenchPhoto()}, baseBackup{BenchPhoto()};
    Pictures()
    {
        for (CDibImage* p : {&overlay, &overlayBackup, &base, &baseBackup}) {
            p->AlphaCreate();
            p->AlphaSet(BYTE(255));
        }
        overlay.AlphaSet(BYTE(0));
    }
};

void BM_Stamp(benchmark::State& state)
{
    const int radius = int(state.range(0));
    static Pictures pictures;
    CDibImage profile, mask;
    FillBrushProfile(profile, 3);
    MakeBrushMask(profile, radius, mask);
    for (auto _ : state) {
        StampBrush(&pictures.overlay, &pictures.overlayBackup, &pictures.base, &pictures.baseBackup, &mask,
                   LONG(kBenchWidth / 2), LONG(kBenchHeight / 2), radius);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Stamp)->Arg(60)->Arg(256)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_BrushMask(benchmark::State& state)
{
    CDibImage profile, mask;
    FillBrushProfile(profile, 5);
    for (auto _ : state) benchmark::DoNotOptimize(MakeBrushMask(profile, int(state.range(0)), mask));
}
BENCHMARK(BM_BrushMask)->Arg(256)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
