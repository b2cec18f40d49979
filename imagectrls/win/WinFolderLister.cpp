/*
 * Collects names and attributes through the Win32 find calls, in the system's order.
 */
#include "WinFolderLister.h"

#include <windows.h>

bool CWinFolderLister::List(const CString& folder, std::vector<FolderEntry>& entries)
{
    entries.clear();
    WIN32_FIND_DATAW found;
    // The pattern is appended as it is, so folder must end in a separator.
    HANDLE find = ::FindFirstFileW(folder + L"*.*", &found);
    if (find == INVALID_HANDLE_VALUE) return false;
    do {
        entries.push_back(FolderEntry{CString(found.cFileName), found.dwFileAttributes});
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    return true;
}
