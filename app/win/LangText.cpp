// CLangText: INI lookups through the profile API, cached per key.
#include "win/LangText.h"
#include "LangEscapes.h"

#include <windows.h>

CLangText g_dialogText;
CLangText g_messageText;

namespace {

// Characters read per text, the terminating zero included.
const DWORD kTextBufferSize = 1024;

}  // namespace

void CLangText::SetFile(const CString& path)
{
    m_file = path;
}

void CLangText::SetSection(const CString& name)
{
    m_section = name;
}

CString CLangText::GetText(const CString& key)
{
    CString raw;
    if (!m_cache.Lookup(key, raw)) {
        // Before the file and section are set every text is empty.
        if (m_file.IsEmpty() || m_section.IsEmpty() || key.IsEmpty()) return CString();
        wchar_t buffer[kTextBufferSize] = {0};
        DWORD length = GetPrivateProfileStringW(m_section, key, L"", buffer, kTextBufferSize, m_file);
        raw = CString(buffer, (int)length);
        // An empty text is not kept: the next lookup reads the file again.
        if (!raw.IsEmpty()) m_cache.SetAt(key, raw);
    }
    return ExpandLangEscapes(raw);
}
