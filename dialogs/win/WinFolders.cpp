#include "WinFolders.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace {

// Closes a file handle when it goes.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool Valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }
    bool Close()
    {
        const bool closed = !Valid() || ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_handle;
};

bool WriteAll(HANDLE file, const std::vector<BYTE>& bytes)
{
    size_t at = 0;
    while (at < bytes.size()) {
        const DWORD chunk = DWORD(bytes.size() - at > (1u << 30) ? (1u << 30) : bytes.size() - at);
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + at, chunk, &written, nullptr) || written != chunk) return false;
        at += chunk;
    }
    return ::FlushFileBuffers(file) != FALSE;
}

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
    const int slash = path.ReverseFind(L'\\');
    if (slash < 0) return false;
    wchar_t temporary[MAX_PATH + 16] = {};
    // A unique name beside the copy, so that the move below stays on one disk.
    if (!::GetTempFileNameW(path.Left(slash), L"tlv", 0, temporary)) return false;
    FileHandle file(::CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    const bool written = file.Valid() && WriteAll(file.Get(), bytes);
    if (file.Close() && written &&
        ::MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    ::DeleteFileW(temporary);
    return false;
}
