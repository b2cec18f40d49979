// The tool dialogs' file prompts, through the application shell: a save
// prompt whose final name (the dialog's extension put in place of the
// chosen one) is confirmed when it names an existing file, an open
// prompt (plain, or with a preview of the picture chosen), and the message
// that a file could not be written or read.
#pragma once

#include "framework/Afx.h"

// The full path to write, extension applied; false when the user cancelled
// the prompt or declined to replace an existing file.
bool AskSavePath(CString& path, const wchar_t* titleKey, const wchar_t* filterKey, const wchar_t* extension);
// The chosen existing file; false when the user cancelled. The default
// extension is added to a name typed without one (empty: none).
bool AskOpenPath(CString& path, const wchar_t* titleKey, const wchar_t* filterKey, const wchar_t* defaultExtension,
                 BOOL preview);
// The message of the key, formatted with the path.
void ShowFileMessage(const wchar_t* key, const CString& path);
