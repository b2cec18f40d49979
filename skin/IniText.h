// An INI file's text held in memory with the profile operations on it:
// "[section]" lines open sections, "key=value" lines fill them, anything
// else is kept as it stands. Lookups ignore case and blanks around names and
// values; a value in double quotes loses them. The first of two sections or
// keys of one name is the one read and written; deleting a section deletes
// every section of its name. Sections are found through
// an index of their names, so a file is read or written in time linear in
// its size.
#pragma once

#include "ProfileStore.h"

#include <string>
#include <unordered_map>
#include <vector>

class CIniText : public CProfileStore {
public:
    CIniText() = default;
    explicit CIniText(const CString& text);

    // The text, one line each, ended by "\r\n".
    CString GetText() const;

    bool HasSection(const CString& section) const override;
    std::vector<CString> SectionNames() const override;
    CString GetString(const CString& section, const CString& key) const override;
    CString GetWholeString(const CString& section, const CString& key) const override;
    bool WriteString(const CString& section, const CString& key, const CString& value) override;
    bool DeleteSection(const CString& section) override;

private:
    // A section's lines are one text, each line ended by '\n': a file of
    // many small sections then costs a few times its size, not a block per
    // line.
    struct Section {
        CString header;        // the line as read ("" before the first header)
        CString body;          // the lines under the header
        bool deleted = false;  // kept in place so that indexes stay valid
    };
    // The sections of one name still present, in order; most names have one,
    // which takes no block of its own.
    struct Entries {
        size_t first = 0;
        std::vector<size_t> more;
    };

    const Section* Find(const CString& name) const;
    Section* Find(const CString& name);
    // The start of the key's line in the body, or -1; `lineEnd` gets the
    // position of the '\n' that ends it.
    static int FindKey(const Section& section, const CString& key, CString* value, int* lineEnd = nullptr);
    static std::wstring IndexKey(const CString& name);
    void AddSection(const CString& header, const CString& name);

    std::vector<Section> m_sections;
    // Lower-cased name to the sections of that name still present.
    std::unordered_map<std::wstring, Entries> m_index;
};
