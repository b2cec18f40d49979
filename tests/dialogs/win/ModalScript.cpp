/*
 * Plays queued steps against the running thread's dialogs while a modal loop holds up the caller.
 * A 20 ms thread timer calls Tick, which reaches the script through g_script, so one script can be
 * live at a time. Play offers the step at m_next to the enabled, visible dialogs until one takes
 * it. The steps are closures that check the window, post a button press and return.
 */
#include "ModalScript.h"

#include "dialogs/win/PathDialog.h"

#include <algorithm>

namespace dialogtest {
namespace {

ModalScript* g_script = nullptr;

// This thread's visible dialog windows that take input (not those under
// a modal window).
std::vector<HWND> ThreadDialogs()
{
    std::vector<HWND> found;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM list) -> BOOL {
            wchar_t name[16] = {};
            ::GetClassNameW(window, name, 16);
            if (::IsWindowVisible(window) && ::IsWindowEnabled(window) && CString(name) == L"#32770")
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        (LPARAM)&found);
    return found;
}

// The first child of the class with a text, or null.
HWND ChildOfClass(HWND window, const wchar_t* className)
{
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        ::GetClassNameW(child, name, 16);
        if (CString(name).CompareNoCase(className) == 0 && ::GetWindowTextLengthW(child) > 0) return child;
    }
    return nullptr;
}

}  // namespace

ModalScript::ModalScript()
{
    g_script = this;
    m_timer = ::SetTimer(nullptr, 0, 20, Tick);
}

ModalScript::~ModalScript()
{
    ::KillTimer(nullptr, m_timer);
    g_script = nullptr;
}

void CALLBACK ModalScript::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_script) g_script->Play();
}

void ModalScript::Play()
{
    // A step may run a modal loop of its own (a message box over the
    // browser); its ticks wait for it.
    if (m_playing || Finished()) return;
    m_playing = true;
    // At most one step is played a tick. A step that returns false leaves m_next as it is, so it
    // is tried on the next window and again at later ticks.
    for (HWND window : ThreadDialogs())
        if (!Finished() && m_steps[m_next](window)) {
            ++m_next;
            break;
        }
    m_playing = false;
}

bool ModalScript::IsBrowser(HWND window) { return ::GetDlgItem(window, CPathDialog::IDC_BROWSE_TREE) != nullptr; }

ModalScript::Step ModalScript::TypeAndOk(const wchar_t* path)
{
    const CString text(path);
    // The press is posted, not sent: if sent, a message box brought up by OK would run inside this
    // step with m_playing still set, and no tick could answer it.
    return [text](HWND window) {
        HWND edit = ::GetDlgItem(window, CPathDialog::IDC_BROWSE_PATH);
        if (!IsBrowser(window) || !edit) return false;
        ::SetWindowTextW(edit, text);
        ::PostMessageW(window, WM_COMMAND, IDOK, 0);
        return true;
    };
}

ModalScript::Step ModalScript::OkOnSelection()
{
    return [ticks = 0](HWND window) mutable {
        HWND edit = ::GetDlgItem(window, CPathDialog::IDC_BROWSE_PATH);
        if (!IsBrowser(window) || !edit) return false;
        const bool filled = ::GetWindowTextLengthW(edit) > 0;
        // The count lives in the stored closure and grows at each look at a browser whose path box
        // is empty. The 1500th such look makes ticks 1500, no longer below the limit, so Cancel is
        // posted after about 30 seconds of 20 ms ticks.
        if (!filled && ++ticks < kSelectionTicks) return false;
        ::PostMessageW(window, WM_COMMAND, filled ? IDOK : IDCANCEL, 0);
        return true;
    };
}

ModalScript::Step ModalScript::PressIn(bool browser, int buttonId)
{
    return [browser, buttonId](HWND window) {
        if (IsBrowser(window) != browser) return false;
        ::PostMessageW(window, WM_COMMAND, buttonId, 0);
        return true;
    };
}

ModalScript::Step ModalScript::Answer(int buttonId) { return AnswerFirstOf({buttonId}); }

ModalScript::Step ModalScript::AnswerFirstOf(std::vector<int> buttonIds)
{
    return [this, buttonIds](HWND window) {
        // A message box: no folder tree, no edit box, a text.
        HWND label = ChildOfClass(window, L"Static");
        if (IsBrowser(window) || ::FindWindowExW(window, nullptr, L"Edit", nullptr) || !label) return false;
        const auto button =
            std::find_if(buttonIds.begin(), buttonIds.end(), [&](int id) { return ::GetDlgItem(window, id) != nullptr; });
        // A box with none of the listed buttons does not fit: its text is not kept and the step
        // goes on waiting.
        if (button == buttonIds.end()) return false;
        wchar_t text[1024] = {};
        ::GetWindowTextW(label, text, 1024);
        m_messages.push_back(text);
        ::PostMessageW(window, WM_COMMAND, *button, 0);
        return true;
    };
}

}  // namespace dialogtest
