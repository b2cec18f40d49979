#include "MenuBarDriver.h"

#include "ProgramWindows.h"
#include "sidebars/MenuBarLayout.h"
#include "skin/MenuItemLayout.h"
#include "win/TestWindow.h"

#include <algorithm>
#include <iterator>

namespace e2e {

namespace {

const int kDocumentMenu = 107;
const int kCloseButton = 1685;
const int kPopupRounds = 2000;
const int kNudgeRounds = 50;
const int kChooseAttempts = 3;
const int kRestRounds = 5;

// The page draws its items' texts in 13-pixel SimSun.
HFONT CreatePageFont()
{
    return CreateFontW(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0x50, L"宋体");
}

std::wstring ItemText(HMENU menu, int position)
{
    wchar_t text[256] = {};
    GetMenuStringW(menu, UINT(position), text, int(std::size(text)), MF_BYPOSITION);
    return text;
}

bool FindIn(HMENU menu, UINT command, std::vector<int>* path)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        path->push_back(i);
        if (HMENU sub = GetSubMenu(menu, i)) {
            if (FindIn(sub, command, path)) return true;
        } else if (GetMenuItemID(menu, i) == command) {
            return true;
        }
        path->pop_back();
    }
    return false;
}

void CollectCommands(HMENU menu, std::vector<UINT>* commands)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i))
            CollectCommands(sub, commands);
        else if (!IsMenuSeparator(menu, i))
            commands->push_back(GetMenuItemID(menu, i));
    }
}

std::wstring PointText(POINT at)
{
    return std::to_wstring(at.x) + L"," + std::to_wstring(at.y);
}

// The pointer brought onto a point of an open menu by a report of the
// mouse. While its menu is open the program holds the display's pointer
// grab, so the display refuses to move its pointer for another program and
// the position read back turns to the display's after a moment: only the
// report itself carries the point to the menu, as the mouse's do.
void ReportPointerAt(POINT at)
{
    INPUT move = MouseInput(at, 0);
    SendInput(1, &move, sizeof move);
}

// The pointer rested on a point of an open menu for a few rounds, as a hand
// rests on an entry before it clicks, so that the menu has taken the move
// before the press; each round reports it again, so that the position the
// program reads never turns to the display's.
void RestPointerAt(POINT at)
{
    int rounds = 0;
    testsupport::PumpUntil(
        [&] {
            ReportPointerAt(at);
            return ++rounds >= kRestRounds;
        },
        kRestRounds);
}

// The process's pop-up that is not among those open before; null when none
// is. Not the top one of the stack: on a loaded machine the display can
// restack a pop-up that was open before above the sub-menu it just opened.
HWND NewPopup(DWORD processId, const std::vector<HWND>& before)
{
    for (const HWND popup : OpenPopups(processId))
        if (std::find(before.begin(), before.end(), popup) == before.end()) return popup;
    return nullptr;
}

// A pop-up that was not open before; null when none came within the bound.
HWND WaitForNewPopup(DWORD processId, const std::vector<HWND>& before)
{
    HWND popup = nullptr;
    testsupport::PumpUntil([&] { return (popup = NewPopup(processId, before)) != nullptr; }, kPopupRounds);
    return popup;
}

// Whether the program's window thread can take a menu now: no menu is
// tracking, and no modal dialog holds the main window disabled or is still
// shown while it ends.
// Empty when it can; otherwise what holds it.
// Escape posted to every pop-up the program shows.
void CloseOpenPopups(DWORD processId)
{
    for (const HWND open : OpenPopups(processId)) PostMessageW(open, WM_KEYDOWN, VK_ESCAPE, 0);
}

std::wstring UnsettledForMenu(HWND page, DWORD processId)
{
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof gui;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(page, nullptr), &gui)) return L"its window thread is gone";
    if (gui.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE))
        return L"a menu is still tracking (" + std::to_wstring(OpenPopups(processId).size()) + L" pop-ups shown)";
    if (HWND dialog = FindDialog(processId)) {
        wchar_t title[128] = {};
        GetWindowTextW(dialog, title, int(std::size(title)));
        return L"the dialog \"" + std::wstring(title) + L"\" is open";
    }
    if (!IsWindowEnabled(GetAncestor(page, GA_ROOT))) return L"the main window stays disabled";
    return {};
}

bool SettledForMenu(HWND page, DWORD processId)
{
    return UnsettledForMenu(page, processId).empty();
}

// The middle of a pop-up's entry on the screen: the rows have the owner-drawn
// menu's heights, between equal margins at the top and the bottom.
POINT EntryCentre(HWND popup, HMENU menu, int position)
{
    int top = 0, height = 0;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (i == position) top = height;
        height += IsMenuSeparator(menu, i) ? menulayout::kSeparatorHeight : menulayout::kItemHeight;
    }
    RECT rect = {};
    GetWindowRect(popup, &rect);
    const int margin = (rect.bottom - rect.top - height) / 2;
    return {(rect.left + rect.right) / 2, rect.top + margin + top + menulayout::kItemHeight / 2};
}

}  // namespace

bool IsMenuSeparator(HMENU menu, int position)
{
    // Not GetMenuState: for an entry with a sub-menu its high byte is the
    // sub-menu's entry count, which can hold the separator's bit.
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    return GetMenuItemInfoW(menu, UINT(position), TRUE, &info) && (info.fType & MFT_SEPARATOR);
}

MenuBarDriver::MenuBarDriver(const std::wstring& programFile)
{
    if (HMODULE module = LoadLibraryExW(programFile.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
        m_menu = LoadMenuW(module, MAKEINTRESOURCEW(kDocumentMenu));
        FreeLibrary(module);
    }
}

MenuBarDriver::~MenuBarDriver()
{
    if (m_menu) DestroyMenu(m_menu);
}

std::vector<UINT> MenuBarDriver::Commands() const
{
    std::vector<UINT> commands;
    for (int i = 0; m_menu && i < GetMenuItemCount(m_menu); ++i)
        if (HMENU sub = GetSubMenu(m_menu, i)) CollectCommands(sub, &commands);
    return commands;
}

std::vector<int> MenuBarDriver::PathTo(UINT command) const
{
    std::vector<int> path;
    if (!m_menu || !FindIn(m_menu, command, &path)) path.clear();
    return path;
}

POINT MenuBarDriver::ItemCentre(HWND page, int position) const
{
    std::vector<int> widths;
    HDC dc = GetDC(page);
    HFONT font = CreatePageFont();
    HGDIOBJ old = SelectObject(dc, font);
    for (int i = 0; i < GetMenuItemCount(m_menu); ++i) {
        if (!GetSubMenu(m_menu, i)) {
            widths.push_back(-1);
            continue;
        }
        std::wstring text = ItemText(m_menu, i);
        RECT measured = {};
        DrawTextW(dc, text.c_str(), int(text.size()), &measured, DT_CALCRECT | DT_SINGLELINE);
        widths.push_back(measured.right - measured.left);
    }
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(page, dc);
    for (const MenuBarItem& item : LayOutMenuBar(widths))
        if (item.position == position) return {item.rect.CenterPoint().x, item.rect.CenterPoint().y};
    return {-1, -1};
}

HWND MenuBarDriver::OpenPopup(HWND page, DWORD processId, int item) const
{
    const POINT centre = ItemCentre(page, item);
    if (centre.x < 0) return nullptr;
    if (!testsupport::PumpUntil([&] { return SettledForMenu(page, processId); }, kPopupRounds)) return nullptr;
    const std::vector<HWND> before = OpenPopups(processId);
    PostMessageW(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    return WaitForNewPopup(processId, before);
}

bool MenuBarDriver::Choose(HWND mainWindow, DWORD processId, UINT command, std::wstring* why) const
{
    // The bar shows only the top level's pop-ups.
    const std::vector<int> path = PathTo(command);
    if (path.size() < 2) {
        *why = L"no pop-up of the menu holds the command " + std::to_wstring(command);
        return false;
    }
    HWND page = FindMenuBarPage(mainWindow);
    if (!page) {
        *why = L"no menu bar page";
        return false;
    }
    POINT pointer = {};
    GetCursorPos(&pointer);
    // A menu the program closes by itself before the click (an activation
    // that arrives late), or one that stays open after it, has chosen
    // nothing: it is closed and opened again.
    bool chosen = false, again = true;
    for (int attempt = 0; attempt < kChooseAttempts && !chosen && again; ++attempt) {
        // Escape again now and then, as a user presses it again: a pop-up
        // still opening when the first one went has not seen it.
        int round = 0;
        const auto settled = [&] {
            if (round++ % kNudgeRounds == 0) CloseOpenPopups(processId);
            return SettledForMenu(page, processId);
        };
        if (!testsupport::PumpUntil(settled, kPopupRounds)) {
            *why = L"the program did not settle for a menu: " + UnsettledForMenu(page, processId);
            break;
        }
        HWND popup = OpenPopup(page, processId, path[0]);
        if (!popup) {
            *why = L"the menu bar opened no pop-up for " + ItemText(m_menu, path[0]);
            break;
        }
        chosen = PointAndClick(popup, processId, GetSubMenu(m_menu, path[0]), path, &again, why);
    }
    if (!chosen) CloseOpenPopups(processId);
    // Back where it was, so that nothing the menu covered keeps a hover or
    // the pointer's look of a tool.
    MovePointer(pointer, kPopupRounds);
    return chosen;
}

bool MenuBarDriver::PointAndClick(HWND popup, DWORD processId, HMENU menu, const std::vector<int>& path,
                                  bool* again, std::wstring* why) const
{
    *again = false;
    for (size_t level = 1;; ++level) {
        const int position = path[level];
        POINT entry = EntryCentre(popup, menu, position);
        if (level + 1 == path.size()) {
            RestPointerAt(entry);
            entry = EntryCentre(popup, menu, position);
            if (OpenPopups(processId).size() < path.size() - 1 || !IsWindowVisible(popup)) {
                *again = true;
                *why = L"the menu closed before the click on " + ItemText(menu, position);
                return false;
            }
            ClickAt(entry);
            break;
        }
        // A sub-menu opens as the pointer rests on its entry. Now and then
        // the pointer moves by a pixel within the entry, so that a move the
        // menu missed, or one a late report of the pointer undid, comes again.
        const std::vector<HWND> before = OpenPopups(processId);
        int round = 0;
        const auto openedOrClosed = [&] {
            const size_t open = OpenPopups(processId).size();
            // The pop-up that holds the entry can be gone while as many are
            // open: a press the program took late closed the menu and
            // opened it again, in a window of its own.
            const bool gone = !IsWindowVisible(popup);
            if (open != before.size() || gone) {
                *again = open < before.size() || gone;
                return true;
            }
            // The entry is found again: a pop-up still being placed
            // when it was first measured has moved since.
            if (++round % kNudgeRounds == 0) {
                entry = EntryCentre(popup, menu, position);
                ReportPointerAt({entry.x + (round / kNudgeRounds) % 2, entry.y});
            }
            return false;
        };
        ReportPointerAt(entry);
        if (!testsupport::PumpUntil(openedOrClosed, kPopupRounds) || *again) {
            RECT shown = {};
            GetWindowRect(popup, &shown);
            *why = L"the sub-menu " + ItemText(menu, position) + L" did not open" +
                   (*again ? L": the menu closed" : L"") + L" (its entry at " + PointText(entry) +
                   L", the pop-up from " + PointText({shown.left, shown.top}) + L" to " +
                   PointText({shown.right, shown.bottom}) + L")";
            return false;
        }
        popup = NewPopup(processId, before);
        if (!popup) {
            *again = true;
            *why = L"the sub-menu " + ItemText(menu, position) + L" closed as it opened";
            return false;
        }
        menu = GetSubMenu(menu, position);
    }
    // The chosen command is posted before the pop-ups close: once they are
    // gone, what the caller posts next comes after it (a message it sends
    // is taken before posted ones, so it may come before the command).
    if (!testsupport::PumpUntil([&] { return OpenPopups(processId).empty(); }, kPopupRounds)) {
        *why = L"the menu stayed open after a click on " + ItemText(menu, path.back()) + L" (greyed?)";
        // Tried again, as a user clicks again on an entry greyed for a
        // moment or after a click the menu missed.
        *again = true;
        return false;
    }
    return true;
}

HWND FindMenuBarPage(HWND mainWindow)
{
    HWND closeButton = FindDescendant(mainWindow, kCloseButton);
    return closeButton ? GetParent(closeButton) : nullptr;
}

std::vector<HWND> OpenPopups(DWORD processId)
{
    std::vector<HWND> popups;
    for (HWND wnd : TopLevelWindows(processId))
        if (ClassOf(wnd) == L"#32768") popups.push_back(wnd);
    return popups;
}

}  // namespace e2e
