// A limit on the memory that pictures decoded at the same time may take.
// A worker reserves its picture's share before decoding and waits while the
// others hold too much; a picture larger than the whole budget still runs,
// alone, so that no picture waits for ever.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

class DecodeBudget {
public:
    explicit DecodeBudget(size_t limit) : m_limit(limit) {}

    void Reserve(size_t bytes);
    void Release(size_t bytes);
    size_t InUse() const;

    // Holds a share for its scope.
    class Share {
    public:
        Share(DecodeBudget& budget, size_t bytes) : m_budget(budget), m_bytes(bytes) { m_budget.Reserve(m_bytes); }
        ~Share() { m_budget.Release(m_bytes); }
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

    private:
        DecodeBudget& m_budget;
        size_t m_bytes;
    };

private:
    const size_t m_limit;
    size_t m_used = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_freed;
};
