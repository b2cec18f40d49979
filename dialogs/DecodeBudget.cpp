/*
 * Counts reserved bytes under a mutex; Reserve blocks until its share fits or nothing is held.
 */
#include "DecodeBudget.h"

void DecodeBudget::Reserve(size_t bytes)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Testing bytes against m_limit first keeps the subtraction from wrapping.
    m_freed.wait(lock, [&] { return m_used == 0 || (bytes <= m_limit && m_used <= m_limit - bytes); });
    m_used += bytes;
}

void DecodeBudget::Release(size_t bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_used -= bytes;
    }
    m_freed.notify_all();
}

size_t DecodeBudget::InUse() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_used;
}
