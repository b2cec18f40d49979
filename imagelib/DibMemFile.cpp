// CDibMemFile: a CDibFile over a memory buffer that grows in 4096-byte steps.
//
// Positions and sizes are signed 32-bit values; every sum and product is
// checked in 64 bits before it is used, so no request can wrap around.
#include "DibMemFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const int64_t kMaxStreamSize = 0x7FFFFFFF;
const int64_t kGrowStep = 4096;

} // namespace

CDibMemFile::CDibMemFile(BYTE* buffer, DWORD size)
    : m_pBuffer(buffer),
      // No block, no data; a block larger than a stream can address is seen
      // as its first 2 GiB - 1 bytes.
      m_Size(buffer ? LONG(size > kMaxStreamSize ? kMaxStreamSize : size) : 0),
      m_bFreeOnClose(buffer == NULL),
      m_Position(0),
      m_Edge(m_Size)
{
}

CDibMemFile::~CDibMemFile()
{
    if (m_pBuffer && m_bFreeOnClose) free(m_pBuffer);
}

bool CDibMemFile::Open()
{
    if (m_pBuffer) return false;
    m_Size = 0;
    m_Edge = 0;
    m_Position = 0;
    // A real, empty block: one byte so that the allocation cannot legally
    // answer null for a zero size. The capacity stays 0.
    m_pBuffer = static_cast<BYTE*>(malloc(1));
    m_bFreeOnClose = true;
    return m_pBuffer != NULL;
}

BYTE* CDibMemFile::GetBuffer(bool detach)
{
    if (detach) m_bFreeOnClose = false;
    return m_pBuffer;
}

bool CDibMemFile::Close()
{
    if (m_pBuffer && m_bFreeOnClose) {
        free(m_pBuffer);
        m_pBuffer = NULL;
        m_Size = 0;
    }
    return true;
}

void CDibMemFile::Free()
{
    Close();
}

void CDibMemFile::Alloc(DWORD bytes)
{
    if (int64_t(bytes) <= m_Edge) return;
    // A block the stream does not own belongs to the caller, who may not
    // have it from the C heap: it is never reallocated.
    if (m_pBuffer && !m_bFreeOnClose) return;

    int64_t capacity = m_Edge + ((int64_t(bytes) - m_Edge + kGrowStep - 1) / kGrowStep) * kGrowStep;
    if (capacity > kMaxStreamSize) capacity = kMaxStreamSize;
    if (capacity < int64_t(bytes)) return;

    BYTE* block = static_cast<BYTE*>(realloc(m_pBuffer, size_t(capacity)));
    if (!block) return; // the old block and capacity stay
    // The new part is cleared: a write after a seek past the end leaves a
    // gap that is read back as zeros rather than as old heap contents.
    memset(block + m_Edge, 0, size_t(capacity - m_Edge));
    m_pBuffer = block;
    m_bFreeOnClose = true;
    m_Edge = LONG(capacity);
}

size_t CDibMemFile::Read(void* buffer, size_t size, size_t count)
{
    if (!m_pBuffer || !buffer || size == 0 || count == 0) return 0;
    if (m_Position > m_Size) return 0;

    // A request past SIZE_MAX asks for more than any stream holds: it is
    // served with what there is, like any other large request.
    const size_t available = size_t(m_Size - m_Position);
    const size_t wanted = count > SIZE_MAX / size ? SIZE_MAX : size * count;
    const size_t n = wanted < available ? wanted : available;
    if (n) memcpy(buffer, m_pBuffer + m_Position, n);
    m_Position += LONG(n);
    return n / size;
}

size_t CDibMemFile::Write(const void* buffer, size_t size, size_t count)
{
    if (!m_pBuffer || !buffer || size == 0 || count == 0) return 0;
    if (count > SIZE_MAX / size) return 0;
    const size_t bytes = size * count;
    if (bytes > size_t(kMaxStreamSize) || int64_t(bytes) > kMaxStreamSize - m_Position) return 0;

    const int64_t end = m_Position + int64_t(bytes);
    if (end > m_Edge) {
        Alloc(DWORD(end));
        if (end > m_Edge) return 0;
    }
    memcpy(m_pBuffer + m_Position, buffer, bytes);
    m_Position = LONG(end);
    if (m_Position > m_Size) m_Size = m_Position;
    return count;
}

bool CDibMemFile::Seek(LONG offset, int origin)
{
    if (!m_pBuffer) return false;
    int64_t target;
    switch (origin) {
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = int64_t(m_Position) + offset; break;
    case SEEK_END: target = int64_t(m_Size) + offset; break;
    default: return false;
    }
    if (target < 0 || target > kMaxStreamSize) return false;
    m_Position = LONG(target);
    return true;
}

LONG CDibMemFile::Tell()
{
    return m_pBuffer ? m_Position : -1;
}

LONG CDibMemFile::Size()
{
    return m_pBuffer ? m_Size : -1;
}

bool CDibMemFile::Flush()
{
    return m_pBuffer != NULL;
}

bool CDibMemFile::Eof()
{
    return !m_pBuffer || m_Position >= m_Size;
}

LONG CDibMemFile::Error()
{
    if (!m_pBuffer) return -1;
    return m_Position > m_Size ? 1 : 0;
}

bool CDibMemFile::PutC(unsigned char c)
{
    if (!m_pBuffer || m_Position >= kMaxStreamSize) return false;
    if (m_Position >= m_Edge) {
        Alloc(DWORD(m_Position) + 1);
        if (m_Position >= m_Edge) return false;
    }
    m_pBuffer[m_Position++] = c;
    if (m_Position > m_Size) m_Size = m_Position;
    return true;
}

LONG CDibMemFile::GetC()
{
    if (Eof()) return -1;
    return m_pBuffer[m_Position++];
}
