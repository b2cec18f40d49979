#include "DateNotesFile.h"

#include "app/win/WindowsFolders.h"
#include "skin/win/PrivateProfileFile.h"

#include <windows.h>

namespace {

bool CreateUnicodeFile(const CString& path)
{
    const HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const BYTE mark[2] = {0xFF, 0xFE};
    DWORD written = 0;
    const bool ok = ::WriteFile(file, mark, sizeof mark, &written, nullptr) && written == sizeof mark;
    ::CloseHandle(file);
    return ok;
}

} // namespace

CString DateNotesPath()
{
    const CString folder = UserFolder();
    return folder.IsEmpty() ? CString() : folder + L"\\SpecialDate.ini";
}

std::vector<DateNoteRow> LoadDateNotesFile(const CString& path)
{
    if (path.IsEmpty() || !IsFile(path))
        return {};
    return ReadDateNotes(CPrivateProfileFile(path));
}

bool SaveDateNotesFile(const CString& path, const std::vector<DateNoteRow>& rows)
{
    if (path.IsEmpty())
        return false;
    const CString copy = path + L".new";
    bool ok = IsFile(path) ? ::CopyFileW(path, copy, FALSE) != FALSE : CreateUnicodeFile(copy);
    if (ok) {
        CPrivateProfileFile file(copy);
        ok = WriteDateNotes(file, rows);
        // Flushes the system's cached copy of the file.
        ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, copy);
    }
    if (ok)
        ok = ::MoveFileExW(copy, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    if (!ok)
        ::DeleteFileW(copy);
    return ok;
}
