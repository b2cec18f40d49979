// Fuzz target for the byte streams.
//
// The input is a little program: each step picks a stream and an operation
// (read, write, seek, tell, size, eof, error, getc, putc, flush, close/open,
// getbuffer, copy) with arguments taken from the following bytes. Three
// streams run side by side, each beside a plain model of what it must do:
//   A  a CDibMemFile that owns its growing block,
//   B  a CDibMemFile over a caller's block of exactly the input's size, so
//      that any access outside it is caught by AddressSanitizer,
//   C  a CDibIOFile over a tmpfile().
// Every result, the position, the size and the bytes read are compared with
// the model; a difference aborts.
#include "DibIOFile.h"
#include "DibMemFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const int64_t kMaxPos = 0x7FFFFFFF;
// Memory streams grow only up to here; requests that would need more are
// either refused by the stream's own limits or not issued.
const int64_t kGrowLimit = 1 << 20;
const size_t kMaxIoRequest = 1 << 16;
const int kMaxSteps = 4096;

void Check(bool ok, const char* what)
{
    if (!ok) {
        fprintf(stderr, "stream_fuzzer: invariant broken: %s\n", what);
        abort();
    }
}

// Reads the program; past the end every value is 0.
class Program {
public:
    Program(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Done() const { return m_at >= m_size; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint16_t Word()
    {
        const uint16_t lo = Byte();
        return uint16_t(lo | (Byte() << 8));
    }

    // An item size or count: mostly small, sometimes a limit value.
    size_t Amount()
    {
        static const size_t kEdges[] = {0, 1, 2, 3, 4, 7, 8, 16, 4096, 4097, 0x10000, 0x80000000u,
                                        SIZE_MAX, SIZE_MAX / 2, SIZE_MAX / 2 + 1, SIZE_MAX / 4096};
        const uint8_t kind = Byte();
        if (kind < 160) return kind % 20;
        if (kind < 224) return Word() % 5000;
        return kEdges[Byte() % (sizeof kEdges / sizeof kEdges[0])];
    }

    LONG Offset()
    {
        static const LONG kEdges[] = {0, 1, -1, 0x7FFFFFFF, -0x7FFFFFFF - 1, 0x7FFFFFF0, 0x40000000,
                                      -0x40000000, 4096, -4096, kGrowLimit, kGrowLimit + 1};
        const uint8_t kind = Byte();
        if (kind < 128) return LONG(int8_t(Byte()));
        if (kind < 224) return LONG(int16_t(Word()));
        return kEdges[Byte() % (sizeof kEdges / sizeof kEdges[0])];
    }

    int Origin()
    {
        const uint8_t b = Byte();
        return b < 250 ? b % 3 : int(b) - 252; // -2 .. 3 now and then
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

bool ProductOverflows(size_t size, size_t count)
{
    return size != 0 && count > SIZE_MAX / size;
}

// ---------------------------------------------------------------------------
// Memory streams

class MemUnderTest : public CDibMemFile {
public:
    using CDibMemFile::CDibMemFile;
    BYTE* Block() const { return m_pBuffer; }
    LONG Capacity() const { return m_Edge; }
    bool Owns() const { return m_bFreeOnClose; }
};

// What a memory stream must do, written plainly.
struct MemModel {
    bool has = false;
    bool owned = false;
    int64_t size = 0, pos = 0, cap = 0;
    std::vector<uint8_t> block; // content of the block, cap bytes

    bool Grow(int64_t need)
    {
        if (need <= cap) return true;
        if (!owned) return false; // a caller's block is never reallocated
        int64_t next = cap + (need - cap + 4095) / 4096 * 4096;
        next = std::min(next, kMaxPos);
        block.resize(size_t(next), 0);
        cap = next;
        return true;
    }
};

void CheckMemState(MemUnderTest& f, const MemModel& m)
{
    Check(f.Tell() == (m.has ? m.pos : -1), "memory Tell");
    Check(f.Size() == (m.has ? m.size : -1), "memory Size");
    Check(f.Eof() == (!m.has || m.pos >= m.size), "memory Eof");
    Check(f.Error() == (m.has ? (m.pos > m.size ? 1 : 0) : -1), "memory Error");
    Check(f.Flush() == m.has, "memory Flush");
    Check((f.Block() != NULL) == m.has, "memory block presence");
    Check(f.Owns() == m.owned, "memory ownership");
    if (m.has) {
        Check(f.Capacity() == m.cap, "memory capacity");
        Check(m.size <= m.cap, "memory size within capacity");
        Check(m.size == 0 || memcmp(f.Block(), m.block.data(), size_t(m.size)) == 0, "memory content");
    }
}

void MemStep(Program& p, MemUnderTest& f, MemModel& m, bool canReopen)
{
    switch (p.Byte() % 13) {
    case 0: { // Read
        const size_t size = p.Amount(), count = p.Amount();
        size_t expect = 0, bytes = 0;
        if (m.has && size && count && m.pos <= m.size) {
            const size_t want = ProductOverflows(size, count) ? SIZE_MAX : size * count;
            bytes = std::min(want, size_t(m.size - m.pos));
            expect = bytes / size;
        }
        // Exactly as large as the stream may fill: more is an overflow.
        std::vector<uint8_t> dst(bytes);
        uint8_t dummy[1];
        const size_t got = f.Read(bytes ? dst.data() : dummy, size, count);
        Check(got == expect, "memory Read result");
        if (bytes) Check(memcmp(dst.data(), m.block.data() + m.pos, bytes) == 0, "memory Read bytes");
        m.pos += int64_t(bytes);
        break;
    }
    case 1: { // Write
        const size_t size = p.Amount(), count = p.Amount();
        bool refused = !m.has || !size || !count || ProductOverflows(size, count);
        size_t bytes = refused ? 0 : size * count;
        if (!refused && (bytes > size_t(kMaxPos) || int64_t(bytes) > kMaxPos - m.pos)) refused = true;
        // An owned stream would really allocate up to 2 GiB, and the source
        // of a write to any stream is built here: such writes are not issued.
        if (!refused && m.pos + int64_t(bytes) > std::max(m.cap, kGrowLimit)) return;
        if (refused) {
            // The source is tiny: a stream that reads it anyway is caught.
            const uint8_t one = 0x5A;
            Check(f.Write(&one, size, count) == 0, "memory Write refusal");
            break;
        }
        std::vector<uint8_t> src(bytes);
        for (size_t i = 0; i < bytes; i++) src[i] = uint8_t(i * 31 + p.Byte());
        const int64_t end = m.pos + int64_t(bytes);
        const bool ok = m.Grow(end);
        const size_t got = f.Write(src.data(), size, count);
        Check(got == (ok ? count : 0), "memory Write result");
        if (ok) {
            memcpy(m.block.data() + m.pos, src.data(), bytes);
            m.pos = end;
            m.size = std::max(m.size, m.pos);
        }
        break;
    }
    case 2: { // Seek
        const LONG offset = p.Offset();
        const int origin = p.Origin();
        bool ok = m.has && origin >= 0 && origin <= 2;
        int64_t target = 0;
        if (ok) {
            target = origin == 0 ? offset : origin == 1 ? m.pos + offset : m.size + offset;
            ok = target >= 0 && target <= kMaxPos;
        }
        Check(f.Seek(offset, origin) == ok, "memory Seek result");
        if (ok) m.pos = target;
        break;
    }
    case 3: // GetC
        if (!m.has || m.pos >= m.size) {
            Check(f.GetC() == -1, "memory GetC at end");
        } else {
            Check(f.GetC() == m.block[size_t(m.pos)], "memory GetC byte");
            m.pos++;
        }
        break;
    case 4: { // PutC
        const uint8_t c = p.Byte();
        if (m.has && m.pos < kMaxPos && m.pos >= std::max(m.cap, kGrowLimit) && m.owned) return;
        bool ok = m.has && m.pos < kMaxPos;
        if (ok) ok = m.Grow(m.pos + 1);
        Check(f.PutC(c) == ok, "memory PutC result");
        if (ok) {
            m.block[size_t(m.pos)] = c;
            m.pos++;
            m.size = std::max(m.size, m.pos);
        }
        break;
    }
    case 5: // Close, and open again where the stream may own a block
        Check(f.Close(), "memory Close");
        if (m.has && m.owned) {
            m.has = false;
            m.size = 0;
            m.block.clear();
            // position and capacity stay
        }
        if (canReopen) {
            const bool ok = !m.has;
            Check(f.Open() == ok, "memory Open");
            if (ok) {
                m = MemModel();
                m.has = m.owned = true;
            }
        }
        break;
    case 6: { // GetBuffer
        const bool detach = canReopen && (p.Byte() & 1);
        BYTE* block = f.GetBuffer(detach);
        Check((block != NULL) == m.has, "memory GetBuffer");
        if (detach) m.owned = false;
        break;
    }
    case 7: { // A shallow copy reports the same; it must not free the block
        MemUnderTest copy(f);
        Check(copy.Tell() == f.Tell() && copy.Size() == f.Size() && copy.Block() == f.Block(),
              "memory copy");
        copy.GetBuffer(true);
        break;
    }
    default: // the state checks below are the remaining operations
        break;
    }
}

// ---------------------------------------------------------------------------
// The C-file stream

struct IoModel {
    std::vector<uint8_t> data;
    int64_t pos = 0;
    bool eof = false;
    int lastDirection = 0; // 1 read, 2 write
};

void CheckIoState(CDibIOFile& f, IoModel& m)
{
    Check(f.Tell() == m.pos, "file Tell");
    Check(f.Eof() == m.eof, "file Eof");
    Check(f.Error() == 0, "file Error");
    // Size seeks to the end and back: a positioning call, which also clears
    // the end-of-file indicator.
    Check(f.Size() == int64_t(m.data.size()), "file Size");
    m.eof = false;
    m.lastDirection = 0;
    Check(f.Tell() == m.pos, "file Tell after Size");
}

// C streams need a positioning call between reading and writing.
void SwitchDirection(CDibIOFile& f, IoModel& m, int direction)
{
    if (m.lastDirection && m.lastDirection != direction) {
        Check(f.Seek(0, SEEK_CUR), "file direction switch");
        m.eof = false;
    }
    m.lastDirection = direction;
}

void IoWriteAt(IoModel& m, const uint8_t* src, size_t n)
{
    if (n == 0) return;
    const size_t end = size_t(m.pos) + n;
    if (m.data.size() < end) m.data.resize(end, 0);
    memcpy(m.data.data() + m.pos, src, n);
    m.pos = int64_t(end);
}

void IoStep(Program& p, CDibIOFile& f, IoModel& m)
{
    switch (p.Byte() % 10) {
    case 0: { // Read
        const size_t size = p.Amount(), count = p.Amount();
        if (ProductOverflows(size, count)) {
            uint8_t dummy[1];
            Check(f.Read(dummy, size, count) == 0, "file Read overflow");
            break;
        }
        if (size * count > kMaxIoRequest) return;
        SwitchDirection(f, m, 1);
        const size_t want = size * count;
        const size_t avail = m.pos < int64_t(m.data.size()) ? m.data.size() - size_t(m.pos) : 0;
        const size_t n = std::min(want, avail);
        std::vector<uint8_t> dst(want ? want : 1);
        const size_t got = f.Read(dst.data(), size, count);
        Check(got == (size ? n / size : 0), "file Read result");
        Check(got == 0 || memcmp(dst.data(), m.data.data() + m.pos, got * size) == 0, "file Read bytes");
        if (want) {
            m.pos += int64_t(n);
            if (n < want) m.eof = true;
        }
        break;
    }
    case 1: { // Write
        const size_t size = p.Amount(), count = p.Amount();
        if (ProductOverflows(size, count)) {
            const uint8_t one = 0;
            Check(f.Write(&one, size, count) == 0, "file Write overflow");
            break;
        }
        const size_t bytes = size * count;
        if (bytes > kMaxIoRequest) return;
        SwitchDirection(f, m, 2);
        std::vector<uint8_t> src(bytes ? bytes : 1);
        for (size_t i = 0; i < bytes; i++) src[i] = uint8_t(p.Byte() ^ i);
        Check(f.Write(src.data(), size, count) == (bytes ? count : 0), "file Write result");
        IoWriteAt(m, src.data(), bytes);
        break;
    }
    case 2: { // Seek
        const LONG offset = p.Offset();
        const int origin = p.Origin();
        if (origin < 0 || origin > 2) {
            Check(!f.Seek(offset, origin), "file Seek bad origin");
            break;
        }
        const int64_t target = origin == 0 ? offset : origin == 1 ? m.pos + offset : int64_t(m.data.size()) + offset;
        if (target > kGrowLimit) return;
        const bool ok = target >= 0;
        Check(f.Seek(offset, origin) == ok, "file Seek result");
        if (ok) {
            m.pos = target;
            m.eof = false;
            m.lastDirection = 0;
        }
        break;
    }
    case 3: // GetC
        SwitchDirection(f, m, 1);
        if (m.pos < int64_t(m.data.size())) {
            Check(f.GetC() == m.data[size_t(m.pos)], "file GetC byte");
            m.pos++;
        } else {
            Check(f.GetC() == -1, "file GetC at end");
            m.eof = true;
        }
        break;
    case 4: { // PutC
        const uint8_t c = p.Byte();
        SwitchDirection(f, m, 2);
        Check(f.PutC(c), "file PutC");
        IoWriteAt(m, &c, 1);
        break;
    }
    case 5:
        Check(f.Flush(), "file Flush");
        break;
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Program p(data, size);

    MemUnderTest a;
    MemModel ma;
    Check(a.Open(), "Open");
    ma.has = ma.owned = true;

    // B wraps a block of exactly the caller's size.
    const size_t callerSize = p.Byte();
    BYTE* caller = static_cast<BYTE*>(malloc(callerSize ? callerSize : 1));
    MemModel mb;
    mb.has = true;
    mb.size = mb.cap = int64_t(callerSize);
    mb.block.resize(callerSize);
    for (size_t i = 0; i < callerSize; i++) caller[i] = mb.block[i] = p.Byte();
    MemUnderTest* b = new MemUnderTest(caller, DWORD(callerSize));

    FILE* fp = tmpfile();
    if (!fp) {
        delete b;
        free(caller);
        return 0;
    }
    CDibIOFile c(fp);
    IoModel mc;

    for (int step = 0; step < kMaxSteps && !p.Done(); step++) {
        switch (p.Byte() % 3) {
        case 0:
            MemStep(p, a, ma, true);
            CheckMemState(a, ma);
            break;
        case 1:
            MemStep(p, *b, mb, false);
            CheckMemState(*b, mb);
            break;
        default:
            IoStep(p, c, mc);
            CheckIoState(c, mc);
            break;
        }
    }

    // A block that A gave away is the caller's to free.
    if (!ma.owned && ma.has) free(a.GetBuffer(true));
    delete b;
    free(caller);
    fclose(fp);
    return 0;
}
