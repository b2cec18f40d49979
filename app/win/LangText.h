// CLangText: the user-interface texts of one INI file section, looked up by
// key and cached; the two process-wide tables.
#pragma once

#include "framework/Afx.h"

class CLangText {
public:
    void SetFile(const CString& path);
    void SetSection(const CString& name);

    // The key's text with its escapes expanded; empty for a missing key, file
    // or section. A non-empty text is read from the file once and then kept.
    CString GetText(const CString& key);

private:
    CString m_file;
    CString m_section;
    COrderedMap<CString, CString, CStringAnsiLess> m_cache;  // raw texts
};

// Captions and control texts: program folder + "\FRAME.ini", section "HEAD".
extern CLangText g_dialogText;
// Messages, titles, keyed undo captions: program folder + "\LANG.ini", section "TULVANE".
extern CLangText g_messageText;
