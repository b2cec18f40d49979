// Choosing a command from the program's menu as a user does: a click on the
// menu bar page's item whose pop-up holds the command, then the pointer onto
// the entries down the pop-up and its sub-menus, each opening as the pointer
// rests on its entry, and a click on the command; the pointer then goes back
// where it was. The entry under the pointer is the one chosen, whatever
// else moves the highlight meanwhile. The menu's structure comes from the
// program file's own menu resource; where the page's items sit follows from
// their texts in the page's font, where a pop-up's entries sit from the
// heights of the owner-drawn menu's rows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

class MenuBarDriver {
public:
    // Reads the document menu of the program file; Loaded() tells whether
    // that worked.
    explicit MenuBarDriver(const std::wstring& programFile);
    ~MenuBarDriver();
    MenuBarDriver(const MenuBarDriver&) = delete;
    MenuBarDriver& operator=(const MenuBarDriver&) = delete;

    bool Loaded() const { return m_menu != nullptr; }
    // Every command in the menu's pop-ups, in menu order.
    std::vector<UINT> Commands() const;
    // Chooses the command in the main window's menu bar page and returns
    // once the menu has closed; a menu the program closed before the click,
    // or that stayed open after it, is opened again, a few times. False, with
    // the step that failed in `why`, when the program stayed in a menu or
    // dialog, a pop-up did not open, the command is not in a pop-up of the
    // menu or the menu stayed open at every try (a greyed entry takes the
    // click and does nothing).
    bool Choose(HWND mainWindow, DWORD processId, UINT command, std::wstring* why) const;
    // Opens the pop-up of a top-level item, once the program has settled
    // from a dialog or menu before, and waits for it; null when none came.
    HWND OpenPopup(HWND page, DWORD processId, int item) const;

private:
    // Menu positions from the top level down to the command; empty when the
    // menu does not hold it.
    std::vector<int> PathTo(UINT command) const;
    // Where the page shows the top-level item at a menu position.
    POINT ItemCentre(HWND page, int position) const;
    // The pointer down the open pop-up of path[0] and its sub-menus to the
    // command at the end of the path, and a click on it; false, with why,
    // when a sub-menu did not open, the menu stayed open after the click or
    // it closed before it (`again`: nothing was chosen, another try may do).
    bool PointAndClick(HWND popup, DWORD processId, HMENU menu, const std::vector<int>& path, bool* again,
                       std::wstring* why) const;

    HMENU m_menu = nullptr;
};

// Whether the entry at a position of a menu is a separator.
bool IsMenuSeparator(HMENU menu, int position);

// The menu bar page inside a main window: the parent of the document
// window's close button (1685) that it holds; null when there is none.
HWND FindMenuBarPage(HWND mainWindow);
// The process's open pop-up menus, top of the display's stack first (which
// is not always the newest).
std::vector<HWND> OpenPopups(DWORD processId);

}  // namespace e2e
