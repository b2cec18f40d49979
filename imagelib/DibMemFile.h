// CDibMemFile: a CDibFile over a memory buffer that grows in 4096-byte steps.
#pragma once

#include "DibFile.h"

class DIBIMAGE_API CDibMemFile : public CDibFile {
public:
    // Wraps buffer (data size and capacity = size, position 0) without owning
    // it; with a null buffer the stream owns the block that Open or a write
    // allocates.
    explicit CDibMemFile(BYTE* buffer = NULL, DWORD size = 0);
    ~CDibMemFile() override;

    // Shallow: both copies hold the same block. When it is owned, only one of
    // them may free it.
    CDibMemFile(const CDibMemFile& other) = default;
    CDibMemFile& operator=(const CDibMemFile& other) = default;

    // A new empty owned block; false when a buffer is already attached or the
    // allocation failed.
    bool Open();
    // The buffer; with detach the caller takes it over and frees it with free.
    BYTE* GetBuffer(bool detach);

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
    void Free();
    // Grows the capacity to cover `bytes` in whole 4096-byte steps. When the
    // block cannot grow, the old block and capacity stay: callers compare the
    // capacity with what they need afterwards.
    void Alloc(DWORD bytes);

    BYTE* m_pBuffer;
    LONG m_Size;          // data size in bytes
    bool m_bFreeOnClose;  // the stream owns m_pBuffer
    LONG m_Position;
    LONG m_Edge;          // capacity of m_pBuffer in bytes
};
