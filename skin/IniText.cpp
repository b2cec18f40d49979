#include "IniText.h"

namespace {

const wchar_t kBlanks[] = L" \t";

bool IsHeader(const CString& line, CString& name)
{
    CString trimmed = line;
    trimmed.Trim(kBlanks);
    if (trimmed.IsEmpty() || trimmed[0] != L'[') return false;
    const int close = trimmed.Find(L']');
    name = close < 0 ? trimmed.Mid(1) : trimmed.Mid(1, close - 1);
    name.Trim(kBlanks);
    return true;
}

}  // namespace

CIniText::CIniText(const CString& text)
{
    m_sections.push_back(Section{});
    int start = 0;
    const int length = text.GetLength();
    while (start < length) {
        int end = start;
        while (end < length && text[end] != L'\n' && text[end] != L'\r') ++end;
        const CString line = text.Mid(start, end - start);
        CString name;
        if (IsHeader(line, name))
            AddSection(line, name);
        else if (!line.IsEmpty())
            m_sections.back().lines.push_back(line);
        start = end + 1;
        if (end < length && text[end] == L'\r' && start < length && text[start] == L'\n') ++start;
    }
}

CString CIniText::GetText() const
{
    CString text;
    for (const Section& s : m_sections) {
        if (s.deleted) continue;
        if (!s.header.IsEmpty()) text += s.header + L"\r\n";
        for (const CString& line : s.lines) text += line + L"\r\n";
    }
    return text;
}

std::wstring CIniText::IndexKey(const CString& name)
{
    CString key = name;
    key.Trim(kBlanks);
    key.MakeLower();
    return std::wstring(static_cast<const wchar_t*>(key), size_t(key.GetLength()));
}

void CIniText::AddSection(const CString& header, const CString& name)
{
    m_index[IndexKey(name)].push_back(m_sections.size());
    m_sections.push_back(Section{header, name, {}});
}

const CIniText::Section* CIniText::Find(const CString& name) const
{
    const auto it = m_index.find(IndexKey(name));
    return it == m_index.end() || it->second.empty() ? nullptr : &m_sections[it->second.front()];
}

CIniText::Section* CIniText::Find(const CString& name)
{
    return const_cast<Section*>(static_cast<const CIniText*>(this)->Find(name));
}

int CIniText::FindKey(const Section& section, const CString& key, CString* value)
{
    CString wanted = key;
    wanted.Trim(kBlanks);
    for (size_t i = 0; i < section.lines.size(); ++i) {
        const CString& line = section.lines[i];
        const int equals = line.Find(L'=');
        if (equals < 0) continue;
        CString name = line.Left(equals);
        name.Trim(kBlanks);
        if (name.CompareNoCase(wanted) != 0) continue;
        if (value) {
            *value = line.Mid(equals + 1);
            value->Trim(kBlanks);
            const int n = value->GetLength();
            if (n >= 2 && (*value)[0] == L'"' && (*value)[n - 1] == L'"') *value = value->Mid(1, n - 2);
        }
        return int(i);
    }
    return -1;
}

bool CIniText::HasSection(const CString& section) const { return Find(section) != nullptr; }

CString CIniText::GetString(const CString& section, const CString& key) const
{
    return GetWholeString(section, key).Left(kProfileValueChars - 1);
}

CString CIniText::GetWholeString(const CString& section, const CString& key) const
{
    const Section* s = Find(section);
    CString value;
    if (!s || FindKey(*s, key, &value) < 0) return CString();
    return value;
}

bool CIniText::WriteString(const CString& section, const CString& key, const CString& value)
{
    Section* s = Find(section);
    if (!s) {
        AddSection(L"[" + section + L"]", section);
        s = &m_sections.back();
    }
    const CString line = key + L"=" + value;
    const int at = FindKey(*s, key, nullptr);
    if (at >= 0)
        s->lines[size_t(at)] = line;
    else
        s->lines.push_back(line);
    return true;
}

void CIniText::DeleteSection(const CString& section)
{
    const auto it = m_index.find(IndexKey(section));
    if (it == m_index.end() || it->second.empty()) return;
    m_sections[it->second.front()].deleted = true;
    it->second.erase(it->second.begin());
}
