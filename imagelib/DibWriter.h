// CDibWriter: checked writes to a CDibFile for the self-made encoders.
// Every write either takes all its bytes or throws the codec's error text.
#pragma once

#include "DibFile.h"

class CDibWriter {
public:
    // failError is thrown (as const char*) when the stream refuses bytes.
    CDibWriter(CDibFile* stream, const char* failError) : m_stream(stream), m_error(failError) {}

    void Write(const void* buffer, size_t bytes)
    {
        if (bytes && m_stream->Write(buffer, 1, bytes) != bytes) throw m_error;
    }
    void U8(BYTE b) { Write(&b, 1); }
    void U16LE(WORD w)
    {
        BYTE b[2] = {(BYTE)w, (BYTE)(w >> 8)};
        Write(b, 2);
    }
    void U32LE(DWORD d)
    {
        BYTE b[4] = {(BYTE)d, (BYTE)(d >> 8), (BYTE)(d >> 16), (BYTE)(d >> 24)};
        Write(b, 4);
    }

private:
    CDibFile* m_stream;
    const char* m_error;
};
