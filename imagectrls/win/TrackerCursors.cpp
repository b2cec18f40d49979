/*
 * Keeps loaded cursors by entry number in two independent tables, where FillEmpty passes over
 * occupied entries, so a cursor an owner loaded beforehand survives it and one loaded afterwards
 * replaces the standard one.
 */
#include "TrackerCursors.h"

#include "framework/win/AfxWin.h"
#include "res/resource.h"

void CTrackerCursorTable::FillEmpty()
{
    static const int kStandard[kEntries] = {
        IDC_TRACK_NWSE, IDC_TRACK_NESW, IDC_TRACK_NS, IDC_TRACK_WE, IDC_TRACK_4WAY,
        IDC_TRACK_MOVE, IDC_TRACK_MOVE, IDC_TRACK_4WAY, IDC_TRACK_4WAY, IDC_TRACK_4WAY,
    };
    for (int i = 0; i < kEntries; ++i)
        if (!m_entries[i]) Load(i, kStandard[i], nullptr);
}

BOOL CTrackerCursorTable::Load(int index, int resourceId, HINSTANCE inst)
{
    if (index < 0 || index >= kEntries) return FALSE;
    // The cut to 16 bits comes before the test, so 0x10000 empties the entry just as 0 does.
    const WORD id = LOWORD(resourceId);
    if (!id) {
        m_entries[index] = nullptr;
        return FALSE;
    }
    if (!inst) inst = AfxFindResourceHandle(MAKEINTRESOURCEW(id), RT_GROUP_CURSOR);
    if (!inst) return FALSE;
    HCURSOR cursor = ::LoadCursorW(inst, MAKEINTRESOURCEW(id));
    // A failed load leaves the entry's earlier cursor in place.
    if (!cursor) return FALSE;
    m_entries[index] = cursor;
    return TRUE;
}

BOOL CTrackerCursorTable::Show(int index) const
{
    HCURSOR cursor = Get(index);
    if (!cursor) return FALSE;
    ::SetCursor(cursor);
    return TRUE;
}

CTrackerCursorTable& MatrixTrackerCursors()
{
    // Built on the first call, so its entries start out null whenever that call comes.
    static CTrackerCursorTable table;
    return table;
}

CTrackerCursorTable& PathTrackerCursors()
{
    static CTrackerCursorTable table;
    return table;
}

BOOL LoadTrackerCursor(int index, int resourceId, HINSTANCE inst) { return MatrixTrackerCursors().Load(index, resourceId, inst); }

BOOL LoadPathTrackerCursor(int index, int resourceId, HINSTANCE inst) { return PathTrackerCursors().Load(index, resourceId, inst); }
