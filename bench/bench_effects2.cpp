// Colour balance, channel mixer, warps, directional blurs, lens correction,
// replace colour and the layer blend modes on a 6000 x 4000 photo-like
// picture, with a memcpy of the picture's bytes as the floor.
#include "EffectProcessor.h"

#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {


// The photo with an alpha plane: opaque, or a left-to-right ramp (a layer
// with varying coverage).
std::unique_ptr<CDibImage> Layer(bool ramp)
{
    auto img = std::make_unique<CDibImage>(BenchPhoto());
    img->AlphaCreate();
    BYTE* alpha = img->AlphaGetBits();
    for (DWORD y = 0; y < kBenchHeight; y++)
        for (DWORD x = 0; x < kBenchWidth; x++) alpha[size_t(y) * kBenchWidth + x] = BYTE(ramp ? x * 255 / (kBenchWidth - 1) : 255);
    return img;
}

void BM_Memcpy(benchmark::State& state)
{
    const CDibImage& src = BenchPhoto();
    const size_t bytes = size_t(src.GetEffWidth()) * src.GetHeight();
    std::vector<BYTE> dst(bytes, 1);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.GetBits(0), bytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

using Routine = EffectResult (*)(CEffectProcessor&, const CDibImage*, CDibImage*);

void RunRoutine(benchmark::State& state, Routine routine)
{
    const CDibImage& src = BenchPhoto();
    CDibImage dst(src);
    CEffectProcessor proc;
    for (auto _ : state) benchmark::DoNotOptimize(routine(proc, &src, &dst));
}

#define EFFECT_BENCH(name, call)                                                                              \
    void BM_##name(benchmark::State& state)                                                                   \
    {                                                                                                         \
        RunRoutine(state, [](CEffectProcessor& p, const CDibImage* s, CDibImage* d) { return p.call; });     \
    }                                                                                                         \
    BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)->Iterations(2)

EFFECT_BENCH(ColorBalance, ColorBalance(s, d, 40, -20, 10, 2, 0));
EFFECT_BENCH(ColorBalanceKeepLightness, ColorBalance(s, d, 40, -20, 10, 2, 1));
EFFECT_BENCH(ChannelMixerMono, ChannelMixer(s, s, d, 1, 0, 110, 43, -79, 0));
EFFECT_BENCH(ChannelMixerColour, ChannelMixer(s, d, d, 2, 1, 115, -31, 62, -11));
EFFECT_BENCH(Pinch, Pinch(s, d, 50, 50, 50));
EFFECT_BENCH(Spherize, Spherize(s, d, 50, 50, 50, 30));
EFFECT_BENCH(Swirl, Swirl(s, d, 10, 50, 50));
EFFECT_BENCH(Wave, Wave(s, d, 20));
EFFECT_BENCH(Moire, MoireFringe(s, d, 10, 50, 50, 50));
EFFECT_BENCH(MotionBlur50, MotionBlur(s, d, 30, 50));
EFFECT_BENCH(ZoomBlur, RadialBlurZoom(s, d, 16, 50, 50, 2));
EFFECT_BENCH(SpinBlur, RadialBlurSpin(s, d, 5, 50, 50, 0));
EFFECT_BENCH(WideAngle, WideAngleCorrect(s, d, 15));
EFFECT_BENCH(PerspectiveVertical, PerspectiveVertical(s, d, 15));
EFFECT_BENCH(ReplaceColor, ReplaceColor(s, d, 40, -100, 4, 200, 60, 40));

// Every blend mode of a full-size layer onto a full-size opaque bottom;
// range(1) 1: the layer's alpha is a ramp, 0: opaque.
void BM_BlendMode(benchmark::State& state)
{
    const int mode = int(state.range(0));
    const auto top = Layer(state.range(1) != 0);
    auto bottom = Layer(false);
    CEffectProcessor proc;
    for (auto _ : state) benchmark::DoNotOptimize(proc.BlendLayers(mode, top.get(), bottom.get(), bottom.get(), 0, 0));
}
BENCHMARK(BM_BlendMode)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 24, 1), {0, 1}})
    ->ArgNames({"mode", "ramp"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
