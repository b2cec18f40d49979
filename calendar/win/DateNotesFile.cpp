/*
 * Moves the special dates between rows and their ini file; an empty path loads no rows and fails
 * to save.
 */
#include "DateNotesFile.h"

#include "app/win/WindowsFolders.h"

CString DateNotesPath()
{
    const CString folder = UserFolder();
    return folder.IsEmpty() ? CString() : folder + L"\\SpecialDate.ini";
}

std::vector<DateNoteRow> LoadDateNotesFile(const CString& path)
{
    if (path.IsEmpty() || !IsFile(path))
        return {};
    return ReadDateNotes(CIniFile(path).Text());
}

IniSave SaveDateNotesFile(const CString& path, const std::vector<DateNoteRow>& rows)
{
    if (path.IsEmpty())
        return IniSave::Failed;
    CIniFile file(path);
    // Save runs only after WriteDateNotes succeeds, so a failure there leaves the file untouched.
    return WriteDateNotes(file.Text(), rows) ? file.Save() : IniSave::Failed;
}
