// The name a tool dialog writes its file under: the path the save prompt
// chose, its extension (a dot within the file name, not in a folder name)
// replaced by the dialog's own.
#pragma once

#include "framework/Afx.h"

CString WithExtension(const CString& path, const wchar_t* extension);
