// Answers modal windows as a user would while a modal loop runs: a thread
// timer looks at this thread's dialogs at every tick and plays the next
// step against the first one it fits. The folder browser is told apart from
// a message box by its folder tree.
#pragma once

#include "framework/win/AfxWin.h"

#include <functional>
#include <vector>

namespace dialogtest {

class ModalScript {
public:
    // What a step does with the window; false when it does not fit yet.
    using Step = std::function<bool(HWND window)>;

    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    void Then(Step step) { m_steps.push_back(std::move(step)); }
    bool Finished() const { return m_next == m_steps.size(); }
    // Texts of the message boxes the steps answered.
    const std::vector<CString>& Messages() const { return m_messages; }

    // Steps for the folder browser and for message boxes.
    static bool IsBrowser(HWND window);
    Step TypeAndOk(const wchar_t* path);
    // OK in the browser once its tree's selection has filled the path box,
    // so that the path taken is the one the browser gives; Cancel when the
    // box stays empty for kSelectionTicks ticks.
    Step OkOnSelection();
    static const int kSelectionTicks = 1500;
    Step PressIn(bool browser, int buttonId);
    Step Answer(int buttonId);  // a message box: its text kept, the button pressed
    // The first of the buttons that the box has: where another box than the
    // one expected may come, the test fails on its text rather than waiting
    // for a button it lacks.
    Step AnswerFirstOf(std::vector<int> buttonIds);

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void Play();

    std::vector<Step> m_steps;
    size_t m_next = 0;
    bool m_playing = false;
    std::vector<CString> m_messages;
    UINT_PTR m_timer = 0;
};

}  // namespace dialogtest
