// A printer Wine offers without hardware: its PostScript driver writing
// every job to a file. Set up for a test and removed after it; elsewhere
// than under Wine nothing is added (a test then skips what needs it).
#pragma once

#include <windows.h>

#include <string>

namespace testsupport {

class FilePrinter {
public:
    // `file` is a Windows path; the printer is named `name`.
    FilePrinter(const wchar_t* name, const std::string& file);
    ~FilePrinter();
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

    bool Ready() const { return m_printer != nullptr; }
    // Why it is not ready: not under Wine, or the spooler's error.
    const std::string& Why() const { return m_why; }
    // What the printer has written so far.
    std::string Output() const;

private:
    std::string m_file;
    std::string m_why;
    HANDLE m_printer = nullptr;
};

}  // namespace testsupport
