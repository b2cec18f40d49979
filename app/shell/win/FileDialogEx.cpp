/*
 * Widens the name buffer of the system's file prompt, reports a selection that overflows it and
 * centres the prompt over its owner.
 */
#include "FileDialogEx.h"

#include "DialogLook.h"

#include "app/win/LangText.h"
#include "document/win/DemoDocShell.h"

IMPLEMENT_DYNAMIC(CFileDialogEx, CFileDialog)

CFileDialogEx::CFileDialogEx(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                             LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd)
{
    // Resizing may move the buffer, so lpstrFile is set again below. The last character is zeroed
    // so that a longer proposed name is still terminated.
    m_fileBuffer.resize(kNameBufferChars);
    m_fileBuffer.back() = L'\0';
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = DWORD(m_fileBuffer.size());
}

INT_PTR CFileDialogEx::DoModal()
{
    // Cancel and overflow both give a result other than IDOK; the extended error tells them apart.
    const INT_PTR result = CFileDialog::DoModal();
    if (result != IDOK && ::CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
        GetAppShell().MessageBox(g_messageText.GetText(L"FileDialogEx1"), MB_OK | MB_ICONWARNING);
    return result;
}

void CFileDialogEx::OnInitDone() { CentrePromptOverOwner(*this); }
