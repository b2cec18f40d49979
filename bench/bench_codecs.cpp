// JPEG, PNG, GIF and JPEG-2000 decoding and encoding of a 6000 x 4000
// photo-like picture; a GIF save reduces the photo's colours first, as the
// program's save does.
// The PNG encoder runs with one thread and with all cores (the argument
// "threads"), beside libpng's own row writer on the same rows, as the
// encoder was before it deflated in slices; scripts/bench-png.sh sets
// Pillow's time for the same pixels beside them.
#include "BenchPhoto.h"
#include "DibFormat.h"
#include "DibImageJPG.h"
#include "DibMemFile.h"
#include "WorkerPool.h"
#include "document/PictureForFormat.h"

#include <benchmark/benchmark.h>
#include <png.h>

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

// The machine's count, read before any benchmark forces one.
const int kAllCores = workerpool::Threads();

void Threads(benchmark::internal::Benchmark* b)
{
    b->ArgName("threads")->Arg(1);
    if (kAllCores > 1) b->Arg(kAllCores);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_PngEncodeThreads(benchmark::State& state)
{
    workerpool::ScopedThreads threads(int(state.range(0)));
    Encode(state, 4);
}

void AppendBytes(png_structp png, png_bytep data, png_size_t n)
{
    auto* out = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// The photo's rows through libpng's row writer with its own filter choice
// and deflate, one thread, as the PNG writer wrote them before.
void BM_PngEncodeLibpngRows(benchmark::State& state)
{
    const CDibImage& photo = BenchPhoto();
    std::vector<BYTE> out;
    for (auto _ : state) {
        out.clear();
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png))) {
            state.SkipWithError("libpng failed");
            png_destroy_write_struct(&png, &info);
            break;
        }
        png_set_write_fn(png, &out, AppendBytes, nullptr);
        png_set_IHDR(png, info, kBenchWidth, kBenchHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_set_bgr(png);
        for (DWORD y = kBenchHeight; y-- > 0;) png_write_row(png, photo.GetBits(y));
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        state.counters["bytes"] = double(out.size());
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)kBenchWidth * kBenchHeight);
}

// The photo as the program saves it as GIF: its colours reduced to a
// dithered palette, then the LZW coding.
void BM_GifSave(benchmark::State& state)
{
    CDibImage photo(BenchPhoto());
    for (auto _ : state) {
        CDibImage converted;
        FormatRefusal refusal;
        CDibImage* written = PictureForFormat(photo, kDibGif, converted, refusal);
        BYTE* buffer = NULL;
        LONG size = 0;
        if (!written || !written->Encode(buffer, size, kDibGif)) state.SkipWithError("GIF save failed");
        state.counters["bytes"] = (double)size;
        free(buffer);
    }
}

void BM_GifOpen(benchmark::State& state)
{
    CDibImage photo(BenchPhoto()), converted;
    FormatRefusal refusal;
    BYTE* buffer = NULL;
    LONG size = 0;
    CDibImage* written = PictureForFormat(photo, kDibGif, converted, refusal);
    if (!written || !written->Encode(buffer, size, kDibGif)) abort();
    for (auto _ : state) {
        CDibImage img;
        if (!img.Decode(buffer, (DWORD)size, kDibGif)) state.SkipWithError(img.GetLastError());
        benchmark::DoNotOptimize(img.GetBits(0));
    }
    free(buffer);
}

void BM_JpegEncode(benchmark::State& state) { Encode(state, 3); }
void BM_JpegDecode(benchmark::State& state) { Decode(state, 3); }
void BM_PngDecode(benchmark::State& state) { Decode(state, 4); }
// A code stream at the writer's default rate (quality 90), which keeps every
// sample of this photo.
void BM_J2kEncode(benchmark::State& state) { Encode(state, kDibJpc); }
void BM_J2kDecode(benchmark::State& state) { Decode(state, kDibJpc); }

}  // namespace

BENCHMARK(BM_JpegEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegDecodeForThumbnail)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncodeThreads)->Apply(Threads);
BENCHMARK(BM_PngEncodeLibpngRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GifOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_J2kEncode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_J2kDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
