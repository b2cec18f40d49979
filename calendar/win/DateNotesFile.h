// "SpecialDate.ini" on disk: its place in the per-user folder, reading it,
// and saving it so that a failure loses nothing (the rows go into a copy
// that replaces the file only when every write worked). A new file is made
// UTF-16 with a byte-order mark, so that Chinese notes survive whatever the
// system's code page.
#pragma once

#include "calendar/DateNotes.h"

// The per-user folder followed by "\SpecialDate.ini"; "" when unknown.
CString DateNotesPath();
std::vector<DateNoteRow> LoadDateNotesFile(const CString& path);
// False when the file could not be written; it is then as it was.
bool SaveDateNotesFile(const CString& path, const std::vector<DateNoteRow>& rows);
