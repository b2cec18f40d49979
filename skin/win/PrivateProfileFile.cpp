#include "PrivateProfileFile.h"

#include "app/AppFolder.h"
#include "app/win/WindowsFolders.h"

#include <windows.h>

#include <vector>

bool CPrivateProfileFile::HasSection(const CString& section) const
{
    wchar_t probe[4] = {};
    return ::GetPrivateProfileSectionW(section, probe, 4, m_path) > 0;
}

CString CPrivateProfileFile::GetString(const CString& section, const CString& key) const
{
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

void CPrivateProfileFile::DeleteSection(const CString& section)
{
    ::WritePrivateProfileStringW(section, nullptr, nullptr, m_path);
}

namespace {

std::vector<BYTE> ReadWholeFile(const CString& path)
{
    std::vector<BYTE> bytes;
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size = {};
    // Presets files are small; one far beyond any real one is not read.
    if (::GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (64LL << 20)) {
        bytes.resize(size_t(size.QuadPart));
        DWORD got = 0;
        if (!::ReadFile(file, bytes.data(), DWORD(bytes.size()), &got, nullptr)) got = 0;
        bytes.resize(got);
    }
    ::CloseHandle(file);
    return bytes;
}

CString Widen(const BYTE* bytes, size_t size, UINT codePage)
{
    const int chars = ::MultiByteToWideChar(codePage, 0, reinterpret_cast<const char*>(bytes), int(size), nullptr, 0);
    CString text;
    if (chars <= 0) return text;
    std::vector<wchar_t> wide(static_cast<size_t>(chars));
    ::MultiByteToWideChar(codePage, 0, reinterpret_cast<const char*>(bytes), int(size), wide.data(), chars);
    return CString(wide.data(), chars);
}

std::vector<BYTE> Narrow(const CString& text, UINT codePage)
{
    const int bytes = ::WideCharToMultiByte(codePage, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
    std::vector<BYTE> out(bytes > 0 ? size_t(bytes) : 0);
    if (bytes > 0)
        ::WideCharToMultiByte(codePage, 0, text, text.GetLength(), reinterpret_cast<char*>(out.data()), bytes,
                              nullptr, nullptr);
    return out;
}

}  // namespace

CIniFile::CIniFile(const CString& path) : m_path(path)
{
    const std::vector<BYTE> bytes = ReadWholeFile(path);
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        const size_t chars = (bytes.size() - 2) / 2;
        m_text = CIniText(CString(reinterpret_cast<const wchar_t*>(bytes.data() + 2), int(chars)));
    } else if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        m_encoding = Encoding::Utf8;
        m_text = CIniText(Widen(bytes.data() + 3, bytes.size() - 3, CP_UTF8));
    } else if (!bytes.empty()) {
        m_encoding = Encoding::Ansi;
        m_text = CIniText(Widen(bytes.data(), bytes.size(), CP_ACP));
    }
}

bool CIniFile::Save() const
{
    const CString text = m_text.GetText();
    std::vector<BYTE> bytes;
    if (m_encoding == Encoding::Utf16) {
        bytes = {0xFF, 0xFE};
        const BYTE* chars = reinterpret_cast<const BYTE*>(static_cast<const wchar_t*>(text));
        bytes.insert(bytes.end(), chars, chars + size_t(text.GetLength()) * 2);
    } else {
        if (m_encoding == Encoding::Utf8) bytes = {0xEF, 0xBB, 0xBF};
        const std::vector<BYTE> narrow = Narrow(text, m_encoding == Encoding::Utf8 ? CP_UTF8 : CP_ACP);
        bytes.insert(bytes.end(), narrow.begin(), narrow.end());
    }
    const CString temporary = m_path + L".new";
    HANDLE file = ::CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool wrote = ::WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                       written == DWORD(bytes.size());
    const bool closed = ::CloseHandle(file) != 0;
    if (wrote && closed && ::MoveFileExW(temporary, m_path, MOVEFILE_REPLACE_EXISTING)) return true;
    ::DeleteFileW(temporary);
    return false;
}

CString UserGradientPresetsPath()
{
    const CString folder = UserFolder();
    return folder.IsEmpty() ? CString() : folder + L"\\GarColors.ini";
}

CString DefaultGradientPresetsPath() { return g_strAppFolder + L"\\data\\Effect\\GarColors_Default.ini"; }
