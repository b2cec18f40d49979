/*
 * Looks up wording by key in g_messageText, shows it through the application shell's prompts and
 * message boxes, and reads the disk itself only for a file's attributes.
 */
#include "ToolFilePrompts.h"

#include "app/win/LangText.h"
#include "dialogs/ToolFileNames.h"
#include "document/win/DemoDocShell.h"

#include "framework/win/AfxWin.h"

namespace {

bool FileExists(const CString& path)
{
    // A path whose attributes cannot be read counts as absent, so AskSavePath then asks nothing.
    const DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool AskSavePath(CString& path, const wchar_t* titleKey, const wchar_t* filterKey, const wchar_t* extension)
{
    CString chosen;
    // The replace question is asked here about the name the file really
    // gets; the prompt would ask about the typed one.
    if (!GetAppShell().PromptSaveFile(chosen, g_messageText.GetText(titleKey), g_messageText.GetText(filterKey),
                                      OFN_HIDEREADONLY))
        return false;
    // The caller's path changes before the question: after a No it already holds the new name, so
    // only the return value permits writing.
    path = WithExtension(chosen, extension);
    if (!FileExists(path)) return true;
    CString question;
    question.Format(g_messageText.GetText(L"DemoApp12"), (LPCTSTR)path);
    // No is the default button, so a bare Enter keeps the existing file.
    return GetAppShell().MessageBox(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

bool AskOpenPath(CString& path, const wchar_t* titleKey, const wchar_t* filterKey, const wchar_t* defaultExtension,
                 BOOL preview)
{
    return GetAppShell().PromptOpenFile(path, g_messageText.GetText(titleKey), g_messageText.GetText(filterKey),
                                        defaultExtension, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, preview) != FALSE;
}

void ShowFileMessage(const wchar_t* key, const CString& path)
{
    CString text;
    // The key's text is itself the format string, so its only placeholder can be one string, the
    // path.
    text.Format(g_messageText.GetText(key), (LPCTSTR)path);
    GetAppShell().MessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}
