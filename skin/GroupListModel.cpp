/*
 * Keeps a flat list of the visible rows beside a map of groups that owns the children and their
 * checks. Toggle adds or removes a group's child rows in the list and returns the same change for
 * the caller to apply to its own rows. Checks live in the map, so they outlast a collapse.
 */
#include "GroupListModel.h"

bool GroupListModel::AddGroup(const CString& name, const std::vector<CString>& children)
{
    if (m_groups.count(name)) return false;
    Group group;
    // Taken before the row is pushed, so it is the index that row is about to get.
    group.header = RowCount();
    for (const CString& text : children) group.children.push_back(Child{text, 0});
    m_groups.emplace(name, std::move(group));
    m_rows.push_back(Row{name, -1});
    return true;
}

const GroupListModel::Row* GroupListModel::RowAt(int row) const
{
    return row >= 0 && row < RowCount() ? &m_rows[size_t(row)] : nullptr;
}

const GroupListModel::Group* GroupListModel::Find(const CString& name) const
{
    const auto it = m_groups.find(name);
    return it == m_groups.end() ? nullptr : &it->second;
}

GroupListModel::Group* GroupListModel::FindGroup(const CString& name)
{
    const auto it = m_groups.find(name);
    return it == m_groups.end() ? nullptr : &it->second;
}

void GroupListModel::ShiftHeadersBelow(int row, int delta)
{
    // The comparison is strict, so the toggled header itself stays put.
    for (auto& [name, group] : m_groups)
        if (group.header > row) group.header += delta;
}

GroupListModel::RowChange GroupListModel::Toggle(int headerRow)
{
    RowChange change;
    const Row* row = RowAt(headerRow);
    if (!row || row->child != -1) return change;
    const CString name = row->group;
    // Safe to dereference: AddGroup enters the group along with its header row, and no method
    // removes a group.
    Group& group = *FindGroup(name);
    change.first = headerRow + 1;
    if (!group.expanded) {
        group.expanded = true;
        change.insert = true;
        std::vector<Row> inserted;
        for (size_t i = 0; i < group.children.size(); ++i) {
            inserted.push_back(Row{name, int(i)});
            change.texts.push_back(group.children[i].text);
        }
        m_rows.insert(m_rows.begin() + change.first, inserted.begin(), inserted.end());
        change.count = int(inserted.size());
        // With headers at rows 0 and 1, expanding row 0 with three children inserts rows 1 to 3
        // and moves the second header to 4.
        ShiftHeadersBelow(headerRow, change.count);
    } else {
        group.expanded = false;
        // The run ends at the next header, whose child is -1, or at the end of the list; a
        // childless group gives count 0.
        int end = change.first;
        while (end < RowCount() && m_rows[size_t(end)].group == name && m_rows[size_t(end)].child >= 0) ++end;
        change.count = end - change.first;
        m_rows.erase(m_rows.begin() + change.first, m_rows.begin() + end);
        ShiftHeadersBelow(headerRow, -change.count);
    }
    return change;
}

bool GroupListModel::ToggleCheck(int row)
{
    const Row* r = RowAt(row);
    if (!r || r->child < 0) return false;
    int& check = FindGroup(r->group)->children[size_t(r->child)].check;
    if (check == 0 || check == 1) check = 1 - check;
    // True even when another check value was left unchanged.
    return true;
}

bool GroupListModel::GetCheck(const CString& group, int child, int& check) const
{
    const Group* g = Find(group);
    if (!g || child < 0 || child >= int(g->children.size())) return false;
    check = g->children[size_t(child)].check;
    return true;
}

bool GroupListModel::SetCheck(const CString& group, int child, int check)
{
    Group* g = FindGroup(group);
    if (!g || child < 0 || child >= int(g->children.size())) return false;
    g->children[size_t(child)].check = check;
    return true;
}

CRect GroupRowHotSquare(const RECT& row)
{
    const int height = row.bottom - row.top;
    // Both sides come to the row height less 3: a row {0, 20, 200, 40} gives {3, 21, 20, 38}, 17
    // by 17.
    return CRect(row.left + 3, row.top + 1, row.left + height, row.bottom - 2);
}
