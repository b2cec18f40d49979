// A screen of the thumbnail grid: 24 photos of 12 megapixels, decoded into
// the thumbnail cache with one thread and with all of the machine's cores
// (the argument "threads"). The files are real files, as the grid reads
// them, written once into a temporary folder.
//
// The side bars' small copy of a 1-bit page scanned at 600 dpi (A4, 4960 x
// 7016) in a box of 113 x 160: its bits averaged, and the area average of a
// true-colour copy, as it was made before; on one thread, each row with the
// growth of the process's resident memory at its peak during one shrink.
#include "BenchMemory.h"
#include "BenchPhoto.h"
#include "imagectrls/ThumbnailCache.h"
#include "imagelib/BlockCache.h"
#include "imagelib/WorkerPool.h"
#include "sidebars/ThumbnailShrink.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const int kScreen = 24;

// The photos' paths; the folder goes when the program ends.
class PhotoFolder {
public:
    PhotoFolder() : m_dir(std::filesystem::temp_directory_path() / ("tulvane-thumbs-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_dir);
        CDibImage photo(BenchPhoto());
        photo.Crop(0, 0, 4000, 3000);
        for (int i = 0; i < kScreen; ++i) {
            const std::string path = (m_dir / ("p" + std::to_string(i) + ".jpg")).string();
            if (!photo.Save(path.c_str(), 3)) abort();
            m_paths.push_back(CString::FromUtf8(path));
        }
    }
    ~PhotoFolder() { std::filesystem::remove_all(m_dir); }
    const std::vector<CString>& Paths() const { return m_paths; }

private:
    std::filesystem::path m_dir;
    std::vector<CString> m_paths;
};

void BM_ThumbnailScreen(benchmark::State& state)
{
    static const PhotoFolder folder;
    workerpool::ScopedThreads threads(int(state.range(0)));
    for (auto _ : state) {
        CThumbnailCache cache;
        benchmark::DoNotOptimize(cache.DecodeMissing(folder.Paths()));
    }
}
BENCHMARK(BM_ThumbnailScreen)->ArgName("threads")->Arg(1)->Arg(std::max(2, workerpool::Threads()))
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// Lines of "text": short dark strokes in rows of letters, with margins.
CDibImage ScannedPage()
{
    CDibImage page(4960, 7016, 1);
    page.SetGrayPalette();
    BYTE* bits = page.GetBits(0);
    const DWORD stride = page.GetEffWidth();
    memset(bits, 0xFF, size_t(stride) * 7016);
    for (DWORD y = 600; y < 6400; y++) {
        if (y % 100 > 60) continue;  // the space between lines
        BYTE* row = bits + size_t(y) * stride;
        for (DWORD x = 500; x < 4460; x++)
            if ((x * 7 + y * 3) % 41 < 6 || (x % 37 < 3 && y % 100 < 50)) row[x >> 3] &= BYTE(~(0x80 >> (x & 7)));
    }
    return page;
}

void BM_ShrinkScannedPage(benchmark::State& state)
{
    static const CDibImage page = ScannedPage();
    static const CDibImage box = [] {
        CDibImage copy;
        if (!ShrinkIntoBox(page, 113, 160, copy)) abort();
        return copy;
    }();
    const bool averaged = state.range(0) == 1;
    const auto shrink = [&] {
        CDibImage copy;
        return averaged ? ShrinkIntoBox(page, 113, 160, copy)
                        : page.ResampleTo(LONG(box.GetWidth()), LONG(box.GetHeight()), 0, copy);
    };
    workerpool::ScopedThreads threads(1);
    // The peak, from one shrink before the timed ones with nothing kept by
    // the block cache: every block it takes is then fresh memory.
    const size_t limit = blockcache::Limit();
    blockcache::SetLimit(0);
    {
        const double before = StatusMb("VmRSS:");
        ResidentPeak peak;
        if (!shrink()) abort();
        state.counters["peak_MB"] = peak.Peak() - before;
    }
    blockcache::SetLimit(limit);
    for (auto _ : state) benchmark::DoNotOptimize(shrink());
    state.SetLabel(averaged ? "bits averaged" : "true-colour copy averaged");
}
BENCHMARK(BM_ShrinkScannedPage)->ArgName("bits")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
