// The look the shell's small dialogs share: the skinned push buttons, a
// caption, OK and Cancel named from the dialog texts under the dialog's key
// ("IDD_X", "m_okIDD_X", "m_cancIDD_X"), and the file prompts' place.
#pragma once

#include "skin/win/SkinButton.h"

void SkinDialogButton(CSkinButton& button);
void NameOkCancelDialog(CWnd& dialog, const wchar_t* key, CSkinButton& ok, CSkinButton& cancel);

// The system prompt that holds the added panel comes up over the middle of
// its owner (the main window), not at the owner's corner.
void CentrePromptOverOwner(CWnd& panel);
