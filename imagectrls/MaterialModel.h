// The material browser's content: named groups of material pictures in
// display order, each item numbered by addition (its id) and by its place
// over the groups in display order (its display index), and the selection.
#pragma once

#include "framework/Afx.h"

#include <memory>
#include <vector>

struct MaterialItem {
    int id = 0;
    CString title;
    CString path;
    CString groupName;
};

struct MaterialGroup {
    int id = 0;
    CString name;
    BOOL open = FALSE;
    CRect groupRect;                 // header included, content coordinates
    CRect headerRect = CRect(0, 0, 0, 26);
    std::vector<std::unique_ptr<MaterialItem>> items;
    int buttonId = 0;                // 0: no button at the foot

    int ItemCount() const { return int(items.size()); }
    // The text the header shows: the part after the first "-", which only
    // orders the groups.
    CString Title() const;
};

class MaterialModel {
public:
    // The existing group of that name unchanged, else a new closed one.
    MaterialGroup* AddGroup(const CString& name, int buttonId);
    // Null for an empty group name or when title and path are both empty;
    // a missing group is made with the default button id.
    MaterialItem* AddItem(const CString& groupName, const CString& title, const CString& path);
    MaterialGroup* FindGroup(const CString& name) const;
    // Whether a group pointer (as a message carries it) is one of ours.
    bool HasGroup(const MaterialGroup* group) const;

    int GroupCount() const { return int(m_groups.size()); }
    int ItemCount() const { return m_itemCount; }
    // Group at display position i (0-based), null past the end.
    MaterialGroup* GroupAt(int i) const;
    // The item at display index `index` over the groups in display order.
    MaterialItem* GetItemByIndex(int index) const;
    // The display index of an item of ours, -1 for any other.
    int IndexOf(const MaterialItem* item) const;
    // The group holding display index `index`, null past the last item.
    MaterialGroup* GroupOfIndex(int index) const;

    // Display order by name, case-insensitively; ids stay.
    void SortGroups();
    void Clear();

    int defaultButtonId = 0;
    int selectedId = -1;  // a display index
    CString selectedPath;

private:
    std::vector<std::unique_ptr<MaterialGroup>> m_groups;  // display order
    int m_itemCount = 0;
};
