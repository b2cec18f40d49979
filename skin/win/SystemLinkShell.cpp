/*
 * Opens link targets with ShellExecuteW, finds the command registered for ".htm" under
 * HKEY_CLASSES_ROOT and runs command lines with WinExec. Open and Run hand back the call's raw
 * result as an int, and LinkFailureText turns such a result into a message.
 */
#include "SystemLinkShell.h"

#include "app/win/LangText.h"

#include <shellapi.h>

namespace {

bool ReadDefault(const CString& key, CString& value)
{
    HKEY handle = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
    wchar_t buffer[MAX_PATH + 1] = {};
    // One wchar_t is held back, so the zero-filled buffer stays terminated even if the stored
    // string is not.
    DWORD size = sizeof(buffer) - sizeof(wchar_t), type = 0;
    const bool read = ::RegQueryValueExW(handle, nullptr, nullptr, &type, (BYTE*)buffer, &size) == ERROR_SUCCESS &&
                      (type == REG_SZ || type == REG_EXPAND_SZ);
    ::RegCloseKey(handle);
    if (read) value = buffer;
    return read;
}

}  // namespace

int SystemLinkShell::Open(const CString& target)
{
    return int(INT_PTR(::ShellExecuteW(nullptr, L"open", target, nullptr, nullptr, m_show)));
}

bool SystemLinkShell::HtmCommand(CString& command)
{
    CString htmClass;
    if (!ReadDefault(L".htm", htmClass)) return false;
    return ReadDefault(htmClass + L"\\shell\\open\\command", command);
}

int SystemLinkShell::Run(const CString& commandLine) { return int(::WinExec(commandLine.ToAnsi().c_str(), m_show)); }

CString LinkFailureText(int result)
{
    const CString key = LinkErrorKey(result);
    CString message = g_messageText.GetText(key);
    if (key == L"LinkErrorOther") {
        // Format writes into message, so the pattern needs its own copy.
        const CString format = message;
        message.Format(format, result);
    }
    return g_messageText.GetText(L"LinkErrorHead") + message;
}
