#include "JobRunner.h"

#include <atomic>
#include <thread>
#include <vector>

ThreadJobRunner::ThreadJobRunner(unsigned threads) : m_threads(threads ? threads : ProcessorCount()) {}

unsigned ThreadJobRunner::ProcessorCount()
{
    const unsigned count = std::thread::hardware_concurrency();
    return count ? count : 1;
}

void ThreadJobRunner::RunJobs(size_t count, const std::function<void(size_t)>& job)
{
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) job(i);
    };
    const size_t helpers = (count < m_threads ? count : m_threads);
    std::vector<std::thread> threads;
    // The calling thread works too, so one thread means no thread started.
    for (size_t t = 1; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
}
