// An INI file on disk read and written through the system's profile
// functions, the same file read into memory once and written back whole,
// and the two files of the gradient presets: the user's "GarColors.ini" in
// the per-user folder and the shipped defaults.
#pragma once

#include "skin/IniBytes.h"
#include "skin/IniText.h"
#include "skin/ProfileStore.h"

class CPrivateProfileFile : public CProfileStore {
public:
    explicit CPrivateProfileFile(const CString& path) : m_path(path) {}

    bool HasSection(const CString& section) const override;
    std::vector<CString> SectionNames() const override;
    CString GetString(const CString& section, const CString& key) const override;
    CString GetWholeString(const CString& section, const CString& key) const override;
    bool WriteString(const CString& section, const CString& key, const CString& value) override;
    bool DeleteSection(const CString& section) override;

private:
    CString m_path;
};

// A whole INI file in memory. The system's profile functions search the file
// again for every value, which makes a file of many sections cost its size
// squared; this reads it once, in the encodings of IniBytes.h, and writes it
// back the way it was read.
class CIniFile {
public:
    // A missing or unreadable file reads as empty.
    explicit CIniFile(const CString& path);

    CIniText& Text() { return m_text; }
    // Writes a copy beside the file and puts it in the file's place, so a
    // failed write leaves the old file whole. False when it failed, or when
    // the file is there but was not read whole (locked, or far larger than
    // any profile file): it is never written over then.
    bool Save() const;

private:
    CString m_path;
    CIniText m_text;
    IniEncoding m_encoding = IniEncoding::Utf16;
    bool m_whole = true;
};

// The per-user folder followed by "\GarColors.ini"; "" when it is unknown.
CString UserGradientPresetsPath();
// The program folder followed by "\data\Effect\GarColors_Default.ini".
CString DefaultGradientPresetsPath();
