// A screen of the thumbnail grid: 24 photos of 12 megapixels, decoded into
// the thumbnail cache with one thread and with all of the machine's cores
// (the argument "threads"). The files are real files, as the grid reads
// them, written once into a temporary folder.
#include "BenchPhoto.h"
#include "imagectrls/ThumbnailCache.h"
#include "imagelib/WorkerPool.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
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

}  // namespace
