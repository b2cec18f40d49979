// Reuse of the large C-heap blocks that pictures and their planes live in.
// The first write into fresh pages from the system costs many times a write
// into pages used before, and the program makes a full-size picture on every
// command, effect and undo step; freed picture blocks are therefore kept in a
// small, bounded cache and handed to the next picture that fits them.
//
// Blocks come from malloc and stay ordinary C-heap blocks: whoever holds one
// may also free() it. A block taken from the cache holds whatever its last
// user wrote; callers that need zeroes take a zeroed block.
#pragma once

#include <cstddef>

namespace blockcache {

// A block of at least bytes (1 when bytes is 0): a kept block that fits, else
// a new one from the heap. When the heap refuses, the kept blocks are given
// back to the system and the heap asked again. Null when that fails too.
void* Take(size_t bytes);
// As Take, with the first bytes set to zero.
void* TakeZeroed(size_t bytes);

// Hands a block back: kept when it is large and the cache stays within its
// bound (the oldest kept blocks make room), freed otherwise. Null is ignored.
void Give(void* block);

// Frees every kept block: for an idle program or one short of memory.
void Release();

// The most bytes the cache keeps; 0 turns keeping off. Lowering the limit
// frees the blocks beyond it.
void SetLimit(size_t bytes);
size_t Limit();

// Bytes and blocks kept now.
size_t HeldBytes();
size_t HeldBlocks();

// Where new blocks come from: malloc, or calloc when zeroed; tests put in an
// allocator that fails. Null restores the heap.
using Allocator = void* (*)(size_t bytes, bool zeroed);
void SetAllocator(Allocator allocator);

// Blocks smaller than this go straight back to the heap, which reuses small
// blocks well by itself.
const size_t kMinBlock = size_t(1) << 20;

} // namespace blockcache
