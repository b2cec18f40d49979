// The cursor tables of the object trackers: ten entries each, one table
// shared by every matrix tracker and one by every path tracker. The first
// tracker of a kind fills the empty entries with the standard tracker
// cursors; owners put their own in through the loaders.
#pragma once

#include <windows.h>

class CTrackerCursorTable {
public:
    enum { kEntries = 10 };

    // Fills every empty entry with its standard cursor.
    void FillEmpty();
    // Cursor resourceId (low 16 bits) from inst, or from the module that
    // holds it when inst is null, into an entry; 0 empties the entry.
    // TRUE when a cursor was loaded.
    BOOL Load(int index, int resourceId, HINSTANCE inst);
    // Sets the entry's cursor; FALSE (cursor unchanged) when it is empty.
    BOOL Show(int index) const;
    HCURSOR Get(int index) const { return index >= 0 && index < kEntries ? m_entries[index] : nullptr; }

private:
    HCURSOR m_entries[kEntries] = {};
};

CTrackerCursorTable& MatrixTrackerCursors();
CTrackerCursorTable& PathTrackerCursors();

BOOL LoadTrackerCursor(int index, int resourceId, HINSTANCE inst);
BOOL LoadPathTrackerCursor(int index, int resourceId, HINSTANCE inst);
