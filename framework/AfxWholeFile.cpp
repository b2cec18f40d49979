/*
 * Builds a replacement file under a temporary name in the target's own folder, flushes it to disk,
 * then moves it over the target. WriteWholeFile drives the sequence: the constructor makes an
 * empty file, WriteBytes fills and closes it, and Replace renames it. m_path holds the state they
 * share: non-empty means a temporary file is still owned and Discard will delete it.
 */
#include "AfxWholeFile.h"

#include "AfxFileName.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// The folder part of a path with its last separator; "." for a bare name.
CString FolderOf(const CString& path)
{
    // ReverseFind gives -1 for a separator that is absent, so the larger index is the last
    // separator of either kind: "C:\a/b.txt" gives 4 and the folder "C:\a/".
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return slash >= 0 ? path.Left(slash + 1) : CString(L".");
}

#ifdef _WIN32

bool WriteBytes(const CString& path, const BYTE* bytes, size_t size)
{
    HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool written = true;
    for (size_t at = 0; written && at < size;) {
        // WriteFile counts in a DWORD, so a large buffer goes out in pieces of at most 1 GiB: 2.5
        // GiB takes three calls.
        const DWORD piece = DWORD(std::min<size_t>(size - at, 1u << 30));
        DWORD put = 0;
        written = ::WriteFile(file, bytes + at, piece, &put, nullptr) && put == piece;
        at += piece;
    }
    // On the disk before it takes the old file's place.
    written = written && ::FlushFileBuffers(file);
    // CloseHandle stands first so that the handle is closed after a failed write too.
    return ::CloseHandle(file) && written;
}

#else

bool WriteBytes(const CString& path, const BYTE* bytes, size_t size)
{
    const int file = open(path.ToUtf8().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (file < 0) return false;
    bool written = true;
    for (size_t at = 0; written && at < size;) {
        const ssize_t put = write(file, bytes + at, size - at);
        // A short write carries on from where it stopped and an interrupted one is tried again;
        // any other result ends the loop as a failure.
        written = put > 0 || (put < 0 && errno == EINTR);
        if (put > 0) at += size_t(put);
    }
    written = written && fsync(file) == 0;
    return close(file) == 0 && written;
}

#endif

}  // namespace

CTempFileBeside::CTempFileBeside(const CString& target)
{
    if (CheckFileName(target).fault != FileNameFault::kNone) return;
#ifdef _WIN32
    wchar_t path[MAX_PATH] = {0};
    if (::GetTempFileNameW(FolderOf(target), L"tlv", 0, path)) m_path = path;
#else
    static std::atomic<unsigned> s_count{0};
    std::string folder = FolderOf(target).ToUtf8();
    if (folder.back() != '/') folder += '/';
    // A name taken (by an earlier run with this process id) is passed over.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const std::string path =
            folder + "tlv" + std::to_string(getpid()) + "-" + std::to_string(s_count++) + ".tmp";
        // O_EXCL makes the check and the creation one step, so a file that already exists is never
        // opened here.
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0) {
            close(file);
            m_path = CString::FromUtf8(path);
            return;
        }
        if (errno != EEXIST) return;
    }
#endif
}

bool CTempFileBeside::Replace(const CString& target)
{
    if (m_path.IsEmpty()) return false;
#ifdef _WIN32
    if (!::MoveFileExW(m_path, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return false;
#else
    if (rename(m_path.ToUtf8().c_str(), target.ToUtf8().c_str()) != 0) return false;
#endif
    // With the path forgotten, the destructor's Discard has nothing to delete.
    m_path.Empty();
    return true;
}

void CTempFileBeside::Discard()
{
    if (m_path.IsEmpty()) return;
#ifdef _WIN32
    ::DeleteFileW(m_path);
#else
    unlink(m_path.ToUtf8().c_str());
#endif
    m_path.Empty();
}

bool WriteWholeFile(const CString& path, const void* bytes, size_t size)
{
    CTempFileBeside beside(path);
    return !beside.Path().IsEmpty() && WriteBytes(beside.Path(), static_cast<const BYTE*>(bytes), size) &&
           beside.Replace(path);
}
