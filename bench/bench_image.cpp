// Creating and copying a 6000 x 4000 24-bit picture, against plain memcpy of
// the same bytes as the floor.
//
// Create does not clear the pixels, so it costs an allocation only; Copy
// allocates a new block and copies the whole packed bitmap into it, so its
// floor is "allocate + memcpy" (fresh pages fault in on first write) and
// "memcpy into a warm buffer" is the bound for the copy itself.
#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void FillPicture(CDibImage& image)
{
    for (DWORD y = 0; y < image.GetHeight(); y++) {
        BYTE* row = image.GetBits(y);
        for (DWORD i = 0; i < image.GetEffWidth(); i++) row[i] = BYTE(i * 7 + y);
    }
}

void BM_Create(benchmark::State& state)
{
    for (auto _ : state) {
        CDibImage image;
        benchmark::DoNotOptimize(image.Create(kBenchWidth, kBenchHeight, 24));
    }
}
BENCHMARK(BM_Create)->Unit(benchmark::kMillisecond);

void BM_CreateAndTouch(benchmark::State& state)
{
    // Create, then write one byte a page: what a decoder pays before its
    // first row lands.
    for (auto _ : state) {
        CDibImage image(kBenchWidth, kBenchHeight, 24);
        BYTE* bits = image.GetBits(0);
        const size_t bytes = size_t(image.GetEffWidth()) * kBenchHeight;
        for (size_t i = 0; i < bytes; i += 4096) bits[i] = 1;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CreateAndTouch)->Unit(benchmark::kMillisecond);

void BM_Copy(benchmark::State& state)
{
    CDibImage src(kBenchWidth, kBenchHeight, 24);
    FillPicture(src);
    for (auto _ : state) {
        CDibImage copy(src);
        benchmark::DoNotOptimize(copy.GetDIB());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * src.GetSize());
}
BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond);

void BM_CopyIntoExisting(benchmark::State& state)
{
    CDibImage src(kBenchWidth, kBenchHeight, 24);
    FillPicture(src);
    CDibImage copy(kBenchWidth, kBenchHeight, 24);
    for (auto _ : state) {
        copy.Copy(src);
        benchmark::DoNotOptimize(copy.GetDIB());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * src.GetSize());
}
BENCHMARK(BM_CopyIntoExisting)->Unit(benchmark::kMillisecond);

void BM_MallocMemcpyFloor(benchmark::State& state)
{
    CDibImage src(kBenchWidth, kBenchHeight, 24);
    FillPicture(src);
    const size_t bytes = size_t(src.GetSize());
    for (auto _ : state) {
        void* block = malloc(bytes);
        memcpy(block, src.GetDIB(), bytes);
        benchmark::DoNotOptimize(block);
        free(block);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_MallocMemcpyFloor)->Unit(benchmark::kMillisecond);

void BM_MemcpyWarmFloor(benchmark::State& state)
{
    CDibImage src(kBenchWidth, kBenchHeight, 24);
    FillPicture(src);
    const size_t bytes = size_t(src.GetSize());
    std::vector<BYTE> dst(bytes, 0);
    for (auto _ : state) {
        memcpy(dst.data(), src.GetDIB(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_MemcpyWarmFloor)->Unit(benchmark::kMillisecond);

} // namespace
