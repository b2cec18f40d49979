/*
 * Notes the thread's visible dialogs in the constructor, then lets a thread timer look for one
 * that was not among them. The timer callback hands that dialog to the look function and posts the
 * button's WM_COMMAND. A timer callback gets no object, so the state is static and a second live
 * instance would overwrite the first one's.
 */
#include "ModalAnswer.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace dialogtest {

UINT ModalAnswer::s_button = IDOK;
bool ModalAnswer::s_pressed = false;
std::function<void(HWND)> ModalAnswer::s_look;

namespace {

// The dialogs shown before the answer was set up (a modeless one under test).
std::vector<HWND> s_before;

BOOL CALLBACK CollectDialogs(HWND wnd, LPARAM list)
{
    wchar_t name[16] = {};
    ::GetClassNameW(wnd, name, 16);
    if (::IsWindowVisible(wnd) && wcscmp(name, L"#32770") == 0) reinterpret_cast<std::vector<HWND>*>(list)->push_back(wnd);
    return TRUE;
}

HWND NewDialog()
{
    std::vector<HWND> now;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectDialogs, LPARAM(&now));
    for (HWND wnd : now)
        if (std::find(s_before.begin(), s_before.end(), wnd) == s_before.end()) return wnd;
    return nullptr;
}

}  // namespace

ModalAnswer::ModalAnswer(UINT button, std::function<void(HWND)> look)
{
    s_button = button;
    s_pressed = false;
    s_look = std::move(look);
    s_before.clear();
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectDialogs, LPARAM(&s_before));
    m_timer = ::SetTimer(nullptr, 0, 1, Press);
}

ModalAnswer::~ModalAnswer()
{
    ::KillTimer(nullptr, m_timer);
    s_look = nullptr;
}

void CALLBACK ModalAnswer::Press(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = NewDialog();
    if (!dialog || s_pressed) return;
    // Set before the look runs, so that a tick arriving while the look pumps messages returns at
    // the check above.
    s_pressed = true;
    if (s_look) s_look(dialog);
    ::PostMessageW(dialog, WM_COMMAND, s_button, 0);
}

}  // namespace dialogtest
