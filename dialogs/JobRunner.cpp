/*
 * Queues each job number in one group; waiting keeps the referenced job valid.
 */
#include "JobRunner.h"

#include "imagelib/WorkerPool.h"

void PoolJobRunner::RunJobs(size_t count, const std::function<void(size_t)>& job)
{
    workerpool::JobGroup group;
    for (size_t i = 0; i < count; ++i) group.Run([&job, i] { job(i); });
    group.Wait();
}
