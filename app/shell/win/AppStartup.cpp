/*
 * Reads and writes the settings file, claims the instance mutex, writes the registry record,
 * creates and seeds the user folder, and splits the command line. The settings functions share
 * kAppSettingKeys, so the same rows drive both directions. SeedGradientPresets copies into the
 * folder PrepareUserFolder makes and so has to run after it.
 */
#include "AppStartup.h"

#include "app/win/WindowsFolders.h"

#include <shellapi.h>

namespace {

const wchar_t kSettingsFileName[] = L"\\QZConfig.ini";
const wchar_t kInstallKey[] = L"Software\\Tulvane";
const wchar_t kPresetsFileName[] = L"\\GarColors.ini";
const wchar_t kDefaultPresets[] = L"\\data\\Effect\\GarColors_Default.ini";

BOOL SetRegistryText(HKEY key, LPCTSTR name, const CString& value)
{
    // REG_SZ data is sized in bytes with the closing null included: a value of 3 characters gives
    // (3 + 1) * 2 = 8.
    const DWORD bytes = DWORD((value.GetLength() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(LPCTSTR(value)), bytes) == ERROR_SUCCESS;
}

}  // namespace

CString SettingsFilePath(const CString& userFolder)
{
    // An unknown folder gives an empty path; joining it anyway would name a file at the root of
    // the current drive.
    return userFolder.IsEmpty() ? CString() : userFolder + kSettingsFileName;
}

void ReadSettings(const CString& file, CAppSettings& settings)
{
    for (int i = 0; i < kSettingCount; ++i) {
        const AppSettingKey& row = kAppSettingKeys[i];
        settings.Set(AppSetting(i), int(::GetPrivateProfileIntW(kSettingsSection, row.key, row.defaultValue, file)));
    }
}

void WriteSettingInt(const CString& file, const wchar_t* section, const wchar_t* key, int value)
{
    CString text;
    text.Format(L"%d", value);
    ::WritePrivateProfileStringW(section, key, text, file);
}

void WriteSettings(const CString& file, const CAppSettings& settings)
{
    for (int i = 0; i < kSettingCount; ++i)
        WriteSettingInt(file, kSettingsSection, kAppSettingKeys[i].key, settings.Get(AppSetting(i)));
}

CSingleInstance::~CSingleInstance()
{
    if (m_mutex) ::CloseHandle(m_mutex);
}

BOOL CSingleInstance::Claim(LPCTSTR name)
{
    // An object that already holds the mutex answers TRUE at once, without looking at the name
    // again.
    if (m_mutex) return TRUE;
    HANDLE other = ::OpenMutexW(MUTEX_ALL_ACCESS, FALSE, name);
    // The handle only proves that the name is taken. Kept open, it would keep the mutex alive
    // after the other instance had ended.
    if (other) {
        ::CloseHandle(other);
        return FALSE;
    }
    m_mutex = ::CreateMutexW(nullptr, TRUE, name);
    // Started at the same moment as another: the name is theirs.
    if (m_mutex && ::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(m_mutex);
        m_mutex = nullptr;
        return FALSE;
    }
    return TRUE;
}

BOOL RecordInstallation(const CString& programFolder)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kInstallKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return FALSE;
    SetRegistryText(key, L"isrun", programFolder + L"\\Tulvane.exe");
    SetRegistryText(key, L"InstallDirectory", programFolder);
    const DWORD one = 1;
    ::RegSetValueExW(key, L"InstallBool", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
    ::RegCloseKey(key);
    return TRUE;
}

void PrepareUserFolder(const CString& userFolder)
{
    // An existing folder ends the work here, so a subfolder missing from it is not created again.
    if (userFolder.IsEmpty() || IsFolder(userFolder)) return;
    const CString tools = userFolder + L"\\tools";
    if (::CreateDirectoryW(userFolder, nullptr) && ::CreateDirectoryW(tools, nullptr))
        ::CreateDirectoryW(tools + L"\\我的装饰物", nullptr);
}

BOOL SeedGradientPresets(const CString& userFolder, const CString& programFolder)
{
    if (userFolder.IsEmpty()) return FALSE;
    // Fails when the user's file exists, whatever its state: an unreadable
    // or locked file is the user's, not a missing one.
    return ::CopyFileW(programFolder + kDefaultPresets, userFolder + kPresetsFileName, TRUE);
}

std::vector<CString> SplitCommandLineFiles(LPCTSTR commandLine)
{
    std::vector<CString> files;
    CString line = commandLine ? commandLine : L"";
    line.Trim();
    if (line.IsEmpty()) return files;
    // The system's splitter reads its first word by the rules of a program
    // name; a stand-in first word gives every file the rules of an argument.
    const CString full = L"x " + line;
    int count = 0;
    LPWSTR* words = ::CommandLineToArgvW(full, &count);
    if (!words) return files;
    for (int i = 1; i < count; ++i)
        if (words[i][0]) files.push_back(words[i]);
    ::LocalFree(words);
    return files;
}
