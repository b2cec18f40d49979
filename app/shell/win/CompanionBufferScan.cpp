/*
 * Lists a folder's .bmp files, stopping at kCompanionListCapacity, and has CompanionBufferEntries
 * turn the names into entries.
 */
#include "CompanionBufferScan.h"

std::vector<CompanionBufferEntry> ScanCompanionBuffer(const CString& folder)
{
    std::vector<CString> files;
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW(folder + L"\\*.bmp", &found);
    if (search == INVALID_HANDLE_VALUE) return {};
    do {
        // A folder whose name ends in .bmp matches the pattern too, so directories are passed
        // over.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(found.cFileName);
    } while (int(files.size()) < kCompanionListCapacity && ::FindNextFileW(search, &found));
    ::FindClose(search);
    return CompanionBufferEntries(folder, files);
}
