#include "MenuBarDriver.h"

#include "ProgramWindows.h"
#include "sidebars/MenuBarLayout.h"
#include "win/TestWindow.h"

#include <iterator>

namespace e2e {

namespace {

const int kDocumentMenu = 107;
const int kCloseButton = 1685;
const int kPopupRounds = 2000;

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

void PressKey(HWND wnd, WPARAM key) { PostMessageW(wnd, WM_KEYDOWN, key, 0); }

// A pop-up that was not open before; null when none came within the bound.
HWND WaitForNewPopup(DWORD processId, size_t openBefore)
{
    HWND popup = nullptr;
    testsupport::PumpUntil(
        [&] {
            const std::vector<HWND> popups = OpenPopups(processId);
            popup = popups.size() > openBefore ? popups.front() : nullptr;
            return popup != nullptr;
        },
        kPopupRounds);
    return popup;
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

int ArrowStepsTo(HMENU menu, int position)
{
    int steps = 0;
    for (int i = 0; i < position; ++i)
        if (!IsMenuSeparator(menu, i)) ++steps;
    return steps;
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
    const size_t openBefore = OpenPopups(processId).size();
    PostMessageW(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    return WaitForNewPopup(processId, openBefore);
}

bool MenuBarDriver::Choose(HWND mainWindow, DWORD processId, UINT command, std::wstring* why) const
{
    const std::vector<int> path = PathTo(command);
    if (path.empty()) {
        *why = L"the menu holds no command " + std::to_wstring(command);
        return false;
    }
    HWND page = FindMenuBarPage(mainWindow);
    if (!page) {
        *why = L"no menu bar page";
        return false;
    }
    HWND popup = OpenPopup(page, processId, path[0]);
    if (!popup) {
        *why = L"the menu bar opened no pop-up for " + ItemText(m_menu, path[0]);
        return false;
    }
    // Nothing is highlighted in a fresh pop-up: the first press reaches its
    // first entry. A sub-menu opens with its first entry highlighted.
    HMENU menu = GetSubMenu(m_menu, path[0]);
    int steps = 1;
    for (size_t level = 1; level < path.size(); ++level) {
        const int position = path[level];
        for (int i = ArrowStepsTo(menu, position) + steps; i > 0; --i) PressKey(popup, VK_DOWN);
        if (level + 1 == path.size()) break;
        const size_t openBefore = OpenPopups(processId).size();
        PressKey(popup, VK_RIGHT);
        popup = WaitForNewPopup(processId, openBefore);
        if (!popup) {
            *why = L"the sub-menu " + ItemText(menu, position) + L" did not open";
            return false;
        }
        menu = GetSubMenu(menu, position);
        steps = 0;
    }
    PressKey(popup, VK_RETURN);
    // The chosen command is posted before the pop-ups close: once they are
    // gone, what the caller posts next comes after it (a message it sends
    // is taken before posted ones, so it may come before the command).
    if (!testsupport::PumpUntil([&] { return OpenPopups(processId).empty(); }, kPopupRounds)) {
        for (size_t open = OpenPopups(processId).size(); open > 0; --open) PressKey(popup, VK_ESCAPE);
        *why = L"the menu stayed open after Enter on " + ItemText(menu, path.back()) + L" (greyed?)";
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
