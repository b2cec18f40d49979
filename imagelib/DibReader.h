// CDibReader: checked reads from a CDibFile for the self-made decoders.
// Every read either delivers all its bytes or throws the codec's error text.
#pragma once

#include "DibFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

// Codecs throw their error texts as `const char*` and catch them at their
// entry; this copies one into a last-error field of 256 bytes.
inline void CopyErrorText(char* lastError, const char* text)
{
    snprintf(lastError, 256, "%s", text ? text : "");
}

// The product of a header's sizes, saturating instead of wrapping: a claim too
// large to count is larger than any stream.
inline uint64_t SaturatingProduct(std::initializer_list<uint64_t> factors)
{
    uint64_t product = 1;
    for (uint64_t f : factors) {
        if (f == 0) return 0;
        product = product > UINT64_MAX / f ? UINT64_MAX : product * f;
    }
    return product;
}

// The least bytes that `units` units of data take when one byte of a file can
// stand for at most `perByte` of them (a run, a deflate or LZW code).
inline uint64_t LeastBytesFor(uint64_t units, uint64_t perByte)
{
    return units / perByte + (units % perByte != 0);
}

class CDibReader {
public:
    // shortReadError is thrown (as const char*) when the stream ends early.
    CDibReader(CDibFile* stream, const char* shortReadError)
        : m_stream(stream), m_error(shortReadError) {}

    void Read(void* buffer, size_t bytes)
    {
        if (bytes && m_stream->Read(buffer, 1, bytes) != bytes) throw m_error;
    }
    BYTE U8()
    {
        BYTE b;
        Read(&b, 1);
        return b;
    }
    WORD U16LE()
    {
        BYTE b[2];
        Read(b, 2);
        return (WORD)(b[0] | (b[1] << 8));
    }
    DWORD U32LE()
    {
        BYTE b[4];
        Read(b, 4);
        return (DWORD)b[0] | ((DWORD)b[1] << 8) | ((DWORD)b[2] << 16) | ((DWORD)b[3] << 24);
    }
    WORD U16BE()
    {
        BYTE b[2];
        Read(b, 2);
        return (WORD)((b[0] << 8) | b[1]);
    }
    DWORD U32BE()
    {
        BYTE b[4];
        Read(b, 4);
        return ((DWORD)b[0] << 24) | ((DWORD)b[1] << 16) | ((DWORD)b[2] << 8) | (DWORD)b[3];
    }
    // Moves forward (or back, for a negative count) from the current position.
    void Skip(LONG bytes)
    {
        if (bytes == 0) return;
        if (bytes > Remaining() || !m_stream->Seek(bytes, 1)) throw m_error;
    }
    // Bytes between the position and the end of the stream (0 past the end).
    // The stream is measured once: a file's size is a seek to its end and
    // back, and a reader may skip many times.
    LONG Remaining()
    {
        if (m_size == kUnmeasured) m_size = m_stream->Size();
        LONG pos = m_stream->Tell();
        return (m_size < 0 || pos < 0 || pos >= m_size) ? 0 : m_size - pos;
    }
    // Refuses, before anything is allocated for them, pixels that need more
    // bytes than the stream has left: a header's claim no data can satisfy.
    void Require(uint64_t leastBytes)
    {
        if (leastBytes > (uint64_t)Remaining()) throw m_error;
    }
    CDibFile* Stream() const { return m_stream; }

private:
    static const LONG kUnmeasured = -2;  // Size() gives -1 for a stream it cannot measure

    CDibFile* m_stream;
    const char* m_error;
    LONG m_size = kUnmeasured;
};
