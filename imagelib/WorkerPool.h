// The program's one pool of worker threads: row loops split into bands run
// on it, and so do independent jobs such as decoding several files at once.
// The threads start when first needed and serve until the program ends.
//
// A banded loop and a waiting group never deadlock, also when called from a
// pool thread: the calling thread works on its own loop's bands, and a
// waiting group runs queued jobs while it waits.
#pragma once

#include "WinTypes.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

namespace workerpool {

// Environment variable that forces the thread count, e.g. TULVANE_THREADS=1.
const char* const kThreadsVariable = "TULVANE_THREADS";

// The threads a loop or a group may use, the calling thread included: the
// count given to SetThreads, else the environment variable's, else the
// machine's cores; at least 1.
int Threads();

// Forces the thread count for tests and benchmarks; 0 returns to the
// environment variable or the machine.
void SetThreads(int count);

// Forces the thread count for the life of a scope.
class ScopedThreads {
public:
    explicit ScopedThreads(int count);
    ~ScopedThreads();
    ScopedThreads(const ScopedThreads&) = delete;
    ScopedThreads& operator=(const ScopedThreads&) = delete;

private:
    int m_previous;
};

// Rows a band holds at least, so that a band's work outweighs its hand-over.
const LONG kDefaultBandRows = 8;

// Thrown out of a banded loop whose work is no longer wanted: the loop was
// started under a stop flag (ScopedStopFlag) that has been raised.
struct Stopped {};

// For the life of the scope, the banded loops the calling thread starts, and
// the loops their bands start, look at the flag before each band and throw
// Stopped once another thread has set it: a render that a newer one
// overtook ends within a band instead of running out.
class ScopedStopFlag {
public:
    explicit ScopedStopFlag(const std::atomic<bool>& flag);
    ~ScopedStopFlag();
    ScopedStopFlag(const ScopedStopFlag&) = delete;
    ScopedStopFlag& operator=(const ScopedStopFlag&) = delete;

private:
    const std::atomic<bool>* m_previous;
};

// Called with a band's rows first <= y < end; false stops the loop (the
// bands already started finish, no further band starts).
using BandFn = std::function<bool(LONG first, LONG end)>;
// Called on the calling thread with the number of rows finished so far,
// growing, after each finished band; it must not throw.
using RowsDoneFn = std::function<void(LONG rows)>;

// Runs band() over the rows first <= y < end in bands of at least minRows
// rows, on the pool threads and the calling thread; returns when every band
// has finished, false when a band stopped the loop. A band that throws
// stops the loop and its exception is thrown here. With one thread the bands
// run in order on the calling thread. Each row must be computed from what
// no other band writes, so that the output never depends on the banding.
bool ForEachBand(LONG first, LONG end, const BandFn& band, const RowsDoneFn& rowsDone = nullptr,
                 LONG minRows = kDefaultBandRows);

// Independent jobs on the pool (one file's decoding each, say). Run() hands
// a job over, or runs it at once with one thread; Wait() returns when every
// job has finished and throws the first exception a job threw. The
// destructor waits too.
class JobGroup {
public:
    JobGroup() = default;
    ~JobGroup();
    JobGroup(const JobGroup&) = delete;
    JobGroup& operator=(const JobGroup&) = delete;

    void Run(std::function<void()> job);
    void Wait();

private:
    void Finished(std::exception_ptr error);

    std::mutex m_lock;
    std::condition_variable m_done;
    int m_pending = 0;
    std::exception_ptr m_error;
};

} // namespace workerpool
