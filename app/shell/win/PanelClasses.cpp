/*
 * Keeps one table of panel classes by name for the whole program, filled by registration and read
 * by lookup.
 */
#include "PanelClasses.h"

#include <map>
#include <string>

namespace {

// The effect, brush and composition panel subsystems add their classes here.
std::map<std::string, PanelClass>& Registry()
{
    // Built on first use, so it exists whenever a caller registers.
    static std::map<std::string, PanelClass> classes;
    return classes;
}

}  // namespace

void RegisterPanelClass(const PanelClass& panelClass)
{
    if (panelClass.name && panelClass.create) Registry()[panelClass.name] = panelClass;
}

void UnregisterPanelClass(const char* name)
{
    if (name) Registry().erase(name);
}

const PanelClass* FindPanelClass(const char* name)
{
    if (!name) return nullptr;
    auto found = Registry().find(name);
    // The pointer leads into the map and holds until that name is unregistered.
    return found == Registry().end() ? nullptr : &found->second;
}
