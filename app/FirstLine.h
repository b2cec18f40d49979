// The first line of the program's small version files.
#pragma once

#include "framework/Afx.h"

#include <cstddef>

// No more than this much of a version file is read.
constexpr size_t kFirstLineFileBytes = 4096;

// UTF-16LE after its byte-order mark, otherwise UTF-8 (a mark skipped); the
// line ends before the first CR or LF. A UTF-16 text's odd last byte is
// dropped.
CString FirstTextLine(const BYTE* bytes, size_t size);
