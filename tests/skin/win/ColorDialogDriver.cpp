/*
 * Intercepts window activation on the current thread with a CBT hook and answers the colour
 * dialogs it recognises there. The callback is static, so it reaches the planned answers and the
 * owner list through the file-wide pointer, which the constructor sets and the destructor clears.
 * A driver must therefore exist before the dialog opens and outlive it.
 */
#include "ColorDialogDriver.h"


namespace skintest {

namespace {

ColorDialogDriver* g_driver = nullptr;

bool IsColorDialog(HWND wnd)
{
    wchar_t name[16] = {};
    ::GetClassNameW(wnd, name, 16);
    return wcscmp(name, L"#32770") == 0 && ::GetDlgItem(wnd, 706) != nullptr;  // the red edit
}

}  // namespace

ColorDialogDriver::ColorDialogDriver()
{
    g_driver = this;
    m_hook = ::SetWindowsHookExW(WH_CBT, Hook, nullptr, ::GetCurrentThreadId());
}

ColorDialogDriver::~ColorDialogDriver()
{
    if (m_hook) ::UnhookWindowsHookEx(m_hook);
    g_driver = nullptr;
}

LRESULT CALLBACK ColorDialogDriver::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    HWND wnd = HWND(wParam);
    // A dialog can be activated more than once. The window property marks it, so that one dialog
    // uses up one answer and records its owner once.
    if (code == HCBT_ACTIVATE && g_driver && IsColorDialog(wnd) && !::GetPropW(wnd, L"answered")) {
        ::SetPropW(wnd, L"answered", HANDLE(1));
        g_driver->m_owners.push_back(::GetWindow(wnd, GW_OWNER));
        Answer answer{false, 0};
        if (!g_driver->m_plan.empty()) {
            answer = g_driver->m_plan.front();
            g_driver->m_plan.pop_front();
        }
        if (answer.ok) {
            // The red, green and blue fields of the full-open dialog.
            ::SetDlgItemInt(wnd, 706, GetRValue(answer.color), FALSE);
            ::SetDlgItemInt(wnd, 707, GetGValue(answer.color), FALSE);
            ::SetDlgItemInt(wnd, 708, GetBValue(answer.color), FALSE);
        }
        ::PostMessageW(wnd, WM_COMMAND, answer.ok ? IDOK : IDCANCEL, 0);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace skintest
