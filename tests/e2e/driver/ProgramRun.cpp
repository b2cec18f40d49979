#include "ProgramRun.h"

#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace e2e {

namespace {

// How long an ended program is given to go.
const DWORD kEndBoundMs = 10000;
// A start the machine refused for want of memory, processes or handles is
// tried again this often, after a pause that grows by the first each time.
const int kStartAttempts = 5;
const DWORD kStartPauseMs = 250;

// The system's text for an error code, on one line.
std::string ErrorText(DWORD error)
{
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string narrow;
    for (const wchar_t* c = text; c && *c; ++c)
        if (*c != L'\r' && *c != L'\n') narrow += *c < 0x80 ? char(*c) : '?';
    LocalFree(text);
    char line[64];
    snprintf(line, sizeof line, "error %lu", static_cast<unsigned long>(error));
    return narrow.empty() ? line : std::string(line) + " (" + narrow + ")";
}

// Errors of a start that are the machine's, which a busy machine gives
// back a moment later: no memory to fork the loader or commit its pages,
// no process slot, no handle or file left. Any other fails at once.
bool IsMachinesRefusal(DWORD error)
{
    switch (error) {
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_NO_SYSTEM_RESOURCES:
    case ERROR_COMMITMENT_LIMIT:
    case ERROR_NOT_ENOUGH_QUOTA:
    case ERROR_NO_PROC_SLOTS:
    case ERROR_TOO_MANY_OPEN_FILES:
        return true;
    default:
        return false;
    }
}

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

// Every program started here belongs to one job that ends with this test
// program, however it ends: a failed check, the watchdog, or the test
// runner's kill after its timeout.
HANDLE ProgramsJob()
{
    static const HANDLE job = [] {
        HANDLE created = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (created && !SetInformationJobObject(created, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
            CloseHandle(created);
            created = nullptr;
        }
        return created;
    }();
    return job;
}

// The processes this test program started and has not ended yet.
std::set<DWORD>& OwnRuns()
{
    static std::set<DWORD> runs;
    return runs;
}

// Ends every running instance of the program file named that this test
// program did not start, left by an earlier attempt that could not end it:
// the new one would meet the single-instance guard and show no window.
void EndStrayInstances(const std::wstring& exe)
{
    const std::wstring name = exe.substr(exe.find_last_of(L'\\') + 1);
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, name.c_str()) != 0 || OwnRuns().count(entry.th32ProcessID)) continue;
        if (HANDLE stray = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
            TerminateProcess(stray, 1);
            const bool ended = WaitForSingleObject(stray, kEndBoundMs) == WAIT_OBJECT_0;
            fprintf(stderr, "ProgramRun: ended an instance left running (process %lu)%s\n",
                    static_cast<unsigned long>(entry.th32ProcessID), ended ? "" : ", which still runs after 10 s");
            CloseHandle(stray);
        }
    }
    CloseHandle(snapshot);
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
    EndStrayInstances(exe);
    // Started suspended so that it is in the job before it can start anything.
    for (int attempt = 1;; ++attempt) {
        if (CreateProcessW(exe.c_str(), buffer.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                           folder.c_str(), &startup, &m_info))
            break;
        const DWORD error = GetLastError();
        m_info = {};
        const bool again = IsMachinesRefusal(error) && attempt < kStartAttempts;
        fprintf(stderr, "ProgramRun: %ls did not start, attempt %d of %d: CreateProcessW gave %s%s\n", exe.c_str(),
                attempt, kStartAttempts, ErrorText(error).c_str(),
                again ? "; the machine's own refusal, so it is tried again" : "");
        if (!again) return;
        Sleep(kStartPauseMs * DWORD(attempt));
    }
    HANDLE job = ProgramsJob();
    if (!job || !AssignProcessToJobObject(job, m_info.hProcess))
        fprintf(stderr, "ProgramRun: process %lu is in no job (%s): it may outlive this test program\n",
                static_cast<unsigned long>(m_info.dwProcessId), ErrorText(GetLastError()).c_str());
    ResumeThread(m_info.hThread);
    OwnRuns().insert(m_info.dwProcessId);
}

ProgramRun::~ProgramRun()
{
    if (!Started()) return;
    OwnRuns().erase(m_info.dwProcessId);
    if (Running()) {
        TerminateProcess(m_info.hProcess, 1);
        if (WaitForSingleObject(m_info.hProcess, kEndBoundMs) != WAIT_OBJECT_0)
            fprintf(stderr, "ProgramRun: process %lu still runs 10 s after it was ended\n",
                    static_cast<unsigned long>(m_info.dwProcessId));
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
