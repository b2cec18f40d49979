// Reading the first line of one of the program's version files.
#pragma once

#include "framework/Afx.h"

// The first line of the file (see FirstTextLine), read from at most its
// first kFirstLineFileBytes bytes; false when it cannot be opened or its
// name cannot be a file (CheckFileName).
bool ReadFirstLine(const CString& path, CString& line);
