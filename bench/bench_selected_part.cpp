// The part a panel previews of the 6000 x 4000 photo with a selection,
// which a panel makes when it opens: an inverted selection (its box the
// whole photo, a hole in the middle), and a small selection's box.
#include "BenchPhoto.h"
#include "document/Compositing.h"
#include "panels/SelectedPart.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void RunSelectedPart(benchmark::State& state, const RECT& ellipse, bool inverted)
{
    CDibImage photo(BenchPhoto());
    photo.SelectionAddEllipse(ellipse);
    if (inverted) InvertSelection(&photo);
    for (auto _ : state) {
        std::unique_ptr<CDibImage> part(SelectedPart(photo));
        benchmark::DoNotOptimize(part.get());
    }
}

void BM_SelectedPartInverted(benchmark::State& state) { RunSelectedPart(state, RECT{1500, 3000, 4500, 1000}, true); }
BENCHMARK(BM_SelectedPartInverted)->Unit(benchmark::kMillisecond);

void BM_SelectedPartSmallEllipse(benchmark::State& state) { RunSelectedPart(state, RECT{2500, 2400, 3500, 1600}, false); }
BENCHMARK(BM_SelectedPartSmallEllipse)->Unit(benchmark::kMillisecond);

}  // namespace
