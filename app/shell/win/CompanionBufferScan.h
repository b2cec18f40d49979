// The BMP files of the companion program's buffer folder as the import
// list's entries; none when the folder is missing or holds none.
#pragma once

#include "app/shell/CompanionBuffer.h"

std::vector<CompanionBufferEntry> ScanCompanionBuffer(const CString& folder);
