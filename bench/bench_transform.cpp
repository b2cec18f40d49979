// Transforms, resampling and depth conversions of a 6000 x 4000 24-bit
// picture (quarter turns also at 1 and 4 bits); memcpy of the same pixel
// buffer as the yardstick.
#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {


void BM_Memcpy(benchmark::State& state)
{
    const CDibImage& src = BenchPhoto();
    const size_t bytes = size_t(src.GetEffWidth()) * src.GetHeight();
    std::unique_ptr<BYTE[]> dst(new BYTE[bytes]);
    memset(dst.get(), 0, bytes);
    for (auto _ : state) {
        memcpy(dst.get(), src.GetBits(0), bytes);
        benchmark::DoNotOptimize(dst.get());
    }
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

// Resample by mode (1 nearest, 2 bicubic, 0 bilinear / area) to a size.
void BM_Resample(benchmark::State& state)
{
    const CDibImage& src = BenchPhoto();
    CDibImage& img = const_cast<CDibImage&>(src);
    for (auto _ : state) {
        CDibImage out;
        img.Resample(LONG(state.range(1)), LONG(state.range(2)), int(state.range(0)), &out);
        benchmark::DoNotOptimize(out.GetDIB());
    }
}
BENCHMARK(BM_Resample)
    ->ArgNames({"mode", "w", "h"})
    ->Args({1, 3000, 2000})->Args({1, 9000, 6000})
    ->Args({2, 3000, 2000})->Args({2, 9000, 6000})
    ->Args({0, 3000, 2000})->Args({0, 9000, 6000})
    ->Unit(benchmark::kMillisecond);

// A palette picture (8 bits, or 1 bit diffused) resized to 5000 x 3333 by
// mode: 8 bits keep their palette, 1 bit is scaled as a true-colour copy.
void BM_ResamplePalette(benchmark::State& state)
{
    CDibImage img(BenchPhoto());
    img.DecreaseBpp(DWORD(state.range(0)), state.range(0) == 1);
    for (auto _ : state) {
        CDibImage out;
        img.Resample(5000, 3333, int(state.range(1)), &out);
        benchmark::DoNotOptimize(out.GetDIB());
    }
}
BENCHMARK(BM_ResamplePalette)
    ->ArgNames({"bpp", "mode"})
    ->Args({8, 0})->Args({8, 2})->Args({1, 0})->Args({1, 2})
    ->Unit(benchmark::kMillisecond);

void BM_Rotate17(benchmark::State& state)
{
    CDibImage img(BenchPhoto());
    img.AlphaCreate();   // Rotate gives a picture without one an opaque plane first
    img.AlphaSet(BYTE(255));
    for (auto _ : state) {
        CDibImage out;
        img.Rotate(17.0f, &out);
        benchmark::DoNotOptimize(out.GetDIB());
    }
}
BENCHMARK(BM_Rotate17)->Unit(benchmark::kMillisecond);

void BM_RotateLeft(benchmark::State& state)
{
    CDibImage& img = const_cast<CDibImage&>(BenchPhoto());
    for (auto _ : state) {
        CDibImage out;
        img.RotateLeft(&out);
        benchmark::DoNotOptimize(out.GetDIB());
    }
}
BENCHMARK(BM_RotateLeft)->Unit(benchmark::kMillisecond);

// The photo diffused to 1 or 4 bits (a scanned page, a small-palette
// picture), made once per depth.
const CDibImage& BenchIndexed(DWORD bpp)
{
    static CDibImage pictures[2];
    CDibImage& img = pictures[bpp == 1 ? 0 : 1];
    if (!img.IsValid()) {
        img = BenchPhoto();
        img.DecreaseBpp(bpp, true);
    }
    return img;
}

void BM_RotateLeftIndexed(benchmark::State& state)
{
    CDibImage& img = const_cast<CDibImage&>(BenchIndexed(DWORD(state.range(0))));
    for (auto _ : state) {
        CDibImage out;
        img.RotateLeft(&out);
        benchmark::DoNotOptimize(out.GetDIB());
    }
}
BENCHMARK(BM_RotateLeftIndexed)->ArgName("bpp")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_Flip(benchmark::State& state)
{
    CDibImage img(BenchPhoto());
    for (auto _ : state) img.Flip();
}
BENCHMARK(BM_Flip)->Unit(benchmark::kMillisecond);

void BM_Mirror(benchmark::State& state)
{
    CDibImage img(BenchPhoto());
    for (auto _ : state) img.Mirror();
}
BENCHMARK(BM_Mirror)->Unit(benchmark::kMillisecond);

void BM_Crop(benchmark::State& state)
{
    CDibImage& img = const_cast<CDibImage&>(BenchPhoto());
    for (auto _ : state) {
        CDibImage out;
        img.Crop(1500, 1000, 4500, 3000, &out);
        benchmark::DoNotOptimize(out.GetDIB());
    }
}
BENCHMARK(BM_Crop)->Unit(benchmark::kMillisecond);

// Operations that consume their picture work on a fresh copy each time; the
// copy is not timed.
template <typename Op>
void OnFreshCopy(benchmark::State& state, Op op)
{
    for (auto _ : state) {
        state.PauseTiming();
        CDibImage img(BenchPhoto());
        state.ResumeTiming();
        op(img);
        benchmark::DoNotOptimize(img.GetDIB());
        state.PauseTiming();
        img.Destroy();
        state.ResumeTiming();
    }
}

void BM_DecreaseBpp8Diffused(benchmark::State& state)
{
    OnFreshCopy(state, [](CDibImage& img) { img.DecreaseBpp(8, true); });
}
BENCHMARK(BM_DecreaseBpp8Diffused)->Unit(benchmark::kMillisecond);

void BM_GrayScale(benchmark::State& state)
{
    OnFreshCopy(state, [](CDibImage& img) { img.GrayScale(); });
}
BENCHMARK(BM_GrayScale)->Unit(benchmark::kMillisecond);

}  // namespace
