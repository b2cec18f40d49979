// The operations of an INI ("private profile") file that the presets and
// special-dates files need: whether a section exists, a value by section and key, writing a
// value and removing a whole section. Sections and keys match without
// regard to case, as the system's profile functions match them. CIniText
// keeps a file's text in memory by these rules; win/IniFile.h reads it from
// disk and writes it back.
#pragma once

#include "framework/Afx.h"

#include <vector>

// Values are read into buffers of this many characters, terminator included.
constexpr int kProfileValueChars = 80;

class CProfileStore {
public:
    virtual ~CProfileStore() = default;

    virtual bool HasSection(const CString& section) const = 0;
    // The names of the sections in file order, each once (as its first
    // section has it): a file holding a name many times lists it once.
    virtual std::vector<CString> SectionNames() const = 0;
    // The value without surrounding blanks, cut to kProfileValueChars - 1
    // characters; "" when the section or the key is missing.
    virtual CString GetString(const CString& section, const CString& key) const = 0;
    // The value uncut, for files whose rows are written back as they were read.
    virtual CString GetWholeString(const CString& section, const CString& key) const = 0;
    // False when the value could not be written.
    virtual bool WriteString(const CString& section, const CString& key, const CString& value) = 0;
    // Removes every section of the name, in time linear in their number: a
    // copy left behind would be read in its place. False when there was none
    // or they could not be removed.
    virtual bool DeleteSection(const CString& section) = 0;
};
