// Tulvane.exe started as a user starts it, with a command line, and ended
// when the object goes if it still runs, so that a failed check never leaves
// a program behind (the next start would meet the single-instance guard);
// it also ends with the test program however that ends, and an instance an
// earlier attempt left is ended before the start. A start that fails writes
// the system's error code and text to the log; one the machine refused for
// want of memory, processes or handles is tried again a few times.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

class ProgramRun {
public:
    // `arguments` is the command line after the program's own name.
    ProgramRun(const std::wstring& exe, const std::wstring& arguments);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool Started() const { return m_info.hProcess != nullptr; }
    DWORD Id() const { return m_info.dwProcessId; }
    bool Running() const;
    // Waits at most `ms` for the process to end (a wait on its handle, not a
    // sleep); the exit code through `code` when it ended.
    bool WaitForExit(DWORD ms, DWORD* code = nullptr) const;

private:
    PROCESS_INFORMATION m_info = {};
};

// Tulvane.exe of this build: in the program folder that TULVANE_PROGRAM_FOLDER
// names, else in the build's program folder two levels above this executable.
std::wstring ProgramPath();

// `path` in double quotes, as a command line names a file with spaces.
std::wstring Quoted(const std::wstring& path);

}  // namespace e2e
