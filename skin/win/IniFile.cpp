/*
 * Reads an INI file whole when constructed and writes it back on Save; edits made through Text
 * stay in memory until then. Reading also settles whether Save may write: m_whole says the file
 * was read completely or was missing, and m_exact comes from the decoder.
 */
#include "IniFile.h"

#include "app/AppFolder.h"
#include "app/win/WindowsFolders.h"
#include "framework/AfxWholeFile.h"

#include <windows.h>

#include <utility>
#include <vector>

namespace {

// The file's text; `whole` false when the file is there but was not read
// whole (a missing file is an empty one).
IniFileText ReadIniFile(const CString& path, bool* whole)
{
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        *whole = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return IniFileText();
    }
    std::vector<BYTE> bytes;
    LARGE_INTEGER size = {};
    // Profile files are small; one far beyond any real one is not read.
    *whole = ::GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart < (64LL << 20);
    if (*whole && size.QuadPart > 0) {
        // The bound above, 67108864 bytes, also keeps the size within the DWORD that ReadFile
        // takes.
        bytes.resize(size_t(size.QuadPart));
        DWORD got = 0;
        *whole = ::ReadFile(file, bytes.data(), DWORD(bytes.size()), &got, nullptr) && got == bytes.size();
        // After a failed or short read the buffer is emptied, so part of a file is not decoded as
        // if it were all.
        bytes.resize(*whole ? got : 0);
    }
    ::CloseHandle(file);
    return DecodeIniBytes(bytes.data(), bytes.size());
}

}  // namespace

CIniFile::CIniFile(const CString& path) : m_path(path)
{
    IniFileText file = ReadIniFile(path, &m_whole);
    m_encoding = file.encoding;
    m_exact = file.exact;
    m_text = CIniText(std::move(file.text));
}

IniSave CIniFile::Save() const
{
    if (!m_whole) return IniSave::Failed;
    if (!m_exact) return IniSave::NotText;
    const std::vector<BYTE> bytes = EncodeIniText(m_text.GetText(), IniEncodingToWrite(m_text.GetText(), m_encoding));
    return WriteWholeFile(m_path, bytes.data(), bytes.size()) ? IniSave::Saved : IniSave::Failed;
}

CString UserGradientPresetsPath()
{
    const CString folder = UserFolder();
    // Without this test an unknown folder would give a path at the root of the current drive.
    return folder.IsEmpty() ? CString() : folder + L"\\GarColors.ini";
}

CString DefaultGradientPresetsPath() { return g_strAppFolder + L"\\data\\Effect\\GarColors_Default.ini"; }
