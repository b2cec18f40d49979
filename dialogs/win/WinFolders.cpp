#include "WinFolders.h"

#include "framework/AfxWholeFile.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace {

// Closes a file handle when it goes.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle()
    {
        if (Valid()) ::CloseHandle(m_handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool Valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

}  // namespace

bool CWinPathFolders::IsFolder(const CString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CWinPathFolders::IsFile(const CString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void CWinPathFolders::CreateFolder(const CString& path) { ::CreateDirectoryW(path, nullptr); }

bool CWinConversionFiles::List(const CString& folder, std::vector<FolderEntry>& entries)
{
    return m_lister.List(folder, entries);
}

FileRead CWinConversionFiles::Read(const CString& path, std::vector<BYTE>& bytes)
{
    const size_t kPiece = size_t(1) << 20;
    std::vector<BYTE>().swap(bytes);
    // Only a file on a disk: a device's name is not even opened (a serial
    // port can wait in the opening), and a device or pipe behind another
    // name is let go before a read could wait on it.
    if (CheckFileName(path).fault != FileNameFault::kNone) return FILE_FAILED;
    FileHandle file(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.Valid() || ::GetFileType(file.Get()) != FILE_TYPE_DISK) return FILE_FAILED;
    LARGE_INTEGER size;
    if (::GetFileSizeEx(file.Get(), &size) && uint64_t(size.QuadPart) > m_limit) return FILE_TOO_LARGE;
    const size_t most = m_limit + 1;
    for (;;) {
        const size_t at = bytes.size();
        const size_t piece = std::min(kPiece, most - at);
        // Room grows by doubling but never past one byte over the limit.
        if (bytes.capacity() < at + piece) bytes.reserve(std::min(most, std::max(at + piece, 2 * bytes.capacity())));
        bytes.resize(at + piece);
        DWORD got = 0;
        const bool ok = ::ReadFile(file.Get(), bytes.data() + at, DWORD(piece), &got, nullptr) != FALSE;
        bytes.resize(at + got);
        if (!ok) {
            std::vector<BYTE>().swap(bytes);
            return FILE_FAILED;
        }
        if (bytes.size() > m_limit) {
            std::vector<BYTE>().swap(bytes);
            return FILE_TOO_LARGE;
        }
        if (got == 0) return FILE_READ;
    }
}

bool CWinConversionFiles::WriteReplacing(const CString& path, const std::vector<BYTE>& bytes)
{
    return WriteWholeFile(path, bytes.data(), bytes.size());
}
