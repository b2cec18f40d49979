// What every tool dialog does to look itself: its caption and control
// texts from the dialog texts by key, its push buttons on the dialog
// button skin, the numbers typed into its edits, and the messages it
// shows over the main window.
#pragma once

#include "app/win/LangText.h"
#include "dialogs/EditCoupling.h"
#include "framework/win/AfxWin.h"

class CSkinButton;
class CSkinSliderCtrl;
class CComboBox;

// One control whose text the dialog texts replace; id 0 is the caption.
struct KeyedText {
    int id;
    const wchar_t* key;
};

// Texts of the controls that exist; a missing key gives an empty text.
void SetKeyedTexts(CWnd& dialog, std::initializer_list<KeyedText> texts);
void SkinToolButtons(std::initializer_list<CSkinButton*> buttons);
// A slider's range, page step and position without a notice.
void SetUpSlider(CSkinSliderCtrl& slider, int low, int high, int page, int pos);
// An edit showing a whole number ("%d").
void ShowNumber(CWnd& dialog, int editId, int value);
// The caret after the last character, scrolled into view.
void CaretToEnd(CWnd& dialog, int editId);
CString ControlText(const CWnd& dialog, int id);
// The whole number an edit that acts on each change holds: false while its
// text is a number still being typed ("", "-" on the way to -12), on which
// its slider waits.
bool TypedNumber(const CWnd& dialog, int editId, int& value);
// An edit left with a number still being typed shows its slider's `value`
// again, without the notice of a change.
void ShowHeldNumber(CWnd& dialog, EditCoupling& coupling, int editId, int value);
// Fills a list with the string table's texts and selects the first.
void FillListFromStrings(CComboBox& list, std::initializer_list<UINT> stringIds);
// Fills a list with the texts of the keys (the dialog texts unless another
// table holds them) and selects the first.
void FillListFromKeys(CComboBox& list, std::initializer_list<const wchar_t*> keys, CLangText& texts = g_dialogText);
// The message text of the key, shown over the main window.
int ShowToolMessage(const wchar_t* key, UINT type = MB_OK | MB_ICONINFORMATION);
