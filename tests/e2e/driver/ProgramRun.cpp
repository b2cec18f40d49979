#include "ProgramRun.h"

#include <cstdlib>
#include <vector>

namespace e2e {

namespace {

// A Windows path for a folder that may be given as a Unix path (the build
// sets the environment from Linux); relative and Unix paths resolve on the
// current drive, which under Wine maps the Unix root.
std::wstring FullPath(const std::wstring& path)
{
    wchar_t full[MAX_PATH] = {0};
    const DWORD n = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    return n > 0 && n < MAX_PATH ? std::wstring(full) : path;
}

std::wstring ModuleFolder()
{
    wchar_t path[MAX_PATH] = {0};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\'));
}

}  // namespace

ProgramRun::ProgramRun(const std::wstring& exe, const std::wstring& arguments)
{
    std::wstring line = Quoted(exe);
    if (!arguments.empty()) line += L" " + arguments;
    std::vector<wchar_t> buffer(line.begin(), line.end());
    buffer.push_back(0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    const std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
    if (!CreateProcessW(exe.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &m_info))
        m_info = {};
}

ProgramRun::~ProgramRun()
{
    if (!Started()) return;
    if (Running()) {
        TerminateProcess(m_info.hProcess, 1);
        WaitForSingleObject(m_info.hProcess, 10000);
    }
    CloseHandle(m_info.hThread);
    CloseHandle(m_info.hProcess);
}

bool ProgramRun::Running() const { return Started() && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT; }

bool ProgramRun::WaitForExit(DWORD ms, DWORD* code) const
{
    if (!Started() || WaitForSingleObject(m_info.hProcess, ms) != WAIT_OBJECT_0) return false;
    if (code) GetExitCodeProcess(m_info.hProcess, code);
    return true;
}

std::wstring ProgramPath()
{
    const wchar_t* folder = _wgetenv(L"TULVANE_PROGRAM_FOLDER");
    const std::wstring base = folder && *folder ? FullPath(folder) : FullPath(ModuleFolder() + L"\\..\\..\\program");
    return base + L"\\Tulvane.exe";
}

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

}  // namespace e2e
