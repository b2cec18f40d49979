/*
 * Wraps a Win32 file handle and reports failed reads, writes and seeks as a CFileException with
 * the GetLastError code. Open reports failure by its return value instead, and the constructor
 * turns that into a throw. m_hFile is INVALID_HANDLE_VALUE while no file is open; Close and Abort
 * both restore that state. Reading, writing and seeking need an open file and share its one file
 * position.
 */
#include "win/AfxWin.h"

IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {
[[noreturn]] void ThrowLastError() { throw CFileException(::GetLastError()); }
}  // namespace

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e)) throw CFileException(e.m_lOsError);
}

// Abort rather than Close, because Close may throw and a destructor must not.
CFile::~CFile() { Abort(); }

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    // Drops a file that is still open, so a failed Open leaves the object closed and not on the
    // old file.
    Abort();
    DWORD access = 0;
    switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    default: access = GENERIC_READ | GENERIC_WRITE; break;
    }
    DWORD share = 0;
    // The flags name what is denied while Win32 wants what is allowed: shareDenyWrite (0x20)
    // becomes FILE_SHARE_READ.
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: share = 0; break;  // exclusive, compatibility
    }
    DWORD create = OPEN_EXISTING;
    // modeNoTruncate has an effect together with modeCreate: OPEN_ALWAYS keeps the content of an
    // existing file, CREATE_ALWAYS empties it.
    if (nOpenFlags & modeCreate) create = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, (nOpenFlags & modeNoInherit) ? FALSE : TRUE};
    HANDLE h = ::CreateFileW(lpszFileName, access, share, &sa, create, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (pError) pError->m_lOsError = ::GetLastError();
        return FALSE;
    }
    m_hFile = h;
    m_strFileName = lpszFileName;
    return TRUE;
}

void CFile::Close() {
    if (m_hFile == INVALID_HANDLE_VALUE) return;
    BOOL ok = ::CloseHandle(m_hFile);
    // Reset before the throw so that the destructor does not close the handle a second time.
    m_hFile = INVALID_HANDLE_VALUE;
    m_strFileName.Empty();
    if (!ok) ThrowLastError();
}

void CFile::Abort() {
    if (m_hFile != INVALID_HANDLE_VALUE) ::CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    m_strFileName.Empty();
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    DWORD got = 0;
    if (nCount && !::ReadFile(m_hFile, lpBuf, nCount, &got, nullptr)) ThrowLastError();
    return got;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    DWORD put = 0;
    if (nCount && (!::WriteFile(m_hFile, lpBuf, nCount, &put, nullptr) || put != nCount)) ThrowLastError();
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    LARGE_INTEGER dist, pos;
    dist.QuadPart = lOff;
    // begin, current and end have the values of FILE_BEGIN, FILE_CURRENT and FILE_END, so nFrom
    // passes straight through.
    if (!::SetFilePointerEx(m_hFile, dist, &pos, nFrom)) ThrowLastError();
    return (ULONGLONG)pos.QuadPart;
}

ULONGLONG CFile::GetLength() const {
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(m_hFile, &size)) ThrowLastError();
    return (ULONGLONG)size.QuadPart;
}

void CFile::SetLength(ULONGLONG dwNewLen) {
    // SetEndOfFile cuts at the file position, so that is moved and then put back. Setting 50 with
    // the position at 10 returns to 10; from 80 it stays at the new end, 50.
    ULONGLONG pos = GetPosition();
    Seek((LONGLONG)dwNewLen, begin);
    if (!::SetEndOfFile(m_hFile)) ThrowLastError();
    if (pos < dwNewLen) Seek((LONGLONG)pos, begin);
}

ULONGLONG CFile::GetPosition() const {
    LARGE_INTEGER zero = {}, pos;
    if (!::SetFilePointerEx(m_hFile, zero, &pos, FILE_CURRENT)) ThrowLastError();
    return (ULONGLONG)pos.QuadPart;
}

void CFile::Flush() {
    if (m_hFile != INVALID_HANDLE_VALUE && !::FlushFileBuffers(m_hFile)) ThrowLastError();
}

CString CFile::GetFileName() const {
    int n = m_strFileName.ReverseFind(L'\\');
    int m = m_strFileName.ReverseFind(L'/');
    return m_strFileName.Mid((n > m ? n : m) + 1);
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
    return !m_strFileName.IsEmpty() && GetStatus(m_strFileName, rStatus);
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
    rStatus = CFileStatus();
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!lpszFileName || !::GetFileAttributesExW(lpszFileName, GetFileExInfoStandard, &data)) return FALSE;
    if (!::GetFullPathNameW(lpszFileName, MAX_PATH, rStatus.m_szFullName, nullptr)) rStatus.m_szFullName[0] = 0;
    rStatus.m_ctime = data.ftCreationTime;
    rStatus.m_mtime = data.ftLastWriteTime;
    rStatus.m_atime = data.ftLastAccessTime;
    // A high part of 1 and a low part of 0 give 4294967296. The cast must come before the shift,
    // which would otherwise work on 32 bits.
    rStatus.m_size = ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
    rStatus.m_attribute = (BYTE)data.dwFileAttributes;
    return TRUE;
}

void CFile::Remove(LPCTSTR lpszFileName) {
    if (!::DeleteFileW(lpszFileName)) ThrowLastError();
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
    if (!::MoveFileW(lpszOldName, lpszNewName)) ThrowLastError();
}
