// "SpecialDate.ini" on disk: its place in the per-user folder, reading it,
// and saving it so that a failure loses nothing (the file is read whole
// once and written whole into a copy that replaces it only when the write
// worked; a file of many records costs its size, not its size squared). A
// new file, and a file in the code page whose notes it cannot hold, is
// written UTF-16 with a byte-order mark, so that every note survives
// whatever the system's code page.
#pragma once

#include "calendar/DateNotes.h"
#include "skin/win/IniFile.h"

// The per-user folder followed by "\SpecialDate.ini"; "" when unknown.
CString DateNotesPath();
std::vector<DateNoteRow> LoadDateNotesFile(const CString& path);
// Failed when the file could not be written, NotText when the file there
// is not text it could read whole (IniFile.h); it is then as it was.
IniSave SaveDateNotesFile(const CString& path, const std::vector<DateNoteRow>& rows);
