// CFile: a file on disk through a Win32 handle (closed with the object),
// and CFileStatus for CFile::GetStatus.
#pragma once

#include "Afx.h"

#include <windows.h>

struct CFileStatus {
    FILETIME m_ctime = {};   // creation
    FILETIME m_mtime = {};   // last write
    FILETIME m_atime = {};   // last access
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0;    // FILE_ATTRIBUTE_ low bits
    wchar_t m_szFullName[MAX_PATH] = {};
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    explicit CFileException(DWORD lOsError = 0) : m_lOsError(lOsError) {}
    DWORD m_lOsError;  // GetLastError of the failed call
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

    HANDLE m_hFile = INVALID_HANDLE_VALUE;

    CFile() {}
    // Opens or throws CFileException.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE on failure (with the error in pError when given).
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual void Close();
    void Abort();  // Close without throwing
    // Read: bytes read (0 at the end); Write throws CFileException when not
    // everything was written.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;
    BOOL GetStatus(CFileStatus& rStatus) const;

    // FALSE when the file does not exist (or cannot be asked about).
    static BOOL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);
    static void Remove(LPCTSTR lpszFileName);
    static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);

protected:
    CString m_strFileName;
};
