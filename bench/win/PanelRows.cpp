/*
 * Filters the command line down to row arguments and tests each against a panel's lowered resource
 * name or its id.
 */
#include "PanelRows.h"

#include <cwchar>

std::string PanelRowName(const wchar_t* resourceName)
{
    if (std::wcsncmp(resourceName, L"IDD_", 4) == 0) resourceName += 4;
    std::string name;
    for (const wchar_t* c = resourceName; *c; ++c)
        name += char(*c >= L'A' && *c <= L'Z' ? *c - L'A' + L'a' : *c);
    return name;
}

std::vector<std::string> RowArguments(int argc, char** argv)
{
    std::vector<std::string> arguments;
    // An argument shorter than two characters, such as "-", compares unequal and is kept.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).compare(0, 2, "--") != 0) arguments.push_back(argv[i]);
    return arguments;
}

bool NamesRow(const std::string& argument, const std::string& name, unsigned templateId)
{
    // Text comparison: for id 150, "150" matches but "0150" does not.
    return argument == name || argument == std::to_string(templateId);
}

bool RowChosen(const std::vector<std::string>& arguments, const std::string& name, unsigned templateId)
{
    // Options alone also leave the list empty.
    if (arguments.empty()) return true;
    for (const std::string& argument : arguments)
        if (NamesRow(argument, name, templateId)) return true;
    return false;
}
