// The companion program's picture buffer as the import dialog lists it: the
// folder on the Windows drive, and the pictures taken from the folder's BMP
// files, each with its display name, no more than the list holds.
#pragma once

#include "framework/Afx.h"

#include <vector>

// The import list holds no more pictures than this; further files are left
// out.
const int kCompanionListCapacity = 4095;

struct CompanionBufferEntry {
    CString path;
    CString name;  // the file name without folder and extension
};

// The buffer folder on the drive of the Windows folder; "" without one.
CString CompanionBufferFolder(const CString& windowsFolder);

// The text after the last backslash, cut before the last dot.
CString CompanionPictureName(const CString& path);

// The files of the folder (names as the file search gives them, in its
// order) as list entries, at most kCompanionListCapacity of them.
std::vector<CompanionBufferEntry> CompanionBufferEntries(const CString& folder, const std::vector<CString>& files);
