// How a batch of independent jobs is run on worker threads. The batch
// conversion hands its jobs to a runner; the program's worker pool can stand
// in for the plain threads below by implementing the same call.
#pragma once

#include <cstddef>
#include <functional>

class JobRunner {
public:
    virtual ~JobRunner() = default;
    // Calls job(0) ... job(count - 1), each once, on any threads, and returns
    // when every call has returned. Jobs are begun in order of their number.
    virtual void RunJobs(size_t count, const std::function<void(size_t)>& job) = 0;
};

// A runner of its own threads, started for each batch: `threads` of them
// (the processor count when 0), never more than there are jobs.
class ThreadJobRunner : public JobRunner {
public:
    explicit ThreadJobRunner(unsigned threads = 0);
    void RunJobs(size_t count, const std::function<void(size_t)>& job) override;

    // The processor count, at least 1.
    static unsigned ProcessorCount();

private:
    unsigned m_threads;
};
