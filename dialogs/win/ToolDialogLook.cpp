/*
 * Small helpers that tool dialogs call while setting themselves up and while numbers are typed
 * into their edits. The number helpers share one rule: text that is only the start of a number is
 * neither taken as a value nor overwritten until ShowHeldNumber is called.
 */
#include "ToolDialogLook.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "dialogs/DialogNumbers.h"
#include "document/win/DemoDocShell.h"
#include "skin/NumberText.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinSliderCtrl.h"

void SetKeyedTexts(CWnd& dialog, std::initializer_list<KeyedText> texts)
{
    for (const KeyedText& t : texts) {
        const CString text = g_dialogText.GetText(t.key);
        // Id 0 goes to the dialog's own title. An id without a control is skipped, so one list can
        // serve dialogs that lack some of the controls.
        if (t.id == 0) dialog.SetWindowText(text);
        else if (HWND control = ::GetDlgItem(dialog.m_hWnd, t.id)) ::SetWindowTextW(control, text);
    }
}

void SkinToolButtons(std::initializer_list<CSkinButton*> buttons)
{
    for (CSkinButton* button : buttons) button->SetSkin(g_strAppFolder + L"\\data\\images\\DlgButtonBG.png", 5, 5);
}

void SetUpSlider(CSkinSliderCtrl& slider, int low, int high, int page, int pos)
{
    slider.SetRange(low, high);
    slider.SetPageStep(page);
    slider.SetPos(pos);
}

void ShowNumber(CWnd& dialog, int editId, int value)
{
    CString text;
    text.Format(L"%d", value);
    dialog.SetDlgItemText(editId, text);
}

void CaretToEnd(CWnd& dialog, int editId)
{
    HWND edit = ::GetDlgItem(dialog.m_hWnd, editId);
    if (!edit) return;
    // Equal start and end positions place the caret without selecting text. EM_SETSEL does not
    // scroll, hence the second message.
    const int length = ::GetWindowTextLengthW(edit);
    ::SendMessageW(edit, EM_SETSEL, length, length);
    ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

CString ControlText(const CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

bool TypedNumber(const CWnd& dialog, int editId, int& value)
{
    const CString text = ControlText(dialog, editId);
    // `value` is left alone on false, so the caller keeps its last number.
    if (IsNumberBegun(text)) return false;
    value = LeadingInt(text);
    return true;
}

// An edit left at "-" with the slider at 12 shows 12 again, while a finished "-5" stays as typed.
void ShowHeldNumber(CWnd& dialog, EditCoupling& coupling, int editId, int value)
{
    if (!IsNumberBegun(ControlText(dialog, editId))) return;
    // Writing the text raises a change notice during the call itself, so the guard has to live
    // until ShowNumber returns.
    EditCoupling::Quiet quiet(coupling);
    ShowNumber(dialog, editId, value);
}

// Entries keep the order given, so a caller may use the selected index as a value. Clearing first
// lets the list be filled again without duplicates.
void FillListFromStrings(CComboBox& list, std::initializer_list<UINT> stringIds)
{
    list.ResetContent();
    for (UINT id : stringIds) {
        CString text;
        text.LoadString(id);
        list.AddString(text);
    }
    list.SetCurSel(0);
}

void FillListFromKeys(CComboBox& list, std::initializer_list<const wchar_t*> keys, CLangText& texts)
{
    list.ResetContent();
    for (const wchar_t* key : keys) list.AddString(texts.GetText(key));
    list.SetCurSel(0);
}

int ShowToolMessage(const wchar_t* key, UINT type) { return GetAppShell().MessageBox(g_messageText.GetText(key), type); }
