// An INI file on disk read into memory once and written back whole, and the
// two files of the gradient presets: the user's "GarColors.ini" in the
// per-user folder and the shipped defaults.
#pragma once

#include "skin/IniBytes.h"
#include "skin/IniText.h"

// Why a save did not happen.
enum class IniSave { Saved, Failed, NotText };

// A whole INI file in memory. The system's profile functions search the file
// again for every value, which makes a file of many sections cost its size
// squared; this reads it once, in the encodings of IniBytes.h, and writes it
// back the way it was read (IniEncodingToWrite).
class CIniFile {
public:
    // A missing or unreadable file reads as empty.
    explicit CIniFile(const CString& path);

    CIniText& Text() { return m_text; }
    // Writes a copy beside the file and puts it in the file's place, so a
    // failed write leaves the old file whole. The file is never written
    // over when it is there but was not read whole (locked, or far larger
    // than any profile file: Failed), or when its bytes were not all text
    // in their encoding (NotText: they would be lost).
    IniSave Save() const;

private:
    CString m_path;
    CIniText m_text;
    IniEncoding m_encoding = IniEncoding::Utf16Le;
    bool m_whole = true;
    bool m_exact = true;
};

// The per-user folder followed by "\GarColors.ini"; "" when it is unknown.
CString UserGradientPresetsPath();
// The program folder followed by "\data\Effect\GarColors_Default.ini".
CString DefaultGradientPresetsPath();
