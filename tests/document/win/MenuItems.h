// The command items of a menu resource with their paths, for the tests that
// check commands against the menus a user sees.
#pragma once

#include "framework/win/AfxWin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

struct MenuItem {
    UINT id;
    std::wstring path;  // pop-ups and item text joined by '/'
};

struct MenuDestroyer {
    void operator()(HMENU menu) const { ::DestroyMenu(menu); }
};
using MenuHandle = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroyer>;

inline std::string Utf8(const std::wstring& text) { return CString(text.c_str()).ToUtf8(); }

inline void CollectItems(HMENU menu, const std::wstring& path, std::vector<MenuItem>& items)
{
    for (int i = 0, count = ::GetMenuItemCount(menu); i < count; ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = ARRAYSIZE(text);
        ASSERT_TRUE(::GetMenuItemInfoW(menu, UINT(i), TRUE, &info)) << Utf8(path);
        if (info.fType & MFT_SEPARATOR) continue;
        if (info.hSubMenu)
            CollectItems(info.hSubMenu, path + text + L"/", items);
        else
            items.push_back({info.wID, path + text});
    }
}

// Every command item of the menu resource, pop-ups walked depth first.
inline std::vector<MenuItem> LoadMenuItems(UINT resourceId)
{
    MenuHandle menu(::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId)));
    std::vector<MenuItem> items;
    if (menu) CollectItems(menu.get(), L"", items);
    return items;
}
