// How a batch of independent jobs is run on worker threads. The batch
// conversion hands its jobs to a runner: the program's worker pool, or a
// stand-in that a test drives.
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

// The jobs as one group of the program's worker pool, which uses as many
// threads as workerpool::Threads() says.
class PoolJobRunner : public JobRunner {
public:
    void RunJobs(size_t count, const std::function<void(size_t)>& job) override;
};
