// JPEG and PNG decoding and encoding of a 6000 x 4000 photo-like picture.
#include "DibImage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const DWORD kWidth = 6000, kHeight = 4000;

// Smooth shading with fine texture and a little noise, as a photograph has.
const CDibImage& Photo()
{
    static CDibImage* photo = [] {
        CDibImage* img = new CDibImage(kWidth, kHeight, 24, 0);
        unsigned seed = 12345;
        for (DWORD y = 0; y < kHeight; ++y) {
            BYTE* row = img->GetBits(y);
            for (DWORD x = 0; x < kWidth; ++x) {
                seed = seed * 1103515245 + 12345;
                const int noise = (int)((seed >> 16) & 7) - 4;
                const double shade = 0.5 + 0.5 * sin(x * 0.0013) * cos(y * 0.0021);
                const double texture = 12 * sin(x * 0.21 + y * 0.17);
                auto level = [&](double base) {
                    int v = (int)(base * shade + texture) + noise;
                    return (BYTE)(v < 0 ? 0 : v > 255 ? 255 : v);
                };
                row[3 * x] = level(170);
                row[3 * x + 1] = level(200);
                row[3 * x + 2] = level(230);
            }
        }
        return img;
    }();
    return *photo;
}

std::vector<BYTE> Encoded(DWORD type)
{
    CDibImage img(Photo());
    BYTE* buffer = NULL;
    LONG size = 0;
    if (!img.Encode(buffer, size, type)) abort();
    std::vector<BYTE> bytes(buffer, buffer + size);
    free(buffer);
    return bytes;
}

void Encode(benchmark::State& state, DWORD type)
{
    CDibImage img(Photo());
    for (auto _ : state) {
        BYTE* buffer = NULL;
        LONG size = 0;
        if (!img.Encode(buffer, size, type)) state.SkipWithError(img.GetLastError());
        benchmark::DoNotOptimize(buffer);
        state.counters["bytes"] = (double)size;
        free(buffer);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)kWidth * kHeight);
}

void Decode(benchmark::State& state, DWORD type)
{
    std::vector<BYTE> bytes = Encoded(type);
    for (auto _ : state) {
        CDibImage img;
        if (!img.Decode(bytes.data(), (DWORD)bytes.size(), type)) state.SkipWithError(img.GetLastError());
        benchmark::DoNotOptimize(img.GetBits(0));
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)kWidth * kHeight);
}

void BM_JpegEncode(benchmark::State& state) { Encode(state, 3); }
void BM_JpegDecode(benchmark::State& state) { Decode(state, 3); }
void BM_PngEncode(benchmark::State& state) { Encode(state, 4); }
void BM_PngDecode(benchmark::State& state) { Decode(state, 4); }

}  // namespace

BENCHMARK(BM_JpegEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecode)->Unit(benchmark::kMillisecond);
