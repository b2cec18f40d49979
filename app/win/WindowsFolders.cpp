/*
 * Resolves the Windows folder, builds the per-user folder on its drive, and tells files from
 * folders.
 */
#include "WindowsFolders.h"

#include "app/AppFolder.h"

#include <windows.h>

CString WindowsFolder()
{
    if (!g_strWindowsFolder.IsEmpty()) return g_strWindowsFolder;
    wchar_t folder[MAX_PATH] = {0};
    const UINT length = ::GetWindowsDirectoryW(folder, MAX_PATH);
    // When the buffer is too small the call returns the size needed, so MAX_PATH or more means no
    // path.
    return length > 0 && length < MAX_PATH ? CString(folder, int(length)) : CString();
}

CString UserFolder()
{
    const CString windows = WindowsFolder();
    // D:\Windows gives D:\winqzdll.
    return windows.IsEmpty() ? CString() : CString(windows[0]) + L":\\winqzdll";
}

bool IsFile(const CString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const CString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path);
    // INVALID_FILE_ATTRIBUTES has the directory bit set too, hence the first test.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
