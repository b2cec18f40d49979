// Reading and writing a gradient presets file of many sections: both must
// grow with the file's size, not with presets times sections.
#include "skin/GradientPresets.h"
#include "skin/IniText.h"

#include <benchmark/benchmark.h>

namespace {

// A presets file of `count` presets, about 64 bytes each.
CString PresetsText(int count)
{
    CString text;
    text.Format(L"[head]\r\ncolornum=%d\r\n", count);
    for (int i = 1; i <= count; ++i) {
        CString section;
        section.Format(L"[color%d]\r\ncolorstart=%d,20,30\r\ncolorend=200,%d,10\r\nangle=%d\r\n", i, i % 256,
                       (i * 7) % 256, i % 360);
        text += section;
    }
    return text;
}

void ReadPresets(benchmark::State& state)
{
    const CString text = PresetsText(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ReadGradientPresets(CIniText(text)));
    state.counters["file_KB"] = text.GetLength() / 1024.0;
}

void WritePresets(benchmark::State& state)
{
    const CString text = PresetsText(int(state.range(0)));
    const std::vector<GradientPreset> presets = ReadGradientPresets(CIniText(text));
    for (auto _ : state) {
        CIniText file(text);
        WriteGradientPresets(file, presets);
        benchmark::DoNotOptimize(file.GetText());
    }
}

}  // namespace

BENCHMARK(ReadPresets)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(WritePresets)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
