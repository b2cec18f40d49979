/*
 * Keeps one current shell, reached through a pointer that starts at a built-in default, so callers
 * need no null check. The prompts, web fetch and companion calls here answer as a cancel or do
 * nothing; message boxes, the font dialog and web pages do real work. A derived shell replaces
 * either kind by overriding it.
 */
#include "DemoDocShell.h"

#include "app/win/LangText.h"
#include "win/AfxWin.h"

#include <shellapi.h>

namespace {
CAppShell g_defaultShell;
CAppShell* g_shell = &g_defaultShell;
}  // namespace

// The pointer is only borrowed: the shell must outlive its use here, or be taken out first by
// passing NULL.
void SetAppShell(CAppShell* shell) { g_shell = shell ? shell : &g_defaultShell; }

CAppShell& GetAppShell() { return *g_shell; }

// FALSE counts as Cancel, so a save that needs a name ends with nothing written.
BOOL CAppShell::PromptFileName(CString&, UINT, DWORD, BOOL, int*) { return FALSE; }

BOOL CAppShell::PromptOpenFile(CString&, const CString&, const CString&, const CString&, DWORD, BOOL)
{
    return FALSE;
}

BOOL CAppShell::PromptSaveFile(CString&, const CString&, const CString&, DWORD) { return FALSE; }

int CAppShell::GetWebFile(LPCTSTR, LPCTSTR, int, LPCTSTR) { return 0; }

void CAppShell::ShowExifDialog(CDibImageJPG*) {}

void CAppShell::ShowPanelCloseTip() {}

void CAppShell::ShowCompanionInfo() {}

BOOL CAppShell::AskCompanionPictures(std::vector<CompanionPicture>&) { return FALSE; }

void CAppShell::OpenSupportPage() {}

void CAppShell::OpenQuickGuide() {}

void CAppShell::OpenWebPage(LPCTSTR url)
{
    CWnd* main = AfxGetMainWnd();
    ::ShellExecuteW(main ? main->m_hWnd : nullptr, L"open", url, nullptr, nullptr, SW_SHOWMAXIMIZED);
}

int CAppShell::MessageBox(LPCTSTR text, UINT type, LPCTSTR title)
{
    if (!title) return AfxMessageBox(text, type);
    const HWND owner = AfxGetSafeOwner(nullptr);
    CModalScope scope(owner);
    return AfxShowMessageBox(owner, text, title, type);
}

CString SaveChangesQuestion(const CString& photoName)
{
    CString text;
    text.Format(g_messageText.GetText(L"DemoDoc81"), LPCTSTR(photoName));
    return text;
}

int CAppShell::AskSaveChanges(const CString& photoName)
{
    // SaveModified saves on any answer but IDNO and IDCANCEL, so an override returning 0 would
    // start a save.
    return MessageBox(SaveChangesQuestion(photoName), MB_YESNOCANCEL | MB_ICONQUESTION);
}

BOOL CAppShell::AskFont(LOGFONT& font, COLORREF& color)
{
    CFontDialog dlg(&font, CF_SCREENFONTS | CF_EFFECTS);
    dlg.m_cf.rgbColors = color;
    if (dlg.DoModal() != IDOK) return FALSE;
    // Reached only on OK; Cancel leaves the caller's colour as it was.
    color = dlg.GetColor();
    return TRUE;
}
