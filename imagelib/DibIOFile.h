// CDibIOFile: a CDibFile over a C FILE*.
#pragma once

#include "DibFile.h"

#include <cstdio>

class DIBIMAGE_API CDibIOFile : public CDibFile {
public:
    // Wraps fp without owning it. With a null fp the stream owns the file
    // that Open later opens.
    explicit CDibIOFile(FILE* fp = NULL);
    ~CDibIOFile() override;

    // Shallow: both copies hold the same FILE*. When it is owned, only one of
    // them may close it.
    CDibIOFile(const CDibIOFile& other) = default;
    CDibIOFile& operator=(const CDibIOFile& other) = default;

    // filename is UTF-8; on Windows name and mode go through UTF-16 (_wfopen).
    bool Open(const char* filename, const char* mode);

    bool Close() override;
    size_t Read(void* buffer, size_t size, size_t count) override;
    size_t Write(const void* buffer, size_t size, size_t count) override;
    bool Seek(LONG offset, int origin) override;
    LONG Tell() override;
    LONG Size() override;
    bool Flush() override;
    bool Eof() override;
    LONG Error() override;
    bool PutC(unsigned char c) override;
    LONG GetC() override;

protected:
    FILE* m_fp;
    bool m_bCloseFile;
};
