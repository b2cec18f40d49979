// An INI file on disk read and written through the system's profile
// functions, and the two files of the gradient presets: the user's
// "GarColors.ini" in the per-user folder and the shipped defaults.
#pragma once

#include "skin/ProfileStore.h"

class CPrivateProfileFile : public CProfileStore {
public:
    explicit CPrivateProfileFile(const CString& path) : m_path(path) {}

    bool HasSection(const CString& section) const override;
    CString GetString(const CString& section, const CString& key) const override;
    CString GetWholeString(const CString& section, const CString& key) const override;
    bool WriteString(const CString& section, const CString& key, const CString& value) override;
    void DeleteSection(const CString& section) override;

private:
    CString m_path;
};

// The per-user folder followed by "\GarColors.ini"; "" when it is unknown.
CString UserGradientPresetsPath();
// The program folder followed by "\data\Effect\GarColors_Default.ini".
CString DefaultGradientPresetsPath();
