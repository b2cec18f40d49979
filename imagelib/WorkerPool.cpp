#include "WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace workerpool {

namespace {

std::atomic<int> g_forced{0};

// The stop flag of the work this thread does, if any.
thread_local const std::atomic<bool>* t_stopFlag = nullptr;

int MachineThreads()
{
    static const int count = [] {
        if (const char* text = std::getenv(kThreadsVariable)) {
            const int n = std::atoi(text);
            if (n > 0) return n;
        }
        return int(std::thread::hardware_concurrency());
    }();
    return count;
}

// The threads and the queue of jobs they take from. A job that no thread
// could be started for is run by whoever waits for it.
class Pool {
public:
    ~Pool()
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads) t.join();
    }

    // Queues a job, first starting threads until `workers` of them serve.
    void Post(std::function<void()> job, int workers)
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            while (int(m_threads.size()) < workers) {
                try {
                    m_threads.emplace_back([this] { Serve(); });
                } catch (const std::system_error&) {
                    break;
                }
            }
            m_queue.push_back(std::move(job));
        }
        m_wake.notify_one();
    }

    // Runs one queued job on the calling thread; false when none waits.
    bool RunOne()
    {
        std::function<void()> job;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            if (m_queue.empty()) return false;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // The job may be anyone's: the waiting thread's stop flag is not its.
        const std::atomic<bool>* own = t_stopFlag;
        t_stopFlag = nullptr;
        job();
        t_stopFlag = own;
        return true;
    }

private:
    void Serve()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> hold(m_lock);
                m_wake.wait(hold, [this] { return m_stopping || !m_queue.empty(); });
                if (m_queue.empty()) return;
                job = std::move(m_queue.front());
                m_queue.pop_front();
            }
            job();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

// What the threads of one banded loop share. Bands are taken in order by
// number; every band taken is counted as finished, also one skipped after
// the loop was stopped, so that the caller knows when all are done.
struct BandLoop {
    BandLoop(LONG first, LONG end, LONG bands, const BandFn& band, const std::atomic<bool>* stopFlag)
        : first(first), rows(end - first), bands(bands), band(band), stopFlag(stopFlag)
    {
    }

    LONG Start(LONG b) const { return first + LONG(int64_t(rows) * b / bands); }

    // Takes and runs the next band; false when none is left.
    bool WorkOne()
    {
        const LONG b = next++;
        if (b >= bands) return false;
        bool go = !stopped.load();
        std::exception_ptr failure;
        if (go) {
            // Loops this band starts stop with this one, on whichever thread.
            const std::atomic<bool>* outer = t_stopFlag;
            t_stopFlag = stopFlag;
            try {
                if (stopFlag && stopFlag->load()) throw Stopped();
                go = band(Start(b), Start(b + 1));
            } catch (...) {
                failure = std::current_exception();
                go = false;
            }
            t_stopFlag = outer;
        }
        std::lock_guard<std::mutex> hold(lock);
        if (!go) stopped = true;
        if (failure && !error) error = failure;
        finished++;
        rowsDone += Start(b + 1) - Start(b);
        changed.notify_all();
        return true;
    }

    const LONG first, rows, bands;
    const BandFn& band;
    const std::atomic<bool>* const stopFlag;
    std::atomic<LONG> next{0};
    std::atomic<bool> stopped{false};
    std::mutex lock;
    std::condition_variable changed;
    LONG finished = 0;
    LONG rowsDone = 0;
    std::exception_ptr error;
};

} // namespace

int Threads()
{
    const int forced = g_forced.load();
    return std::max(1, forced > 0 ? forced : MachineThreads());
}

void SetThreads(int count) { g_forced = std::max(0, count); }

ScopedThreads::ScopedThreads(int count) : m_previous(g_forced.load()) { SetThreads(count); }

ScopedThreads::~ScopedThreads() { SetThreads(m_previous); }

ScopedStopFlag::ScopedStopFlag(const std::atomic<bool>& flag) : m_previous(t_stopFlag) { t_stopFlag = &flag; }

ScopedStopFlag::~ScopedStopFlag() { t_stopFlag = m_previous; }

bool ForEachBand(LONG first, LONG end, const BandFn& band, const RowsDoneFn& rowsDone, LONG minRows)
{
    if (end <= first) return true;
    const int threads = Threads();
    const LONG rows = end - first;
    // A few bands a thread even out uneven rows; one thread still works in
    // bands so that progress and stopping come as often as they would. A
    // loop that may be told to stop works in finer bands: it stops when its
    // running bands end, and a newer value waits that long.
    const LONG most = LONG(t_stopFlag ? std::max(64, threads * 16) : std::max(16, threads * 4));
    const LONG bands = std::clamp<LONG>(rows / std::max<LONG>(minRows, 1), 1, most);
    // The loop is shared with helpers that may start after it has ended.
    auto loop = std::make_shared<BandLoop>(first, end, bands, band, t_stopFlag);
    const int helpers = int(std::min<LONG>(threads, bands)) - 1;
    for (int i = 0; i < helpers; i++)
        ThePool().Post([loop] {
            while (loop->WorkOne()) {
            }
        }, threads - 1);

    // The calling thread takes bands one at a time and reports between
    // them, then reports the others' bands as they finish.
    LONG reported = 0;
    const auto report = [&](LONG count) {
        if (count <= reported) return;
        reported = count;
        if (rowsDone) rowsDone(count);
    };
    while (loop->WorkOne()) {
        std::unique_lock<std::mutex> hold(loop->lock);
        const LONG count = loop->rowsDone;
        hold.unlock();
        report(count);
    }
    std::unique_lock<std::mutex> hold(loop->lock);
    for (;;) {
        const LONG count = loop->rowsDone;
        const bool done = loop->finished == bands;
        if (count > reported) {
            hold.unlock();
            report(count);
            hold.lock();
        } else if (done) {
            break;
        } else {
            loop->changed.wait(hold);
        }
    }
    if (loop->error) std::rethrow_exception(loop->error);
    return !loop->stopped;
}

JobGroup::~JobGroup()
{
    try {
        Wait();
    } catch (...) {
    }
}

void JobGroup::Run(std::function<void()> job)
{
    const int threads = Threads();
    if (threads <= 1) {
        std::exception_ptr error;
        try {
            job();
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard<std::mutex> hold(m_lock);
        if (error && !m_error) m_error = error;
        return;
    }
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_pending++;
    }
    ThePool().Post(
        [this, job = std::move(job)] {
            try {
                job();
                Finished(nullptr);
            } catch (...) {
                Finished(std::current_exception());
            }
        },
        threads - 1);
}

void JobGroup::Finished(std::exception_ptr error)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (error && !m_error) m_error = error;
    m_pending--;
    m_done.notify_all();
}

void JobGroup::Wait()
{
    std::unique_lock<std::mutex> hold(m_lock);
    while (m_pending > 0) {
        hold.unlock();
        const bool ran = ThePool().RunOne();
        hold.lock();
        if (!ran && m_pending > 0) m_done.wait(hold);
    }
    if (m_error) {
        std::exception_ptr error = m_error;
        m_error = nullptr;
        std::rethrow_exception(error);
    }
}

} // namespace workerpool
