// JPEG and PNG decoding and encoding of a 6000 x 4000 photo-like picture.
#include "BenchPhoto.h"
#include "DibImageJPG.h"
#include "DibMemFile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

std::vector<BYTE> Encoded(DWORD type)
{
    CDibImage img(BenchPhoto());
    BYTE* buffer = NULL;
    LONG size = 0;
    if (!img.Encode(buffer, size, type)) abort();
    std::vector<BYTE> bytes(buffer, buffer + size);
    free(buffer);
    return bytes;
}

void Encode(benchmark::State& state, DWORD type)
{
    CDibImage img(BenchPhoto());
    for (auto _ : state) {
        BYTE* buffer = NULL;
        LONG size = 0;
        if (!img.Encode(buffer, size, type)) state.SkipWithError(img.GetLastError());
        benchmark::DoNotOptimize(buffer);
        state.counters["bytes"] = (double)size;
        free(buffer);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)kBenchWidth * kBenchHeight);
}

void Decode(benchmark::State& state, DWORD type)
{
    std::vector<BYTE> bytes = Encoded(type);
    for (auto _ : state) {
        CDibImage img;
        if (!img.Decode(bytes.data(), (DWORD)bytes.size(), type)) state.SkipWithError(img.GetLastError());
        benchmark::DoNotOptimize(img.GetBits(0));
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)kBenchWidth * kBenchHeight);
}

// A thumbnail's read: the photo into a 192-pixel box, as the thumbnail
// grid asks for it (the decoder works at 1/8 of the size).
void BM_JpegDecodeForThumbnail(benchmark::State& state)
{
    std::vector<BYTE> bytes = Encoded(3);
    for (auto _ : state) {
        CDibMemFile file(bytes.data(), (DWORD)bytes.size());
        CDibImageJPG img;
        if (!img.DecodeReduced(&file, 192)) state.SkipWithError(img.GetLastError());
        benchmark::DoNotOptimize(img.GetBits(0));
    }
}

void BM_JpegEncode(benchmark::State& state) { Encode(state, 3); }
void BM_JpegDecode(benchmark::State& state) { Decode(state, 3); }
void BM_PngEncode(benchmark::State& state) { Encode(state, 4); }
void BM_PngDecode(benchmark::State& state) { Decode(state, 4); }

}  // namespace

BENCHMARK(BM_JpegEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegDecodeForThumbnail)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecode)->Unit(benchmark::kMillisecond);
