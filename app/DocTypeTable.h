// The document-type table behind the open and save prompts: per format id
// whether it can be read and written, its description and filter pattern.
#pragma once

#include "framework/Afx.h"

// The type of the first row, which lists every supported format.
const int kAllImageTypes = -1;

// 0-based position of the type's row among the readable (open) or writable
// (save) rows; -1 when it is not among them.
int TypeToFilterIndex(int type, BOOL open);
// The type of the row at that position among the readable or writable rows;
// -1 when out of range.
int FilterIndexToType(int index, BOOL open);
// The type's filter pattern ("*.jpg;*.jpeg"); "" for a type not in the table.
CString GetTypeFilter(int type);
// The type's write column; FALSE for a type not in the table.
BOOL IsTypeWritable(int type);
// The writable format whose pattern names the extension of the path's name
// (after its last dot, any case: "png", "JPEG", "tiff"); 0 when none does.
int WritableTypeOfExtension(const CString& path);
// The common file dialog's filter: description, NUL, pattern, NUL for every
// readable (open) or writable (save) row in table order.
CString BuildFileFilter(BOOL open);
