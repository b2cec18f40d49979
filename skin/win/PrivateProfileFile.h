// An INI file on disk read and written through the system's profile
// functions, the same file read into memory once and written back whole,
// and the two files of the gradient presets: the user's "GarColors.ini" in
// the per-user folder and the shipped defaults.
#pragma once

#include "skin/IniText.h"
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

// A whole INI file in memory. The system's profile functions search the file
// again for every value, which makes a file of many sections cost its size
// squared; this reads it once. The text is UTF-16LE after its byte-order
// mark, UTF-8 after its mark, otherwise in the ANSI code page, and is
// written back the way it was read (a new file as UTF-16LE with its mark).
class CIniFile {
public:
    // A missing or unreadable file reads as empty.
    explicit CIniFile(const CString& path);

    CIniText& Text() { return m_text; }
    // Writes a copy beside the file and puts it in the file's place, so a
    // failed write leaves the old file whole. False when it failed.
    bool Save() const;

private:
    enum class Encoding { Utf16, Utf8, Ansi };

    CString m_path;
    CIniText m_text;
    Encoding m_encoding = Encoding::Utf16;
};

// The per-user folder followed by "\GarColors.ini"; "" when it is unknown.
CString UserGradientPresetsPath();
// The program folder followed by "\data\Effect\GarColors_Default.ini".
CString DefaultGradientPresetsPath();
