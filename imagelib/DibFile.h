// CDibFile: the abstract byte stream every codec reads and writes through.
//
// Shaped like the C file functions: Read and Write count in items of `size`
// bytes and return whole items; Seek takes the origins 0, 1 and 2 (SEEK_SET,
// SEEK_CUR, SEEK_END). No operation throws or sets an error text; each
// reports through its result (0 items, false or -1).
#pragma once

#include "WinTypes.h"

#include <cstddef>

class DIBIMAGE_API CDibFile {
public:
    virtual ~CDibFile() {}

    virtual bool Close() = 0;
    virtual size_t Read(void* buffer, size_t size, size_t count) = 0;
    virtual size_t Write(const void* buffer, size_t size, size_t count) = 0;
    virtual bool Seek(LONG offset, int origin) = 0;
    virtual LONG Tell() = 0;
    virtual LONG Size() = 0;
    virtual bool Flush() = 0;
    virtual bool Eof() = 0;
    virtual LONG Error() = 0;
    virtual bool PutC(unsigned char c) { return Write(&c, 1, 1) == 1; }
    virtual LONG GetC() = 0;
};
