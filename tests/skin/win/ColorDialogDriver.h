// Answers the system colour dialogs a test makes the code under test open:
// each dialog that comes up takes the next planned answer (a colour and OK,
// or Cancel), posted to it before it runs its loop; the dialog's owner is
// recorded. A dialog without a planned answer is cancelled.
#pragma once

#include <windows.h>

#include <deque>
#include <vector>

namespace skintest {

class ColorDialogDriver {
public:
    ColorDialogDriver();
    ~ColorDialogDriver();
    ColorDialogDriver(const ColorDialogDriver&) = delete;
    ColorDialogDriver& operator=(const ColorDialogDriver&) = delete;

    void PlanOk(COLORREF color) { m_plan.push_back({true, color}); }
    void PlanCancel() { m_plan.push_back({false, 0}); }
    // The owners of the dialogs answered so far, in order.
    const std::vector<HWND>& Owners() const { return m_owners; }

private:
    struct Answer {
        bool ok;
        COLORREF color;
    };
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

    HHOOK m_hook = nullptr;
    std::deque<Answer> m_plan;
    std::vector<HWND> m_owners;
};

}  // namespace skintest
