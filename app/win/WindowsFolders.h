// The Windows folder and the per-user folder under its drive, where the
// hand-off files, decorations and presets live; what a path names.
#pragma once

#include "framework/Afx.h"

// g_strWindowsFolder once the application has set it, else the system's;
// "" when neither is known.
CString WindowsFolder();
// The Windows folder's drive letter followed by ":\winqzdll"; "" when the
// Windows folder is unknown.
CString UserFolder();

// TRUE when the path names an existing file, or an existing folder.
bool IsFile(const CString& path);
bool IsFolder(const CString& path);
