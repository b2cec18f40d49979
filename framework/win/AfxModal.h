// Modal windows and what they own: the safe owner of a dialog, prompt or
// message box (the window the user works in, never the main window under a
// modal dialog), and the closes that wait until every modal loop has ended.
#pragma once

#include <windows.h>

class CWnd;

// The window a modal dialog, prompt or box opened for pParent is owned by:
// the top-level window of pParent (of the main window when none), or the
// window last active over it. A prompt asked for by a dialog over the main
// window is so owned by that dialog, and gives input back to it when it
// ends; owned by the disabled main window, it would enable it again.
HWND AfxGetSafeOwner(CWnd* pParent);

// Marks a modal loop over `owner` (a dialog's, a system prompt's, a message
// box's) while it lives; pWnd is the loop's window when the framework has
// one (its m_hWnd read when needed), else it is found as the system dialog
// that `owner` owns. When the last loop ends, the closes deferred meanwhile
// are posted again.
class CModalScope {
public:
    explicit CModalScope(HWND owner, CWnd* pWnd = nullptr);
    ~CModalScope();
    CModalScope(const CModalScope&) = delete;
    CModalScope& operator=(const CModalScope&) = delete;
};

// For a close of a photo or of the program (a frame's WM_CLOSE, a close
// command) that arrives while a modal loop runs: a dialog working on the
// photo must not outlive it. TRUE when a loop runs: the innermost window is
// cancelled (as its Cancel button would), each loop outside it in turn as the
// one inside ends, and the message is posted again once they all have; the
// caller then does nothing now. The same close asked again while it waits
// waits once. FALSE when none runs.
BOOL AfxDeferUntilModalEnds(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// A close (as above) for as long as its handler runs, its questions
// included. It runs now unless a modal loop runs, when it waits as
// AfxDeferUntilModalEnds says. The same close asked again while it runs (the
// task bar's close under the close box's question) is dropped: the question
// open already asks what it would ask, and cancelling it would ask again.
// The handler's base, asked for the same close with no loop between, runs.
class CCloseScope {
public:
    CCloseScope(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    ~CCloseScope();
    CCloseScope(const CCloseScope&) = delete;
    CCloseScope& operator=(const CCloseScope&) = delete;

    // FALSE when the caller is to do nothing now.
    BOOL Runs() const { return m_runs; }

private:
    BOOL m_runs = FALSE;
    bool m_counted = false;  // this scope marks the close as running
};
