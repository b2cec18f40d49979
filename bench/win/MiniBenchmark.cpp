// Runner of the benchmark interface in benchmark/benchmark.h: registration,
// the timed loop, and a main that reads the few command-line flags the
// comparison script passes (--benchmark_filter, --benchmark_repetitions,
// --benchmark_min_time in seconds).
#include "benchmark/benchmark.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>

namespace benchmark {

namespace {

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::vector<Benchmark*>& Registry()
{
    // Built on first use, so a registration made during static initialisation finds it ready in
    // whatever order the files start up.
    static std::vector<Benchmark*> all;
    return all;
}

struct Options {
    std::string filter = ".";
    int repetitions = 1;
    double minTime = 0.5;
};

// One run of a benchmark at one argument set: growing iteration counts until
// the run takes the minimum time, as the library does; the last run counts.
State Measure(const Benchmark& b, const std::vector<int64_t>& args, double minTime)
{
    int64_t n = b.iterations ? b.iterations : 1;
    for (;;) {
        State state(n, args);
        b.fn(state);
        // A fixed iteration count, an error or a billion iterations ends the search even when the
        // minimum time is not reached.
        if (b.iterations || !state.Error().empty() || state.Seconds() >= minTime || n >= 1000000000) return state;
        // The floor keeps the division below finite when the clock saw no time pass.
        const double perIteration = std::max(state.Seconds() / double(n), 1e-9);
        // Aims 40% past the minimum, growing by at least one and at most tenfold. With 0.5 s
        // wanted and 10 ms per iteration the goal is 70: n goes 1, 10, 70, and the last run takes
        // 0.7 s.
        n = std::min(n * 10, std::max(n + 1, int64_t(minTime * 1.4 / perIteration)));
    }
}

// Arguments are joined to their names by position, those without a name standing bare: {8, 0} with
// names bpp and mode gives "/bpp:8/mode:0" after the benchmark's name.
std::string RowName(const Benchmark& b, const std::vector<int64_t>& args)
{
    std::string name = b.name;
    for (size_t i = 0; i < args.size(); i++) {
        name += "/";
        if (i < b.argNames.size()) name += b.argNames[i] + ":";
        name += std::to_string(args[i]);
    }
    return name;
}

double UnitScale(TimeUnit unit)
{
    switch (unit) {
    case kSecond: return 1.0;
    case kMillisecond: return 1e3;
    case kMicrosecond: return 1e6;
    default: return 1e9;
    }
}

const char* UnitName(TimeUnit unit)
{
    switch (unit) {
    case kSecond: return "s";
    case kMillisecond: return "ms";
    case kMicrosecond: return "us";
    default: return "ns";
    }
}

void PrintRow(const std::string& name, int64_t iterations, double time, const Benchmark& b, const std::string& error)
{
    std::printf("\"%s\",%lld,%g,%g,%s,,,,,%s%s%s\n", name.c_str(), (long long)iterations, time, time, UnitName(b.unit),
                error.empty() ? "" : "true,\"", error.c_str(), error.empty() ? "" : "\"");
    std::fflush(stdout);
}

void Run(const Benchmark& b, const std::vector<int64_t>& args, const Options& options)
{
    const std::string name = RowName(b, args);
    // Searched for anywhere in the full row name, so a filter can also pick out a single argument
    // set.
    if (!std::regex_search(name, std::regex(options.filter))) return;
    std::vector<double> times;
    for (int r = 0; r < options.repetitions; r++) {
        const State state = Measure(b, args, options.minTime);
        // No iterations are counted when the loop ended before its first pass, hence the guard
        // against dividing by zero.
        const double time = state.iterations() ? state.Seconds() / double(state.iterations()) * UnitScale(b.unit) : 0.0;
        PrintRow(name, state.iterations(), time, b, state.Error());
        if (!state.Error().empty()) return;
        times.push_back(time);
    }
    if (times.size() > 1) {
        std::sort(times.begin(), times.end());
        const size_t mid = times.size() / 2;
        // An even count takes the mean of the middle two: 3, 4, 6, 9 gives 5. The row's iterations
        // column then holds the number of repetitions.
        const double median = times.size() % 2 ? times[mid] : (times[mid - 1] + times[mid]) / 2.0;
        PrintRow(name + "_median", int64_t(times.size()), median, b, "");
    }
}

} // namespace

State::State(int64_t maxIterations, std::vector<int64_t> args) : maxIterations_(maxIterations), args_(std::move(args)) {}

State::Iterator State::begin()
{
    // The clock starts here, so set-up before the loop is not timed.
    startedAt_ = Now();
    return Iterator{this, maxIterations_};
}

// The range-for's end test also closes the timing: once the count is used up or an error is set,
// it adds the time since the last start and records the passes done. A loop left by break does not
// get here.
bool State::Iterator::operator!=(const Iterator&) const
{
    if (left > 0 && state->error_.empty()) return true;
    state->seconds_ += Now() - state->startedAt_;
    state->done_ = state->maxIterations_ - left;
    return false;
}

// Banks the time since the last start, and ResumeTiming starts afresh, so the two must alternate.
// Begun at 0, paused at 2, resumed at 5 and ended at 6, a loop counts 3.
void State::PauseTiming() { seconds_ += Now() - startedAt_; }
void State::ResumeTiming() { startedAt_ = Now(); }

// An empty error means none, so a null or empty message is replaced to still stop the loop.
void State::SkipWithError(const char* message) { error_ = message && *message ? message : "skipped"; }

Benchmark::Benchmark(const char* n, std::function<void(State&)> f) : name(n), fn(std::move(f)) {}

Benchmark* Benchmark::Unit(TimeUnit u)
{
    unit = u;
    return this;
}

Benchmark* Benchmark::Arg(int64_t a) { return Args({a}); }

Benchmark* Benchmark::Args(const std::vector<int64_t>& args)
{
    argSets.push_back(args);
    return this;
}

Benchmark* Benchmark::ArgNames(const std::vector<std::string>& names)
{
    argNames = names;
    return this;
}

Benchmark* Benchmark::ArgsProduct(const std::vector<std::vector<int64_t>>& lists)
{
    // Starts from one empty set, which each list extends by every one of its values: {1, 2} and
    // {3, 4} give {1,3}, {1,4}, {2,3}, {2,4}. An empty list leaves no sets.
    std::vector<std::vector<int64_t>> sets{{}};
    for (const auto& list : lists) {
        std::vector<std::vector<int64_t>> next;
        for (const auto& set : sets)
            for (int64_t v : list) {
                next.push_back(set);
                next.back().push_back(v);
            }
        sets.swap(next);
    }
    argSets.insert(argSets.end(), sets.begin(), sets.end());
    return this;
}

// A count other than zero makes Measure run once with it, whatever the minimum time.
Benchmark* Benchmark::Iterations(int64_t n)
{
    iterations = n;
    return this;
}

Benchmark* RegisterBenchmark(const char* name, std::function<void(State&)> fn)
{
    // The registry keeps the object until the program ends, so the returned pointer stays good for
    // chained settings.
    Registry().push_back(new Benchmark(name, std::move(fn)));
    return Registry().back();
}

// The limit is included when a step lands on it: 0 to 10 by 4 gives 0, 4, 8. The step must be
// positive for the loop to advance.
std::vector<int64_t> CreateDenseRange(int64_t start, int64_t limit, int step)
{
    std::vector<int64_t> values;
    for (int64_t v = start; v <= limit; v += step) values.push_back(v);
    return values;
}

} // namespace benchmark

int main(int argc, char** argv)
{
    benchmark::Options options;
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        // The lengths compared include the "=", so the value starts right after; unknown flags are
        // ignored.
        if (!std::strncmp(a, "--benchmark_filter=", 19)) options.filter = a + 19;
        else if (!std::strncmp(a, "--benchmark_repetitions=", 24)) options.repetitions = std::max(1, std::atoi(a + 24));
        else if (!std::strncmp(a, "--benchmark_min_time=", 21)) options.minTime = std::atof(a + 21);
    }
    std::printf("name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,label,error_occurred,error_message\n");
    for (const benchmark::Benchmark* b : benchmark::Registry()) {
        if (b->argSets.empty()) benchmark::Run(*b, {}, options);
        for (const auto& args : b->argSets) benchmark::Run(*b, args, options);
    }
    return 0;
}
