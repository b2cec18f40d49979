#include "IniText.h"

#include <algorithm>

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

// Calls f(start, end) for each line of the text, its line break left out.
template <class F>
void ForEachLine(const CString& text, F f)
{
    const int length = text.GetLength();
    for (int start = 0; start < length;) {
        int end = start;
        while (end < length && text[end] != L'\n' && text[end] != L'\r') ++end;
        f(start, end);
        start = end + 1;
        if (end < length && text[end] == L'\r' && start < length && text[start] == L'\n') ++start;
    }
}

// Whether text[start, end) is a header line (as IsHeader tells), without a copy.
bool StartsHeader(const CString& text, int start, int end)
{
    while (start < end && (text[start] == L' ' || text[start] == L'\t')) ++start;
    return start < end && text[start] == L'[';
}

}  // namespace

CIniText::CIniText(const CString& text)
{
    // Each section's lines are copied once into a block of their exact size,
    // so that a file of many small sections or of one huge line costs a few
    // times its size: one pass measures, the second fills.
    std::vector<int> bodyLengths(1, 0);
    ForEachLine(text, [&](int start, int end) {
        if (StartsHeader(text, start, end))
            bodyLengths.push_back(0);
        else if (end > start)
            bodyLengths.back() += end - start + 1;
    });
    m_sections.reserve(bodyLengths.size());
    m_index.reserve(bodyLengths.size() - 1);
    m_sections.push_back(Section{});
    wchar_t* out = m_sections.back().body.GetBufferSetLength(bodyLengths[0]);
    ForEachLine(text, [&](int start, int end) {
        if (StartsHeader(text, start, end)) {
            const CString line = text.Mid(start, end - start);
            CString name;
            IsHeader(line, name);
            AddSection(line, name);
            out = m_sections.back().body.GetBufferSetLength(bodyLengths[m_sections.size() - 1]);
        } else if (end > start) {
            out = std::copy(text.GetString() + start, text.GetString() + end, out);
            *out++ = L'\n';
        }
    });
}

CString CIniText::GetText() const
{
    // Into a block of its exact size: one pass measures, the second fills,
    // each '\n' of a body becoming "\r\n".
    int length = 0;
    for (const Section& s : m_sections) {
        if (s.deleted) continue;
        if (!s.header.IsEmpty()) length += s.header.GetLength() + 2;
        const wchar_t* body = s.body.GetString();
        length += s.body.GetLength() + int(std::count(body, body + s.body.GetLength(), L'\n'));
    }
    CString text;
    wchar_t* out = text.GetBufferSetLength(length);
    for (const Section& s : m_sections) {
        if (s.deleted) continue;
        if (!s.header.IsEmpty()) {
            out = std::copy(s.header.GetString(), s.header.GetString() + s.header.GetLength(), out);
            *out++ = L'\r';
            *out++ = L'\n';
        }
        const wchar_t* body = s.body.GetString();
        for (const wchar_t* c = body; c != body + s.body.GetLength(); ++c) {
            if (*c == L'\n') *out++ = L'\r';
            *out++ = *c;
        }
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
    const auto [it, added] = m_index.try_emplace(IndexKey(name));
    if (added)
        it->second.first = m_sections.size();
    else
        it->second.more.push_back(m_sections.size());
    m_sections.push_back(Section{header, {}});
}

const CIniText::Section* CIniText::Find(const CString& name) const
{
    const auto it = m_index.find(IndexKey(name));
    return it == m_index.end() ? nullptr : &m_sections[it->second.first];
}

CIniText::Section* CIniText::Find(const CString& name)
{
    return const_cast<Section*>(static_cast<const CIniText*>(this)->Find(name));
}

int CIniText::FindKey(const Section& section, const CString& key, CString* value, int* lineEnd)
{
    CString wanted = key;
    wanted.Trim(kBlanks);
    const CString& body = section.body;
    for (int start = 0; start < body.GetLength();) {
        const int end = body.Find(L'\n', start);
        int equals = start;
        while (equals < end && body[equals] != L'=') ++equals;
        CString name = body.Mid(start, equals - start);
        name.Trim(kBlanks);
        if (equals < end && name.CompareNoCase(wanted) == 0) {
            if (value) {
                *value = body.Mid(equals + 1, end - equals - 1);
                value->Trim(kBlanks);
                const int n = value->GetLength();
                if (n >= 2 && (*value)[0] == L'"' && (*value)[n - 1] == L'"') *value = value->Mid(1, n - 2);
            }
            if (lineEnd) *lineEnd = end;
            return start;
        }
        start = end + 1;
    }
    return -1;
}

bool CIniText::HasSection(const CString& section) const { return Find(section) != nullptr; }

std::vector<CString> CIniText::SectionNames() const
{
    std::vector<CString> names;
    // The first entry holds the lines before any header.
    for (size_t i = 1; i < m_sections.size(); ++i) {
        CString name;
        if (!m_sections[i].deleted && IsHeader(m_sections[i].header, name)) names.push_back(name);
    }
    return names;
}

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
    int end = 0;
    const int at = FindKey(*s, key, nullptr, &end);
    if (at >= 0)
        s->body = s->body.Left(at) + line + s->body.Mid(end);
    else
        s->body += line + L'\n';
    return true;
}

bool CIniText::DeleteSection(const CString& section)
{
    const auto it = m_index.find(IndexKey(section));
    if (it == m_index.end()) return false;
    m_sections[it->second.first].deleted = true;
    for (const size_t copy : it->second.more) m_sections[copy].deleted = true;
    m_index.erase(it);
    return true;
}
