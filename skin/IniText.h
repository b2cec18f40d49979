// An INI file's text held in memory with the profile operations on it:
// "[section]" lines open sections, "key=value" lines fill them, anything
// else is kept as it stands. Lookups ignore case and blanks around names and
// values; a value in double quotes loses them. The first of two sections or
// keys of one name is the one read and written; deleting a section deletes
// every section of its name. Sections are found through an index of their
// names, so a file is read or written in time linear in its size.
#pragma once

#include "ProfileStore.h"

#include <string>
#include <unordered_map>
#include <vector>

class CIniText : public CProfileStore {
public:
    CIniText() = default;
    explicit CIniText(CString text);

    // The text, one line each, ended by "\r\n".
    CString GetText() const;

    bool HasSection(const CString& section) const override;
    std::vector<CString> SectionNames() const override;
    CString GetString(const CString& section, const CString& key) const override;
    CString GetWholeString(const CString& section, const CString& key) const override;
    bool WriteString(const CString& section, const CString& key, const CString& value) override;
    bool DeleteSection(const CString& section) override;

private:
    // A section as read is two ranges of the file's text, its header line
    // and the lines under it, so that reading a file copies no line: a file
    // of many small sections costs little more than its text. A section
    // written to gets text of its own.
    struct Section {
        int headerStart = 0, headerEnd = 0;  // empty before the first header
        int bodyStart = 0, bodyEnd = 0;      // the lines with their breaks as read
        int own = -1;                        // its entry in m_owned once written to
        bool copy = false;                   // a later section of a name already present
        bool deleted = false;                // kept in place so that indexes stay valid
    };
    struct OwnText {
        CString header;
        CString body;  // each line ended by '\n'
    };
    // The sections of one name still present, in order; most names have one,
    // which takes no block of its own.
    struct Entries {
        size_t first = 0;
        std::vector<size_t> more;
    };
    struct Span {
        const wchar_t* begin;
        const wchar_t* end;
    };

    Span Header(const Section& section) const;
    Span Body(const Section& section) const;
    const Section* Find(const CString& name) const;
    Section* Find(const CString& name);
    // The section's own text, made from the file's text on the first write.
    OwnText& Own(Section& section);
    // Enters the section under its index key (see IndexKey in the source).
    void AddSection(Section section, const std::wstring& key);

    CString m_text;
    std::vector<Section> m_sections;
    std::vector<OwnText> m_owned;
    // Lower-cased name to the sections of that name still present.
    std::unordered_map<std::wstring, Entries> m_index;
};

// The value as a line must hold it to read back unchanged: in double quotes
// when reading would change it bare (blanks at either end, or quotes around
// it), otherwise as it is.
CString QuotedIniValue(const CString& value);
