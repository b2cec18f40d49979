// The rows of the group list box: header rows of named groups that expand
// to show their children below them and collapse again, children that can
// carry a check state, and the hot square of a row that a click toggles.
// The list box mirrors the row changes this model reports.
#pragma once

#include "framework/Afx.h"

#include <map>
#include <vector>

class GroupListModel {
public:
    struct Child {
        CString text;
        int check = 0;
    };
    struct Group {
        bool expanded = false;
        int header = -1;  // the header row
        std::vector<Child> children;
    };
    // What a row is: its group's name and the child (-1 for the header).
    struct Row {
        CString group;
        int child = -1;
    };
    // A change of rows for the list box to make: `count` rows at `first`,
    // inserted (with the texts) or deleted.
    struct RowChange {
        bool insert = false;
        int first = 0, count = 0;
        std::vector<CString> texts;
    };

    // A collapsed group whose header row goes at the end; false for a
    // name already there.
    bool AddGroup(const CString& name, const std::vector<CString>& children);

    int RowCount() const { return int(m_rows.size()); }
    // Null for a row outside the list.
    const Row* RowAt(int row) const;
    const Group* Find(const CString& name) const;

    // Expands or collapses the group of a header row (nothing for another
    // row); the rows to insert or delete.
    RowChange Toggle(int headerRow);
    // Flips a child row's check between 0 and 1 (other values stay); false
    // for a row that is not a child.
    bool ToggleCheck(int row);

    // A child's check by group name and child number; false (refused) for
    // an unknown group or a number outside 0 .. count - 1.
    bool GetCheck(const CString& group, int child, int& check) const;
    bool SetCheck(const CString& group, int child, int check);

private:
    Group* FindGroup(const CString& name);
    // Every header below `row` moves by `delta` rows.
    void ShiftHeadersBelow(int row, int delta);

    std::map<CString, Group> m_groups;
    std::vector<Row> m_rows;
};

// The hot square of a row {left, top, right, bottom}: (left + 3, top + 1)
// to (left + row height, bottom - 2).
CRect GroupRowHotSquare(const RECT& row);
