// An INI file's text held in memory with the profile operations on it:
// "[section]" lines open sections, "key=value" lines fill them, anything
// else is kept as it stands. Lookups ignore case and blanks around names and
// values; a value in double quotes loses them. The first of two sections or
// keys of one name is the one read and written.
#pragma once

#include "ProfileStore.h"

#include <vector>

class CIniText : public CProfileStore {
public:
    CIniText() = default;
    explicit CIniText(const CString& text);

    // The text, one line each, ended by "\r\n".
    CString GetText() const;

    bool HasSection(const CString& section) const override;
    CString GetString(const CString& section, const CString& key) const override;
    CString GetWholeString(const CString& section, const CString& key) const override;
    bool WriteString(const CString& section, const CString& key, const CString& value) override;
    void DeleteSection(const CString& section) override;

private:
    struct Section {
        CString header;              // the line as read ("" before the first header)
        CString name;                // trimmed
        std::vector<CString> lines;  // the lines under the header
    };

    const Section* Find(const CString& name) const;
    Section* Find(const CString& name);
    static int FindKey(const Section& section, const CString& key, CString* value);

    std::vector<Section> m_sections;
};
