#include "SavePrompt.h"

#include "ProgramSteps.h"
#include "driver/ProgramWindows.h"

namespace e2e {

namespace {

// Control ids of the common file dialog: the type list, and the file-name
// box: an edit of its own (older layout) or the edit inside the combo box
// that carries the id (newer one).
const int kTypeListId = 0x470;
const int kNameEditId = 0x480;
const int kNameComboId = 0x47C;
std::wstring ListText(HWND list, int row)
{
    const LRESULT length = SendBounded(list, CB_GETLBTEXTLEN, WPARAM(row), 0);
    if (length <= 0) return L"";
    std::wstring text(size_t(length) + 1, L'\0');
    const LRESULT copied = SendBounded(list, CB_GETLBTEXT, WPARAM(row), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(copied > 0 ? size_t(copied) : 0);
    return text;
}

}  // namespace

HWND PromptNameBox(HWND prompt)
{
    HWND edit = FindDescendant(prompt, kNameComboId, L"Edit");
    return edit ? edit : FindDescendant(prompt, kNameEditId, L"Edit");
}

bool AnswerSavePrompt(HWND prompt, const std::wstring& typeText, const std::wstring& path, std::wstring* why)
{
    HWND list = FindDescendant(prompt, kTypeListId, L"ComboBox");
    HWND name = PromptNameBox(prompt);
    if (!list || !name || !GetDlgItem(prompt, IDOK)) {
        *why = L"the prompt has no type list, name box or OK button; it holds:\n" + DescribeControls(prompt);
        return false;
    }
    // The dialog fills its type list while it starts, after the list is
    // there to be found.
    LRESULT count = 0;
    testsupport::PumpUntil([&] { return (count = SendBounded(list, CB_GETCOUNT, 0, 0)) > 0; }, kStepRounds);
    std::wstring rows;
    int chosen = -1;
    for (int row = 0; row < count && chosen < 0; ++row) {
        const std::wstring text = ListText(list, row);
        rows += L"  " + text + L"\n";
        if (text.compare(0, typeText.size(), typeText) == 0) chosen = row;
    }
    if (chosen < 0) {
        *why = L"no type row starts with \"" + typeText + L"\"; the rows are:\n" + rows;
        return false;
    }
    // Choosing a row with the mouse selects it and tells the dialog that the
    // selection changed and was taken.
    SendBounded(list, CB_SETCURSEL, WPARAM(chosen), 0);
    for (WORD note : {CBN_SELCHANGE, CBN_SELENDOK})
        SendBounded(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), note), reinterpret_cast<LPARAM>(list));
    if (!SetTextOf(name, path)) {
        *why = L"the file-name box took no text";
        return false;
    }
    PressButton(prompt, IDOK);
    return true;
}

}  // namespace e2e
