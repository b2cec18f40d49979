/*
 * Swaps a path's extension for another, or appends it when the file name has none.
 */
#include "ToolFileNames.h"

#include <algorithm>

CString WithExtension(const CString& path, const wchar_t* extension)
{
    // With no slash both searches give -1, so the name starts at 0.
    const int nameStart = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/')) + 1;
    const int dot = path.ReverseFind(L'.');
    const CString stem = dot >= nameStart ? path.Left(dot) : path;
    return stem + extension;
}
