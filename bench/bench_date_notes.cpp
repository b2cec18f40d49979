// The special-dates file with sections repeated many times, as a damaged or
// hostile file holds them: deleting every copy of a record, and a whole read
// and save (the bytes decoded, the records read, the rows written, the text
// encoded again), must grow with the copies, not with their square.
#include "calendar/DateNotes.h"
#include "skin/IniBytes.h"
#include "skin/IniText.h"

#include <benchmark/benchmark.h>

namespace {

// `copies` sections "[Record0]" with a date and a note each.
std::vector<BYTE> CopiesFile(int copies)
{
    CString text = L"[head]\r\nnum=1\r\n";
    for (int i = 0; i < copies; ++i) text += L"[Record0]\r\ndate=2024-5-1\r\ntext=x\r\n";
    return EncodeIniText(text, IniEncoding::Ansi);
}

// The save after the user deleted the one date: every copy goes.
void DeleteCopies(benchmark::State& state)
{
    const std::vector<BYTE> bytes = CopiesFile(int(state.range(0)));
    const CString text = DecodeIniBytes(bytes.data(), bytes.size()).text;
    for (auto _ : state) {
        state.PauseTiming();
        CIniText file(text);
        state.ResumeTiming();
        benchmark::DoNotOptimize(WriteDateNotes(file, {}));
    }
}

// `keep`: the row is saved back (its copies stay); otherwise the user
// deleted it, and every copy goes.
void ReadAndSave(benchmark::State& state, bool keep)
{
    const std::vector<BYTE> bytes = CopiesFile(int(state.range(0)));
    for (auto _ : state) {
        IniFileText read = DecodeIniBytes(bytes.data(), bytes.size());
        CIniText file(std::move(read.text));
        std::vector<DateNoteRow> rows = ReadDateNotes(file);
        if (!keep) rows.clear();
        WriteDateNotes(file, rows);
        benchmark::DoNotOptimize(EncodeIniText(file.GetText(), read.encoding));
    }
    state.counters["file_MB"] = double(bytes.size()) / (1 << 20);
}

}  // namespace

// A fixed count of iterations: each reads its file untimed, far longer than
// the deletion takes.
BENCHMARK(DeleteCopies)->Arg(80000)->Arg(160000)->Arg(320000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndSave, row_kept, true)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndSave, row_deleted, false)->Arg(80000)->Arg(160000)->Arg(300000)->Unit(benchmark::kMillisecond);
