// Presses a button (IDOK, IDCANCEL) in the first modal dialog this thread
// shows, once its loop runs; a test may look at the dialog first.
#pragma once

#include <windows.h>

#include <functional>

namespace dialogtest {

class ModalAnswer {
public:
    explicit ModalAnswer(UINT button, std::function<void(HWND)> look = nullptr);
    ~ModalAnswer();
    static bool Pressed() { return s_pressed; }

private:
    static void CALLBACK Press(HWND, UINT, UINT_PTR, DWORD);

    UINT_PTR m_timer;
    static UINT s_button;
    static bool s_pressed;
    static std::function<void(HWND)> s_look;
};

}  // namespace dialogtest
