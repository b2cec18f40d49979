/*
 * Offers a key message first to the active photo window's accelerators, then to the caller's
 * table, unless the edit box it is addressed to needs the key; both tables send their commands to
 * the main window.
 */
#include "MainWindowKeys.h"

#include "framework/win/AfxMDI.h"
#include "res/resource.h"

namespace {

bool Held(int key) { return ::GetKeyState(key) < 0; }

bool IsEditsOwnKey(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_CHAR) return false;
    if (!IsEditBox(msg.hwnd) || Held(VK_MENU)) return false;
    const WPARAM key = msg.wParam;
    // WM_CHAR carries a character, not a key code: 'p' is 0x70, the same number as VK_F1, so the
    // function key range is tested for WM_KEYDOWN only.
    if (!Held(VK_CONTROL)) return msg.message == WM_CHAR || key < VK_F1 || key > VK_F24;
    return key == 'Z' || key == 'X' || key == 'C' || key == 'V' || key == 'A';
}

// The keys of the active photo window; null without one.
HACCEL ActivePhotoKeys(CWnd& main)
{
    CMDIFrameWnd* frame = DYNAMIC_DOWNCAST(CMDIFrameWnd, &main);
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    return child ? child->m_hAccelTable : nullptr;
}

}  // namespace

bool IsEditBox(HWND wnd)
{
    wchar_t className[16] = {};
    ::GetClassNameW(wnd, className, 16);
    // A longer class name is cut to 15 characters and a failed call leaves the buffer empty;
    // neither matches.
    return ::lstrcmpiW(className, L"Edit") == 0;
}

HACCEL LoadMainWindowKeys() { return ::LoadAcceleratorsW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME)); }

BOOL TranslateMainWindowKey(HACCEL table, MSG* pMsg)
{
    CWnd* pMain = AfxGetMainWnd();
    if (!table || !pMain || !pMain->m_hWnd || IsEditsOwnKey(*pMsg)) return FALSE;
    const HACCEL photoKeys = ActivePhotoKeys(*pMain);
    if (photoKeys && ::TranslateAcceleratorW(pMain->m_hWnd, photoKeys, pMsg)) return TRUE;
    return ::TranslateAcceleratorW(pMain->m_hWnd, table, pMsg);
}
