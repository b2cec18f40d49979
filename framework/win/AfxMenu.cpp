/*
 * Links menu handles back to CMenu objects through two maps, one filled by Attach and one by
 * FromHandle for handles no object is attached to. An attached object owns its menu and destroys
 * it in its destructor. The wrappers made by FromHandle only borrow theirs, and a registered
 * cleaner deletes them together.
 */
#include "win/AfxWin.h"

#include <unordered_map>

IMPLEMENT_DYNAMIC(CMenu, CObject)

namespace {

std::unordered_map<HMENU, CMenu*>& PermanentMenu() {
    static std::unordered_map<HMENU, CMenu*> m;
    return m;
}

std::unordered_map<HMENU, CMenu*>& TempMenu() {
    static std::unordered_map<HMENU, CMenu*> m;
    return m;
}

void CleanTempMenu() {
    for (auto& kv : TempMenu()) {
        // The destructor calls DestroyMenu, so the handle is cleared first; otherwise deleting a
        // wrapper would destroy a menu it only borrowed.
        kv.second->m_hMenu = nullptr;
        delete kv.second;
    }
    TempMenu().clear();
}

}  // namespace

// ---------------------------------------------------------------- CMenu ---

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandlePermanent(HMENU hMenu) {
    auto it = PermanentMenu().find(hMenu);
    return it == PermanentMenu().end() ? nullptr : it->second;
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (!hMenu) return nullptr;
    if (CMenu* p = FromHandlePermanent(hMenu)) return p;
    auto it = TempMenu().find(hMenu);
    if (it != TempMenu().end()) return it->second;
    static bool registered = (AfxRegisterTempMapCleaner(&CleanTempMenu), true);
    (void)registered;
    CMenu* p = new CMenu;
    p->m_hMenu = hMenu;
    TempMenu()[hMenu] = p;
    return p;
}

BOOL CMenu::Attach(HMENU hMenu) {
    if (!hMenu) return FALSE;
    m_hMenu = hMenu;
    PermanentMenu()[hMenu] = this;
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU h = m_hMenu;
    if (h) {
        auto it = PermanentMenu().find(h);
        // A later Attach of the same handle by another object replaces the entry, which must then
        // stay.
        if (it != PermanentMenu().end() && it->second == this) PermanentMenu().erase(it);
    }
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) {
    return Attach(::LoadMenuW(::GetModuleHandleW(nullptr), lpszResourceName));
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    // Detach runs first, so the map no longer lists the handle when the menu goes.
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    wchar_t buf[512] = {};
    int n = ::GetMenuStringW(m_hMenu, nIDItem, buf, 511, nFlags);
    rString = buf;
    return n;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}


CMenu* CMenu::FindOwnerOfItem(UINT nItemID) {
    // A lookup by command searches submenus too, so an item deep in a popup yields the attached
    // menu above it.
    for (auto& kv : PermanentMenu())
        if (::GetMenuState(kv.first, nItemID, MF_BYCOMMAND) != (UINT)-1) return kv.second;
    return nullptr;
}
