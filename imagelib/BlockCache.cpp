// The kept blocks are a short list, newest last; a request takes the smallest
// block that holds it without wasting more than a quarter of it, so a big
// block is not spent on a much smaller picture while its own size is likely
// to come again (undo states and working copies repeat the photo's size).
#include "BlockCache.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include <malloc.h>   // _msize, malloc_usable_size

namespace blockcache {

namespace {

// A 24-bit 24-megapixel photo is 72 MB: the default keeps four of them, so
// that an effect panel's source, working picture and render spare all come
// from kept blocks once the panel before it has closed.
const size_t kDefaultLimit = size_t(296) << 20;
const size_t kMaxBlocks = 8;

struct Kept {
    void* block;
    size_t size;   // usable bytes
};

void* HeapBlock(size_t bytes, bool zeroed) { return zeroed ? calloc(bytes, 1) : malloc(bytes); }

struct Cache {
    std::mutex lock;
    Allocator allocate = HeapBlock;
    std::vector<Kept> kept;   // oldest first
    size_t held = 0;
    size_t limit = kDefaultLimit;
};

Cache& TheCache()
{
    // Never destroyed: pictures in static objects may be freed after it
    // would have been.
    static Cache* cache = new Cache;
    return *cache;
}

size_t UsableSize(void* block)
{
#ifdef _WIN32
    return _msize(block);
#else
    return malloc_usable_size(block);
#endif
}

// Frees the oldest kept blocks until at most bytes and blocks remain.
// Called with the lock held; the blocks are freed after it is let go.
void TrimTo(Cache& c, size_t bytes, size_t blocks, std::vector<void*>& freed)
{
    size_t drop = 0;
    size_t held = c.held;
    while (drop < c.kept.size() && (held > bytes || c.kept.size() - drop > blocks)) {
        held -= c.kept[drop].size;
        freed.push_back(c.kept[drop].block);
        drop++;
    }
    c.kept.erase(c.kept.begin(), c.kept.begin() + long(drop));
    c.held = held;
}

void FreeAll(const std::vector<void*>& blocks)
{
    for (void* b : blocks) free(b);
}

void* TakeKept(size_t bytes)
{
    if (bytes < kMinBlock) return NULL;
    Cache& c = TheCache();
    std::lock_guard<std::mutex> guard(c.lock);
    size_t best = c.kept.size();
    for (size_t i = 0; i < c.kept.size(); i++) {
        const size_t size = c.kept[i].size;
        if (size < bytes || size - bytes > size / 4) continue;
        if (best == c.kept.size() || size < c.kept[best].size) best = i;
    }
    if (best == c.kept.size()) return NULL;
    void* block = c.kept[best].block;
    c.held -= c.kept[best].size;
    c.kept.erase(c.kept.begin() + long(best));
    return block;
}

// A new block from the allocator; when it refuses, the kept blocks go back to
// the system and it is asked once more.
void* NewBlock(size_t bytes, bool zeroed)
{
    Allocator allocate;
    {
        Cache& c = TheCache();
        std::lock_guard<std::mutex> guard(c.lock);
        allocate = c.allocate;
    }
    void* block = allocate(bytes, zeroed);
    if (!block && HeldBlocks()) {
        Release();
        block = allocate(bytes, zeroed);
    }
    return block;
}

} // namespace

void* Take(size_t bytes)
{
    if (bytes == 0) bytes = 1;
    if (void* block = TakeKept(bytes)) return block;
    return NewBlock(bytes, false);
}

void* TakeZeroed(size_t bytes)
{
    if (bytes == 0) bytes = 1;
    if (void* block = TakeKept(bytes)) {
        memset(block, 0, bytes);
        return block;
    }
    // Fresh pages from the system are zero already: calloc does not write them.
    return NewBlock(bytes, true);
}

void Give(void* block)
{
    if (!block) return;
    const size_t size = UsableSize(block);
    Cache& c = TheCache();
    std::vector<void*> freed;
    {
        std::lock_guard<std::mutex> guard(c.lock);
        if (size < kMinBlock || size > c.limit) {
            freed.push_back(block);
        } else {
            TrimTo(c, c.limit - size, kMaxBlocks - 1, freed);
            c.kept.push_back(Kept{block, size});
            c.held += size;
        }
    }
    FreeAll(freed);
}

void Release()
{
    Cache& c = TheCache();
    std::vector<void*> freed;
    {
        std::lock_guard<std::mutex> guard(c.lock);
        TrimTo(c, 0, 0, freed);
    }
    FreeAll(freed);
}

void SetLimit(size_t bytes)
{
    Cache& c = TheCache();
    std::vector<void*> freed;
    {
        std::lock_guard<std::mutex> guard(c.lock);
        c.limit = bytes;
        TrimTo(c, bytes, kMaxBlocks, freed);
    }
    FreeAll(freed);
}

size_t Limit()
{
    Cache& c = TheCache();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.limit;
}

size_t HeldBytes()
{
    Cache& c = TheCache();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.held;
}

size_t HeldBlocks()
{
    Cache& c = TheCache();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.kept.size();
}

void SetAllocator(Allocator allocator)
{
    Cache& c = TheCache();
    std::lock_guard<std::mutex> guard(c.lock);
    c.allocate = allocator ? allocator : HeapBlock;
}

} // namespace blockcache
