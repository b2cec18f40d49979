// The batch JPEG conversion of 100 photos of 12 megapixels into copies of at
// most 800 x 600 on the worker pool: one thread against one per processor
// (up to 8). The
// files are held in memory, so that decoding, reducing and encoding are
// timed, not the disk.
#include "BenchPhoto.h"
#include "dialogs/BatchJpegConversion.h"
#include "imagelib/WorkerPool.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

const int kPhotos = 100;

// One 4000 x 3000 photo, encoded once, behind every name of the folder.
class MemoryFolder : public ConversionFiles {
public:
    MemoryFolder()
    {
        CDibImage photo(BenchPhoto());
        photo.Crop(0, 0, 4000, 3000);
        BYTE* buffer = nullptr;
        LONG size = 0;
        if (!photo.Encode(buffer, size, 3)) abort();
        m_photo.assign(buffer, buffer + size);
        free(buffer);
    }
    bool List(const CString&, std::vector<FolderEntry>& entries) override
    {
        entries.clear();
        for (int i = 0; i < kPhotos; ++i) {
            CString name;
            name.Format(L"p%03d.jpg", i);
            entries.push_back(FolderEntry{name, 0x20});
        }
        return true;
    }
    FileRead Read(const CString&, std::vector<BYTE>& bytes) override
    {
        bytes = m_photo;
        return FILE_READ;
    }
    bool WriteReplacing(const CString&, const std::vector<BYTE>&) override { return true; }

private:
    std::vector<BYTE> m_photo;
};

int Workers(int64_t arg)
{
    if (arg > 0) return int(arg);
    workerpool::ScopedThreads machine(0);
    const int all = workerpool::Threads();
    return all < 8 ? all : 8;
}

void BatchJpeg(benchmark::State& state)
{
    static MemoryFolder folder;
    workerpool::ScopedThreads threads(Workers(state.range(0)));
    PoolJobRunner runner;
    BatchJpegConversion conversion(folder, runner);
    for (auto _ : state) {
        const ConversionReport report = conversion.Run(BatchJpegRequest{L"C:\\in", L"C:\\out", 800, 600});
        if (report.converted != kPhotos) state.SkipWithError("not every photo converted");
    }
    state.counters["threads"] = double(Workers(state.range(0)));
    state.SetItemsProcessed(state.iterations() * kPhotos);
}

}  // namespace

// Argument 0: one per processor.
BENCHMARK(BatchJpeg)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
