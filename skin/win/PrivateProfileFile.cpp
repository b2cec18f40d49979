#include "PrivateProfileFile.h"

#include "app/AppFolder.h"
#include "app/win/WindowsFolders.h"

#include <windows.h>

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

void CPrivateProfileFile::WriteString(const CString& section, const CString& key, const CString& value)
{
    ::WritePrivateProfileStringW(section, key, value, m_path);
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
