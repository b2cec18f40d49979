/*
 * Gives two routes to an INI file. CPrivateProfileFile passes each call to the system with m_path
 * and keeps no contents between calls. CIniFile reads everything in its constructor, is edited
 * through Text(), and touches the disk again only in Save(). What the read learned, the encoding
 * and whether it was complete, decides how and whether Save() writes.
 */
#include "PrivateProfileFile.h"

#include "app/AppFolder.h"
#include "app/win/WindowsFolders.h"

#include <windows.h>

#include <vector>

bool CPrivateProfileFile::HasSection(const CString& section) const
{
    // Only whether something came back matters, so four characters are enough: a longer section is
    // cut and returns 2. A section without entries returns 0 and counts as absent.
    wchar_t probe[4] = {};
    return ::GetPrivateProfileSectionW(section, probe, 4, m_path) > 0;
}

std::vector<CString> CPrivateProfileFile::SectionNames() const
{
    // The names come NUL-separated; the call fills the buffer to its size
    // less two when they are cut.
    std::vector<wchar_t> buffer(1024);
    DWORD got = 0;
    for (;;) {
        got = ::GetPrivateProfileSectionNamesW(buffer.data(), DWORD(buffer.size()), m_path);
        // A cut list in 1024 characters returns 1022, and 1022 + 2 is not below 1024, so the
        // buffer doubles and the call is repeated.
        if (got + 2 < buffer.size()) break;
        buffer.assign(buffer.size() * 2, L'\0');
    }
    std::vector<CString> names;
    for (DWORD start = 0; start < got;) {
        const CString name(buffer.data() + start);
        names.push_back(name);
        // Steps over the name and its NUL: for "A" and "BC" start goes 0, 2, 5.
        start += DWORD(name.GetLength()) + 1;
    }
    return names;
}

CString CPrivateProfileFile::GetString(const CString& section, const CString& key) const
{
    // A longer value is cut to this buffer; GetWholeString is the one that grows. A missing key
    // and an empty value both give "".
    wchar_t value[kProfileValueChars] = {};
    ::GetPrivateProfileStringW(section, key, L"", value, kProfileValueChars, m_path);
    return value;
}

CString CPrivateProfileFile::GetWholeString(const CString& section, const CString& key) const
{
    // The call fills the buffer to its size less one when the value is cut.
    std::vector<wchar_t> value(kProfileValueChars);
    for (;;) {
        const DWORD got = ::GetPrivateProfileStringW(section, key, L"", value.data(), DWORD(value.size()), m_path);
        if (got + 1 < value.size())
            return value.data();
        value.assign(value.size() * 2, L'\0');
    }
}

bool CPrivateProfileFile::WriteString(const CString& section, const CString& key, const CString& value)
{
    return ::WritePrivateProfileStringW(section, key, value, m_path) != FALSE;
}

bool CPrivateProfileFile::DeleteSection(const CString& section)
{
    // A null key removes the whole section. Because of the test, a section HasSection does not see
    // gives false without a write.
    return HasSection(section) && ::WritePrivateProfileStringW(section, nullptr, nullptr, m_path) != FALSE;
}

namespace {

// The file's text; `whole` false when the file is there but was not read
// whole (a missing file is an empty one).
IniFileText ReadIniFile(const CString& path, bool* whole)
{
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Taken at once, before another call can replace it. A missing file counts as whole, so
        // Save() may create it; a locked one does not.
        const DWORD error = ::GetLastError();
        *whole = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return IniFileText();
    }
    std::vector<BYTE> bytes;
    LARGE_INTEGER size = {};
    // Profile files are small; one far beyond any real one is not read.
    *whole = ::GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart < (64LL << 20);
    // The size limit also guarantees that the length fits the DWORD that ReadFile takes.
    if (*whole && size.QuadPart > 0) {
        bytes.resize(size_t(size.QuadPart));
        DWORD got = 0;
        *whole = ::ReadFile(file, bytes.data(), DWORD(bytes.size()), &got, nullptr) && got == bytes.size();
        // After a failed or short read nothing is kept, so no partial text is decoded.
        bytes.resize(*whole ? got : 0);
    }
    ::CloseHandle(file);
    return DecodeIniBytes(bytes.data(), bytes.size());
}

}  // namespace

CIniFile::CIniFile(const CString& path) : m_path(path)
{
    const IniFileText file = ReadIniFile(path, &m_whole);
    m_encoding = file.encoding;
    m_text = CIniText(file.text);
}

bool CIniFile::Save() const
{
    if (!m_whole) return false;
    const std::vector<BYTE> bytes = EncodeIniText(m_text.GetText(), m_encoding);
    const CString temporary = m_path + L".new";
    HANDLE file = ::CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool wrote = ::WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                       written == DWORD(bytes.size());
    // The file was opened without sharing, so it has to be closed before it can be moved.
    const bool closed = ::CloseHandle(file) != 0;
    if (wrote && closed && ::MoveFileExW(temporary, m_path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    ::DeleteFileW(temporary);
    return false;
}

CString UserGradientPresetsPath()
{
    // An unknown folder must not be joined, or the path would point to the root of the current
    // drive.
    const CString folder = UserFolder();
    return folder.IsEmpty() ? CString() : folder + L"\\GarColors.ini";
}

CString DefaultGradientPresetsPath() { return g_strAppFolder + L"\\data\\Effect\\GarColors_Default.ini"; }
