/*
 * Adds a printer to the spooler whose port is a file's Unix path, and reads back what was printed
 * there. The constructor converts the path, registers the driver, then adds the printer that
 * refers to it by name; the first step that fails sets m_why and leaves m_printer null. The
 * destructor removes the printer only if it was added.
 */
#include "FilePrinter.h"

#include <winspool.h>

#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

using UnixName = char* (*)(LPCWSTR);

std::wstring WideOf(const std::string& text)
{
    // With length -1 the size counts the terminating null: "abc" gives 4, cut back to 3 below.
    std::wstring wide(size_t(::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0)), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), int(wide.size()));
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

// The Unix path of a Windows path; empty when not under Wine.
std::wstring UnixPath(const std::string& path)
{
    // Through the generic function type, which any function type may be cast to.
    const auto convert = reinterpret_cast<UnixName>(reinterpret_cast<void (*)()>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    // The export exists only in Wine's kernel32.
    if (!convert) return {};
    char* unix = convert(WideOf(path).c_str());
    if (!unix) return {};
    // Copied before the buffer, which the caller must free, goes back to the process heap.
    const std::wstring result = WideOf(unix);
    ::HeapFree(::GetProcessHeap(), 0, unix);
    return result;
}

}  // namespace

FilePrinter::FilePrinter(const wchar_t* name, const std::string& file) : m_file(file)
{
    // A port named by a Unix path makes Wine's spooler write to that file.
    const std::wstring port = UnixPath(file);
    if (port.empty()) {
        m_why = "not under Wine";
        return;
    }
    DRIVER_INFO_3W driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<LPWSTR>(L"Wine PostScript Driver");
    driver.pDriverPath = driver.pDataFile = driver.pConfigFile = const_cast<LPWSTR>(L"wineps.drv");
    if (!::AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&driver))) {
        m_why = "no PostScript driver: " + std::to_string(::GetLastError());
        return;
    }
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(name);
    info.pPortName = const_cast<LPWSTR>(port.c_str());
    info.pDriverName = driver.pName;
    info.pPrintProcessor = const_cast<LPWSTR>(L"WinPrint");
    info.pDatatype = const_cast<LPWSTR>(L"RAW");
    m_printer = ::AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    // Read the error straight after the call, before another API call can replace it.
    if (!m_printer) m_why = "no printer: " + std::to_string(::GetLastError());
}

FilePrinter::~FilePrinter()
{
    // Deleting needs the handle still open, so closing comes last.
    if (!m_printer) return;
    ::DeletePrinter(m_printer);
    ::ClosePrinter(m_printer);
}

std::string FilePrinter::Output() const
{
    // Opened anew on each call, in binary so that bytes come back unchanged; a file that can't be
    // opened gives an empty string.
    std::ifstream in(m_file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
