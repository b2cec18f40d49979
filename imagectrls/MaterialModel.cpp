/*
 * Owns the groups and, through them, their items, and finds both by name, by pointer or by display
 * index. Display indexes are counted afresh by walking the groups, so sorting or adding changes
 * them while ids stay.
 */
#include "MaterialModel.h"

#include <algorithm>

CString MaterialGroup::Title() const
{
    // "01-Wood" shows as "Wood", and "a-b-c" as "b-c".
    const int dash = name.Find(L'-');
    return dash >= 0 ? name.Mid(dash + 1) : name;
}

MaterialGroup* MaterialModel::AddGroup(const CString& name, int buttonId)
{
    if (MaterialGroup* g = FindGroup(name)) return g;
    auto g = std::make_unique<MaterialGroup>();
    g->id = int(m_groups.size());
    g->name = name;
    g->buttonId = buttonId;
    m_groups.push_back(std::move(g));
    return m_groups.back().get();
}

MaterialItem* MaterialModel::AddItem(const CString& groupName, const CString& title, const CString& path)
{
    if (groupName.IsEmpty() || (title.IsEmpty() && path.IsEmpty())) return nullptr;
    MaterialGroup* g = AddGroup(groupName, defaultButtonId);
    auto item = std::make_unique<MaterialItem>();
    item->id = m_itemCount++;
    item->title = title;
    item->path = path;
    item->groupName = groupName;
    g->items.push_back(std::move(item));
    return g->items.back().get();
}

MaterialGroup* MaterialModel::FindGroup(const CString& name) const
{
    for (const auto& g : m_groups)
        if (g->name == name) return g.get();
    return nullptr;
}

bool MaterialModel::HasGroup(const MaterialGroup* group) const
{
    // Compares addresses without reading through the pointer, so a group that is already gone can
    // be asked about.
    return group && std::any_of(m_groups.begin(), m_groups.end(), [&](const auto& g) { return g.get() == group; });
}

MaterialGroup* MaterialModel::GroupAt(int i) const
{
    return i >= 0 && i < int(m_groups.size()) ? m_groups[size_t(i)].get() : nullptr;
}

MaterialGroup* MaterialModel::GroupOfIndex(int index) const
{
    if (index < 0) return nullptr;
    for (const auto& g : m_groups) {
        if (index < g->ItemCount()) return g.get();
        // With groups of 2 and 3 items, index 3 becomes 1 and falls in the second group; empty
        // groups are passed over.
        index -= g->ItemCount();
    }
    return nullptr;
}

MaterialItem* MaterialModel::GetItemByIndex(int index) const
{
    MaterialGroup* g = GroupOfIndex(index);
    if (!g) return nullptr;
    for (int i = 0; GroupAt(i) != g; i++) index -= GroupAt(i)->ItemCount();
    return g->items[size_t(index)].get();
}

int MaterialModel::IndexOf(const MaterialItem* item) const
{
    int index = 0;
    for (const auto& g : m_groups)
        for (const auto& own : g->items) {
            if (own.get() == item) return index;
            ++index;
        }
    return -1;
}

void MaterialModel::SortGroups()
{
    // Groups whose names compare equal keep their order. The selection is a display index and is
    // not adjusted here.
    std::stable_sort(m_groups.begin(), m_groups.end(),
                     [](const auto& a, const auto& b) { return a->name.CompareNoCase(b->name) < 0; });
}

void MaterialModel::Clear()
{
    // Frees the groups and items, so pointers handed out earlier end here; the default button id
    // stays.
    m_groups.clear();
    m_itemCount = 0;
    selectedId = -1;
    selectedPath.Empty();
}
