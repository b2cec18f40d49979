// The start-up steps of the application that touch the system: the settings
// file, the single-instance mutex, the registry record, the per-user folder
// with its gradient presets, and the files named on the command line. Each
// takes its folders as arguments so that it can be run on its own.
#pragma once

#include "app/shell/AppSettings.h"
#include "framework/win/AfxWin.h"

#include <vector>

// The per-user folder's "QZConfig.ini"; "" when the folder is unknown.
CString SettingsFilePath(const CString& userFolder);

// Absent file or key: the default.
void ReadSettings(const CString& file, CAppSettings& settings);
// One setting as decimal text ("%d") under its key.
void WriteSettingInt(const CString& file, const wchar_t* section, const wchar_t* key, int value);
// All eight as decimal text, in the table's order.
void WriteSettings(const CString& file, const CAppSettings& settings);

// The one running instance: owns the named mutex for its life.
class CSingleInstance {
public:
    CSingleInstance() = default;
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // FALSE when another holder of the name exists.
    BOOL Claim(LPCTSTR name);

private:
    HANDLE m_mutex = nullptr;
};

// HKEY_LOCAL_MACHINE "Software\Tulvane": "isrun" (the program folder's
// Tulvane.exe), "InstallDirectory" and "InstallBool" 1. FALSE when the key
// cannot be made (nothing is written then).
BOOL RecordInstallation(const CString& programFolder);

// Creates the per-user folder, then "\tools", then "\tools\我的装饰物", each
// only when the one before was made; an existing folder is left alone.
void PrepareUserFolder(const CString& userFolder);

// Seeds the user's "GarColors.ini" from the program folder's default presets
// only when the user has none: a file that exists is never replaced.
BOOL SeedGradientPresets(const CString& userFolder, const CString& programFolder);

// The file names of a command line (without the program's name), quoted or
// separated by spaces, in order.
std::vector<CString> SplitCommandLineFiles(LPCTSTR commandLine);
