// Filters of a 6000 x 4000 photo-like 24-bit picture: point filters, kernels,
// rank filters, channel splits and combine, equalisation; FFT2 of a
// 1024 x 1024 grey picture. Each run filters a fresh copy; the copy alone is
// measured as the yardstick.
#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {


// Runs op on a fresh copy of the photo each iteration; the copy is not timed.
void OnCopy(benchmark::State& state, const std::function<void(CDibImage&)>& op)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass needs its own copy because op changes the picture in place; a shared one would
        // hand the second pass already filtered pixels. The copy is destroyed at the end of the
        // loop body, after timing has resumed, so its release counts in the result.
        CDibImage img(BenchPhoto());
        state.ResumeTiming();
        op(img);
        benchmark::DoNotOptimize(img.GetBits(0));
    }
    // One item is one pixel, 24,000,000 a pass, so the reported rate reads as pixels per second
    // and compares across the filters.
    state.SetItemsProcessed(int64_t(state.iterations()) * kBenchWidth * kBenchHeight);
}

// The weights of each kernel add up to the divisor passed with it below: 16 here, 5 for the
// sharpening kernel (21 less 16) and 25 for the box. Change a weight and its divisor together, or
// a flat area no longer keeps its level.
LONG kBlur3[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
LONG kSharpen5[25] = {0, 0, -1, 0, 0, 0, -1, -2, -1, 0, -1, -2, 21, -2, -1, 0, -1, -2, -1, 0, 0, 0, -1, 0, 0};
LONG kBox5[25] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

void BM_Light(benchmark::State& s) { OnCopy(s, [](CDibImage& i) { i.Light(20, 25); }); }
void BM_Gamma(benchmark::State& s) { OnCopy(s, [](CDibImage& i) { i.Gamma(1.8f); }); }
void BM_Colorize(benchmark::State& s) { OnCopy(s, [](CDibImage& i) { i.Colorize(21, 64); }); }
// Seeding inside the op restarts the rand() sequence on each pass, so noise drawn from it does not
// differ between passes.
void BM_Noise(benchmark::State& s) { OnCopy(s, [](CDibImage& i) { srand(1); i.Noise(50); }); }
void BM_Filter3x3(benchmark::State& s) { OnCopy(s, [](CDibImage& i) { i.Filter(kBlur3, 3, 16, 0); }); }
void BM_Filter5x5(benchmark::State& s) { OnCopy(s, [](CDibImage& i) { i.Filter(kSharpen5, 5, 5, 0); }); }
void BM_Filter5x5Box(benchmark::State& s) { OnCopy(s, [](CDibImage& i) { i.Filter(kBox5, 5, 25, 0); }); }
void BM_Median3(benchmark::State& s) { OnCopy(s, [](CDibImage& i) { i.Median(3); }); }
void BM_Median5(benchmark::State& s) { OnCopy(s, [](CDibImage& i) { i.Median(5); }); }
void BM_Erode3(benchmark::State& s) { OnCopy(s, [](CDibImage& i) { i.Erode(3); }); }
void BM_Dilate3(benchmark::State& s) { OnCopy(s, [](CDibImage& i) { i.Dilate(3); }); }
void BM_HistogramEqualize(benchmark::State& s) { OnCopy(s, [](CDibImage& i) { i.HistogramEqualize(); }); }

// Split by colour space (0 RGB, 1 HSL, 2 YUV, 3 YIQ, 4 XYZ, 5 CMYK).
void BM_Split(benchmark::State& s)
{
    // The cast drops const from a photo that the other benchmarks read too, so only calls that
    // leave its pixels alone belong on this reference.
    CDibImage& img = const_cast<CDibImage&>(BenchPhoto());
    const int space = int(s.range(0));
    for (auto _ : s) {
        // The planes start empty on each pass, so allocating and releasing them is part of the
        // time. The fourth is filled for CMYK alone.
        CDibImage a, b, c, d;
        switch (space) {
        case 1: img.SplitHSL(&a, &b, &c); break;
        case 2: img.SplitYUV(&a, &b, &c); break;
        case 3: img.SplitYIQ(&a, &b, &c); break;
        case 4: img.SplitXYZ(&a, &b, &c); break;
        case 5: img.SplitCMYK(&a, &b, &c, &d); break;
        default: img.SplitRGB(&a, &b, &c); break;
        }
        benchmark::DoNotOptimize(a.GetBits(0));
    }
    s.SetItemsProcessed(int64_t(s.iterations()) * kBenchWidth * kBenchHeight);
}

// Combine in a colour space from the splits of the photo in that space.
void BM_Combine(benchmark::State& s)
{
    CDibImage& img = const_cast<CDibImage&>(BenchPhoto());
    const LONG space = LONG(s.range(0));
    // The planes are split once, ahead of the loop, which keeps the cost of splitting out of the
    // time.
    CDibImage a, b, c;
    switch (space) {
    case 1: img.SplitHSL(&a, &b, &c); break;
    case 2: img.SplitYUV(&a, &b, &c); break;
    // A space without a case of its own gets RGB planes, yet its number still goes to Combine
    // below. Add a split here before registering another value.
    default: img.SplitRGB(&a, &b, &c); break;
    }
    for (auto _ : s) {
        CDibImage out;
        out.Combine(&a, &b, &c, NULL, space);
        benchmark::DoNotOptimize(out.GetBits(0));
    }
    s.SetItemsProcessed(int64_t(s.iterations()) * kBenchWidth * kBenchHeight);
}

void BM_FFT2(benchmark::State& s)
{
    CDibImage grey(1024, 1024, 8);
    grey.SetGrayPalette();
    // A repeatable pattern, wrapped to 8 bits: x = 100, y = 50 gives 700 + 150 + 5000 % 13 = 858,
    // stored as 858 & 255 = 90.
    for (LONG y = 0; y < 1024; y++)
        for (LONG x = 0; x < 1024; x++) grey.SetPixelIndex(x, y, BYTE((x * 7 + y * 3 + (x * y) % 13) & 255));
    for (auto _ : s) {
        // The host picture stays empty and just carries the call; the input arrives as an argument
        // and the result is read from re.
        CDibImage re, im, host;
        host.FFT2(&grey, NULL, &re, NULL, 1, false, true);
        benchmark::DoNotOptimize(re.GetBits(0));
    }
}

void BM_CopyOnly(benchmark::State& s) { OnCopy(s, [](CDibImage&) {}); }

} // namespace

BENCHMARK(BM_CopyOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Light)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gamma)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Colorize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Noise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter3x3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter5x5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter5x5Box)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Median3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Median5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Erode3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dilate3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Split)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);
// Stops at 2 because BM_Combine has matching splits for these three spaces, while BM_Split covers
// six.
BENCHMARK(BM_Combine)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistogramEqualize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FFT2)->Unit(benchmark::kMillisecond);
