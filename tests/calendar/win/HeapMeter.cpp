/*
 * Replaces the program's global operator new and delete so that two atomics follow the bytes held
 * and their highest point. Delete steps back over the header to find the size that new stored. A
 * meter resets the shared peak when it is built, so starting a second one spoils the first one's
 * reading.
 */
#include "HeapMeter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Each block carries its size in front, kept aligned for any object.
constexpr size_t kHeader = alignof(std::max_align_t);
std::atomic<size_t> g_held{0};
std::atomic<size_t> g_peak{0};

}  // namespace

void* operator new(size_t size)
{
    char* block = static_cast<char*>(std::malloc(size + kHeader));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<size_t*>(block) = size;
    const size_t held = g_held += size;
    size_t peak = g_peak;
    // A failed exchange reloads `peak`, so the loop ends once this thread or another has recorded
    // a value at least as high.
    while (held > peak && !g_peak.compare_exchange_weak(peak, held)) {
    }
    return block + kHeader;
}

void operator delete(void* p) noexcept
{
    if (!p)
        return;
    char* block = static_cast<char*>(p) - kHeader;
    g_held -= *reinterpret_cast<size_t*>(block);
    std::free(block);
}

void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace calendartest {

CHeapMeter::CHeapMeter() : m_base(g_held) { g_peak = m_base; }

size_t CHeapMeter::PeakBytes() const { return g_peak - m_base; }

}  // namespace calendartest
