// The look the shell's small dialogs share: the skinned push buttons, and a
// caption, OK and Cancel named from the dialog texts under the dialog's key
// ("IDD_X", "m_okIDD_X", "m_cancIDD_X").
#pragma once

#include "skin/win/SkinButton.h"

void SkinDialogButton(CSkinButton& button);
void NameOkCancelDialog(CWnd& dialog, const wchar_t* key, CSkinButton& ok, CSkinButton& cancel);
