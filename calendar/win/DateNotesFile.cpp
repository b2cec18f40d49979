#include "DateNotesFile.h"

#include "app/win/WindowsFolders.h"
#include "skin/win/PrivateProfileFile.h"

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

bool SaveDateNotesFile(const CString& path, const std::vector<DateNoteRow>& rows)
{
    if (path.IsEmpty())
        return false;
    CIniFile file(path);
    return WriteDateNotes(file.Text(), rows) && file.Save();
}
