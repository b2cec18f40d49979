// The part of the Google Benchmark interface that the core benchmarks use,
// for the windows build, where that library is not built: the same bench/
// sources compile unchanged and run under Wine. Each benchmark runs until it
// has taken about half a second (or its fixed iteration count), as many
// times as --benchmark_repetitions says; the output is the CSV table of
// --benchmark_format=csv with a "_median" row after repeated runs.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace benchmark {

enum TimeUnit { kNanosecond, kMicrosecond, kMillisecond, kSecond };

class State {
public:
    State(int64_t maxIterations, std::vector<int64_t> args);

    // The timed loop: for (auto _ : state) { ... }
    struct __attribute__((unused)) Value {};
    struct Iterator {
        State* state;
        int64_t left;
        bool operator!=(const Iterator&) const;
        Iterator& operator++()
        {
            --left;
            return *this;
        }
        Value operator*() const { return Value(); }
    };
    Iterator begin();
    Iterator end() { return Iterator{this, 0}; }

    int64_t range(size_t i = 0) const { return args_.at(i); }
    int64_t iterations() const { return done_; }
    void PauseTiming();
    void ResumeTiming();
    void SetBytesProcessed(int64_t) {}
    void SetItemsProcessed(int64_t) {}
    void SkipWithError(const char* message);

    std::map<std::string, double> counters;

    // Seconds of timed work, and the skip text (empty when none).
    double Seconds() const { return seconds_; }
    const std::string& Error() const { return error_; }

private:
    int64_t maxIterations_;
    int64_t done_ = 0;
    std::vector<int64_t> args_;
    double seconds_ = 0.0;
    double startedAt_ = 0.0;
    std::string error_;
};

class Benchmark {
public:
    Benchmark(const char* name, std::function<void(State&)> fn);
    Benchmark* Unit(TimeUnit unit);
    Benchmark* Arg(int64_t a);
    Benchmark* Args(const std::vector<int64_t>& args);
    Benchmark* ArgName(const std::string& name) { return ArgNames({name}); }
    Benchmark* ArgNames(const std::vector<std::string>& names);
    Benchmark* ArgsProduct(const std::vector<std::vector<int64_t>>& lists);
    Benchmark* Iterations(int64_t n);
    Benchmark* Apply(void (*settings)(Benchmark*))
    {
        settings(this);
        return this;
    }
    // Times are always of the wall clock here.
    Benchmark* UseRealTime() { return this; }

    std::string name;
    std::function<void(State&)> fn;
    TimeUnit unit = kNanosecond;
    int64_t iterations = 0;   // 0: as many as fit the minimum time
    std::vector<std::string> argNames;
    std::vector<std::vector<int64_t>> argSets;
};

namespace internal {
using Benchmark = ::benchmark::Benchmark;
}

Benchmark* RegisterBenchmark(const char* name, std::function<void(State&)> fn);
std::vector<int64_t> CreateDenseRange(int64_t start, int64_t limit, int step);

// Keeps a value or all memory writes from being optimised away.
template <class T>
inline void DoNotOptimize(T const& value)
{
    asm volatile("" : : "r,m"(value) : "memory");
}
template <class T>
inline void DoNotOptimize(T& value)
{
    asm volatile("" : "+r,m"(value) : : "memory");
}
inline void ClobberMemory() { asm volatile("" : : : "memory"); }

} // namespace benchmark

#define BENCHMARK_NAME_JOIN2(a, b) a##b
#define BENCHMARK_NAME_JOIN(a, b) BENCHMARK_NAME_JOIN2(a, b)
#define BENCHMARK(fn)                                                                              \
    static ::benchmark::Benchmark* BENCHMARK_NAME_JOIN(benchmark_registered_, __LINE__) \
        [[maybe_unused]] = ::benchmark::RegisterBenchmark(#fn, fn)
