/*
 * Packs a drag's mark, process id and serial into a fixed block byte by byte, so neither alignment
 * nor the machine's byte order matters, and reads it back only when mark and process both match.
 * Titles are copied separately into a bounded field.
 */
#include "LayerDragData.h"

#include <algorithm>

namespace {

const uint32_t kMark = 0x4C474454;  // "TDGL"

void PutLE(unsigned char* p, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) p[i] = (unsigned char)(v >> (8 * i));
}

uint64_t GetLE(const unsigned char* p, int bytes)
{
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

void WriteLayerDragData(uint32_t processId, uint64_t serial, unsigned char out[kLayerDragDataSize])
{
    PutLE(out, kMark, 4);
    PutLE(out + 4, processId, 4);
    PutLE(out + 8, serial, 8);
}

bool ReadLayerDragData(const void* data, size_t size, uint32_t processId, uint64_t* serial)
{
    // The allocator may round a block up; a shorter one is never ours.
    if (!data || size < kLayerDragDataSize) return false;
    const auto* p = static_cast<const unsigned char*>(data);
    if (GetLE(p, 4) != kMark || GetLE(p + 4, 4) != processId) return false;
    *serial = GetLE(p + 8, 8);
    return true;
}

void CopyTitleField(const CString& title, wchar_t* field, int capacity)
{
    if (!field || capacity <= 0) return;
    int n = std::min(title.GetLength(), capacity - 1);
    // With capacity 4 and a longer title whose third character is a high surrogate, n falls from 3
    // to 2.
    if (n > 0 && n < title.GetLength() && IsHighSurrogate(title[n - 1])) --n;
    for (int i = 0; i < n; ++i) field[i] = title[i];
    field[n] = 0;
}
