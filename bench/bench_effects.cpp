// The effect routines on a 6000 x 4000 photo-like picture: blurs at three
// radii (reduced to 1024 x 768 inside, as the routine does with large
// pictures) and the row path at full size, the blurs and unsharp mask of
// the picture cut out with a soft-edged alpha plane, the unsharp mask, every tone
// adjustment, skin smoothing, LOMO, sketch, mosaic, and the octree quantizer.
// The picture is also written to $TULVANE_BENCH_PICTURE (a BMP) when set, so
// that other programs can be timed on the same pixels.
#include "EffectProcessor.h"
#include "OctreeQuantizer.h"

#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {


using Routine = std::function<EffectResult(CEffectProcessor&, const CDibImage*, CDibImage*)>;

// The photo cut out as a sprite: an alpha plane of a soft-edged ellipse, so
// that the routines weigh the colours by alpha.
const CDibImage& BenchSprite()
{
    static const CDibImage sprite = [] {
        CDibImage img(BenchPhoto());
        img.AlphaCreate();
        BYTE* a = img.AlphaGetBits();
        for (DWORD y = 0; y < kBenchHeight; y++)
            for (DWORD x = 0; x < kBenchWidth; x++, a++) {
                const double dx = (x - kBenchWidth / 2.0) / (kBenchWidth * 0.45);
                const double dy = (y - kBenchHeight / 2.0) / (kBenchHeight * 0.45);
                const double edge = (1.0 - std::sqrt(dx * dx + dy * dy)) * 20.0;
                *a = BYTE(edge <= 0 ? 0 : edge >= 1 ? 255 : edge * 255);
            }
        return img;
    }();
    return sprite;
}

void RunEffectOn(benchmark::State& state, const CDibImage& src, const Routine& routine)
{
    CDibImage dst(src);
    CEffectProcessor proc;
    for (auto _ : state) benchmark::DoNotOptimize(routine(proc, &src, &dst));
    state.SetItemsProcessed(int64_t(state.iterations()) * kBenchWidth * kBenchHeight);
}

void RunEffect(benchmark::State& state, const Routine& routine)
{
    RunEffectOn(state, BenchPhoto(), routine);
}

#define SPRITE_BENCH(name, call)                                                                            \
    void BM_##name(benchmark::State& state)                                                                \
    {                                                                                                      \
        RunEffectOn(state, BenchSprite(), [](auto& p, auto s, auto d) { return call; });                   \
    }                                                                                                      \
    BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)

#define EFFECT_BENCH(name, call)                                                                          \
    void BM_##name(benchmark::State& state) { RunEffect(state, [](auto& p, auto s, auto d) { return call; }); } \
    BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)

// Each blur of the photo beside the same blur of the sprite, whose colours
// weigh by alpha.
EFFECT_BENCH(GaussianBlur_r2, p.GaussianBlur(s, d, 2.0, 0, 1));
SPRITE_BENCH(GaussianBlurWithAlpha_r2, p.GaussianBlur(s, d, 2.0, 0, 1));
EFFECT_BENCH(GaussianBlur_r10, p.GaussianBlur(s, d, 10.0, 0, 1));
SPRITE_BENCH(GaussianBlurWithAlpha_r10, p.GaussianBlur(s, d, 10.0, 0, 1));
EFFECT_BENCH(GaussianBlur_r50, p.GaussianBlur(s, d, 50.0, 0, 1));
SPRITE_BENCH(GaussianBlurWithAlpha_r50, p.GaussianBlur(s, d, 50.0, 0, 1));
EFFECT_BENCH(UnsharpMask_a100_r2, p.UnsharpMask(s, d, 100, 2.0, 0));
SPRITE_BENCH(UnsharpMaskWithAlpha_a100_r2, p.UnsharpMask(s, d, 100, 2.0, 0));
EFFECT_BENCH(UnsharpMask_a100_r10, p.UnsharpMask(s, d, 100, 10.0, 0));
SPRITE_BENCH(UnsharpMaskWithAlpha_a100_r10, p.UnsharpMask(s, d, 100, 10.0, 0));
EFFECT_BENCH(WhiteBalance, p.WhiteBalance(s, d, 210, 180, 120));
EFFECT_BENCH(YellowFilter, p.YellowFilter(s, d, 50));
EFFECT_BENCH(BlackAndWhite, p.BlackAndWhite(s, d, 50, 0));
EFFECT_BENCH(OldPhoto, p.OldPhoto(s, d, 140, 10, 25));
EFFECT_BENCH(HueSaturation, p.HueSaturation(s, d, 30, 20, 10));
EFFECT_BENCH(CoolYellowing, p.CoolYellowing(s, d));
EFFECT_BENCH(LevelsMidtoneLift, p.LevelsMidtoneLift(s, d));
EFFECT_BENCH(AddLight, p.AddLight(s, d, 300, 40, 0));
EFFECT_BENCH(SubLight, p.SubLight(s, d, 65, 1));
EFFECT_BENCH(Afterglow, p.Afterglow(s, d, 200, 50, 120));
EFFECT_BENCH(HdrDetail, p.HdrDetail(s, d, 50, 75));
EFFECT_BENCH(SkinSmoothing, p.Prettify(s, d, 2, 30, 25, 0));
EFFECT_BENCH(Lomo, p.Lomo(s, d, 80, 20, 30, 255, 170, 0));
EFFECT_BENCH(Sketch, p.CharcoalDraw(s, d, 5, 0, 0, 20));
EFFECT_BENCH(Mosaic, p.Mosaic(s, d, 10));

// The raw-row blur at full size: what a blur without the reduction costs.
void BM_GaussianBlurRows_FullSize(benchmark::State& state)
{
    const CDibImage& src = BenchPhoto();
    CDibImage dst(src);
    CEffectProcessor proc;
    const double radius = double(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(proc.GaussianBlurBuffer(src.GetBits(0), dst.GetBits(0), 0, 0, LONG(kBenchWidth),
                                                         LONG(kBenchHeight), LONG(src.GetEffWidth()), radius, 0));
}
BENCHMARK(BM_GaussianBlurRows_FullSize)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_OctreeQuantizer256(benchmark::State& state)
{
    const CDibImage& src = BenchPhoto();
    for (auto _ : state) {
        COctreeQuantizer q(256, 7);
        q.ProcessImage(src.GetDIB());
        RGBQUAD palette[256] = {};
        q.GetColorTable(palette);
        benchmark::DoNotOptimize(palette);
    }
}
BENCHMARK(BM_OctreeQuantizer256)->Unit(benchmark::kMillisecond);

}  // namespace
