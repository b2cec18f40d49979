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

CString UserGradientPresetsPath()
{
    const CString folder = UserFolder();
    return folder.IsEmpty() ? CString() : folder + L"\\GarColors.ini";
}

CString DefaultGradientPresetsPath() { return g_strAppFolder + L"\\data\\Effect\\GarColors_Default.ini"; }
