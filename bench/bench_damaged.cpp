// Loading the small damaged files of the tests, whose headers claim pictures
// of hundreds of megabytes: each must be refused (or opened) in well under
// 100 ms, and a GIF's last frame too, which the picture caches read over the
// frames before it. The process's peak memory is reported beside the time.
#include "DibImage.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::pair<const char*, DWORD> kTypes[] = {{".bmp", 1}, {".gif", 2},  {".jpg", 3}, {".png", 4},
                                                {".tif", 6}, {".jp2", 11}, {".j2k", 12}};

LONG LastFrame(std::vector<BYTE> bytes)
{
    CDibImage img;
    img.Decode(bytes.data(), (DWORD)bytes.size(), 2);
    return std::max<LONG>(img.GetNumFrames() - 1, 0);
}

// Frame -1 is the last: counted when the benchmark runs, since a decode
// among the static initialisers that register the benchmarks finds no
// frames (the "last frame" rows measured the first).
void Load(benchmark::State& state, const std::vector<BYTE>& bytes, DWORD type, LONG frame)
{
    std::vector<BYTE> copy = bytes;
    if (frame < 0) frame = LastFrame(bytes);
    for (auto _ : state) {
        CDibImage img;
        img.SetFrame(frame);
        benchmark::DoNotOptimize(img.Decode(copy.data(), (DWORD)copy.size(), type));
    }
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = usage.ru_maxrss / 1024.0;
    state.counters["frame"] = double(frame);
}

const bool registered = [] {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(TULVANE_DAMAGED_DIR, ec)) {
        for (const auto& [extension, type] : kTypes) {
            if (entry.path().extension() != extension) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string name = "Damaged/" + entry.path().filename().string();
            benchmark::RegisterBenchmark(name.c_str(), Load, bytes, type, 0)->Unit(benchmark::kMillisecond);
            if (type == 2)
                benchmark::RegisterBenchmark((name + "/last frame").c_str(), Load, bytes, type, -1)
                    ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
