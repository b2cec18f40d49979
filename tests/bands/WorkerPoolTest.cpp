// The worker pool: every row of a banded loop done once whatever the thread
// count, progress from the calling thread, stopping, errors, and groups of
// jobs, also nested in one another.
#include "WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using workerpool::ForEachBand;
using workerpool::JobGroup;
using workerpool::ScopedThreads;

namespace {

struct BandCase {
    int threads;
    LONG first, end, minRows;
};

const BandCase kBandCases[] = {
    {1, 0, 100, 8}, {4, 0, 100, 8}, {8, 3, 4, 8}, {16, 0, 5, 1}, {3, -7, 40, 1}, {8, 0, 1000, 1}, {2, 10, 10, 8},
};

TEST(WorkerPool, EveryRowOnceAndProgressOnTheCallingThread)
{
    for (const BandCase& c : kBandCases) {
        SCOPED_TRACE(testing::Message() << c.threads << " threads, rows " << c.first << " ... " << c.end);
        ScopedThreads threads(c.threads);
        std::vector<std::atomic<int>> visits(size_t(c.end - c.first));
        std::vector<LONG> reports;
        const std::thread::id caller = std::this_thread::get_id();
        const bool all = ForEachBand(
            c.first, c.end,
            [&](LONG first, LONG end) {
                EXPECT_LT(first, end);
                for (LONG y = first; y < end; y++) visits[size_t(y - c.first)]++;
                return true;
            },
            [&](LONG rows) {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                reports.push_back(rows);
            },
            c.minRows);
        EXPECT_TRUE(all);
        for (const auto& v : visits) EXPECT_EQ(v.load(), 1);
        for (size_t i = 1; i < reports.size(); i++) EXPECT_LT(reports[i - 1], reports[i]);
        if (c.end > c.first) {
            ASSERT_FALSE(reports.empty());
            EXPECT_EQ(reports.back(), c.end - c.first);
        } else {
            EXPECT_TRUE(reports.empty());
        }
    }
}

TEST(WorkerPool, OneThreadRunsTheBandsInOrderOnTheCaller)
{
    ScopedThreads threads(1);
    const std::thread::id caller = std::this_thread::get_id();
    LONG next = 0;
    ForEachBand(0, 300, [&](LONG first, LONG end) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_EQ(first, next);
        next = end;
        return true;
    });
    EXPECT_EQ(next, 300);
}

// With one thread no band starts after the stop; with several, the bands
// already taken may finish, but the loop still says it was stopped.
TEST(WorkerPool, ABandThatStopsEndsTheLoop)
{
    for (const int n : {1, 4}) {
        ScopedThreads threads(n);
        std::atomic<LONG> done{0};
        const bool all = ForEachBand(
            0, 4000,
            [&](LONG first, LONG end) {
                if (first == 0) return false;
                done += end - first;
                return true;
            },
            nullptr, 1);
        EXPECT_FALSE(all) << n;
        if (n == 1) {
            EXPECT_EQ(done.load(), 0);
        }
    }
}

TEST(WorkerPool, ABandsExceptionReachesTheCaller)
{
    for (const int n : {1, 4}) {
        ScopedThreads threads(n);
        EXPECT_THROW(ForEachBand(0, 64, [](LONG first, LONG) -> bool {
            if (first >= 32) throw std::runtime_error("band");
            return true;
        }, nullptr, 1), std::runtime_error) << n;
    }
}

// A loop under a raised stop flag throws Stopped before its next band, on
// whatever thread the band would run, also in loops started by its bands;
// a loop outside the flag's scope is not touched by it.
TEST(WorkerPool, ARaisedStopFlagStopsTheLoopsOfItsScopeBeforeTheirNextBand)
{
    for (const int n : {1, 4}) {
        SCOPED_TRACE(testing::Message() << n << " threads");
        ScopedThreads threads(n);
        std::atomic<bool> stop{false};
        std::atomic<int> bands{0}, inner{0};
        {
            workerpool::ScopedStopFlag scope(stop);
            // Raised by the first band: with one thread no other band runs;
            // with several, only those already taken finish.
            EXPECT_THROW(ForEachBand(0, 64, [&](LONG, LONG) {
                bands++;
                stop = true;
                return true;
            }, nullptr, 1), workerpool::Stopped);
            EXPECT_LE(bands.load(), n);
            // A band's own loop sees the flag of the loop that runs it.
            stop = false;
            EXPECT_THROW(ForEachBand(0, 4, [&](LONG, LONG) {
                stop = true;
                return ForEachBand(0, 16, [&](LONG, LONG) {
                    inner++;
                    return true;
                }, nullptr, 1);
            }, nullptr, 1), workerpool::Stopped);
            EXPECT_EQ(inner.load(), 0);
        }
        // Out of the scope the flag, still raised, stops nothing.
        std::atomic<LONG> rows{0};
        EXPECT_TRUE(ForEachBand(0, 64, [&](LONG first, LONG end) {
            rows += end - first;
            return true;
        }, nullptr, 1));
        EXPECT_EQ(rows.load(), 64);
    }
}

// A loop that may be told to stop cuts its rows into finer bands, so that a
// raised flag ends it soon: at least 64 bands where rows allow, against 16
// (four a thread beyond four threads) for one that cannot be stopped.
TEST(WorkerPool, ALoopThatMayBeStoppedWorksInFinerBands)
{
    for (const int n : {1, 4, 8}) {
        SCOPED_TRACE(testing::Message() << n << " threads");
        ScopedThreads threads(n);
        const auto countBands = [] {
            std::atomic<int> bands{0};
            EXPECT_TRUE(ForEachBand(0, 4096, [&](LONG, LONG) {
                bands++;
                return true;
            }, nullptr, 1));
            return bands.load();
        };
        EXPECT_EQ(std::max(16, 4 * n), countBands());
        std::atomic<bool> stop{false};
        workerpool::ScopedStopFlag scope(stop);
        EXPECT_EQ(std::max(64, 16 * n), countBands());
    }
}

TEST(WorkerPool, ForcedThreadCountsAndTheirScope)
{
    workerpool::SetThreads(0);
    const int machine = workerpool::Threads();
    EXPECT_GE(machine, 1);
    {
        ScopedThreads threads(3);
        EXPECT_EQ(workerpool::Threads(), 3);
        {
            ScopedThreads inner(1);
            EXPECT_EQ(workerpool::Threads(), 1);
        }
        EXPECT_EQ(workerpool::Threads(), 3);
    }
    EXPECT_EQ(workerpool::Threads(), machine);
    workerpool::SetThreads(-5);
    EXPECT_EQ(workerpool::Threads(), machine);
}

// Jobs that each run a banded loop, on more jobs than threads: the waits
// inside the jobs must not hold up one another.
TEST(WorkerPool, GroupsRunEveryJobAlsoWithLoopsInside)
{
    for (const int n : {1, 2, 8}) {
        ScopedThreads threads(n);
        std::vector<LONG> sums(24, 0);
        JobGroup group;
        for (size_t j = 0; j < sums.size(); j++) {
            group.Run([&, j] {
                std::atomic<LONG> sum{0};
                ForEachBand(0, LONG(100 + j), [&](LONG first, LONG end) {
                    for (LONG y = first; y < end; y++) sum += y;
                    return true;
                }, nullptr, 1);
                sums[j] = sum;
            });
        }
        group.Wait();
        for (size_t j = 0; j < sums.size(); j++) {
            const LONG rows = LONG(100 + j);
            EXPECT_EQ(sums[j], rows * (rows - 1) / 2) << n << " threads, job " << j;
        }
    }
}

TEST(WorkerPool, AGroupsWaitThrowsTheFirstFailureAfterTheOthersFinish)
{
    for (const int n : {1, 4}) {
        ScopedThreads threads(n);
        std::atomic<int> finished{0};
        JobGroup group;
        for (int j = 0; j < 10; j++) {
            group.Run([&, j] {
                if (j == 3) throw std::runtime_error("job");
                finished++;
            });
        }
        EXPECT_THROW(group.Wait(), std::runtime_error) << n;
        EXPECT_EQ(finished.load(), 9) << n;
        EXPECT_NO_THROW(group.Wait()) << n;
    }
}

}  // namespace
