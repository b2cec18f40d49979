// A cursor of the program's resources by id (shared, never destroyed);
// null when the resources hold none.
#pragma once

#include "framework/win/AfxWin.h"

inline HCURSOR LoadControlCursor(UINT id)
{
    LPCWSTR name = MAKEINTRESOURCEW(id);
    return ::LoadCursorW(AfxFindResourceHandle(name, RT_GROUP_CURSOR), name);
}
