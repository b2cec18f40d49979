/*
 * Works only on windows the caller has already created and keeps no state of its own; texts and
 * skin are applied anew at each call.
 */
#include "DialogLook.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"

void SkinDialogButton(CSkinButton& button) { button.SetSkin(g_strAppFolder + L"\\data\\images\\DlgButtonBG.png", 5, 5); }

void NameOkCancelDialog(CWnd& dialog, const wchar_t* key, CSkinButton& ok, CSkinButton& cancel)
{
    dialog.SetWindowText(g_dialogText.GetText(key));
    ok.SetWindowText(g_dialogText.GetText(CString(L"m_ok") + key));
    cancel.SetWindowText(g_dialogText.GetText(CString(L"m_canc") + key));
    for (CSkinButton* button : {&ok, &cancel}) SkinDialogButton(*button);
}

void CentrePromptOverOwner(CWnd& panel)
{
    // The panel is a child of the prompt, so its parent is the window to move. A missing parent or
    // owner leaves the prompt where it is.
    const HWND prompt = panel.m_hWnd ? ::GetParent(panel.m_hWnd) : nullptr;
    const HWND owner = prompt ? ::GetWindow(prompt, GW_OWNER) : nullptr;
    if (owner) CWnd::FromHandle(prompt)->CenterWindow(CWnd::FromHandle(owner));
}
