#include "IniText.h"

#include <algorithm>
#include <cwctype>
#include <utility>

namespace {

const wchar_t kBlanks[] = L" \t";

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// [begin, end) without the blanks around it.
void TrimBlanks(const wchar_t*& begin, const wchar_t*& end)
{
    while (begin < end && IsBlank(*begin)) ++begin;
    while (end > begin && IsBlank(end[-1])) --end;
}

// Calls f(start, end) for each line of [begin, end), its line break left
// out: a line ends at "\r\n", "\r" or "\n".
template <class F>
void ForEachLine(const wchar_t* begin, const wchar_t* end, F f)
{
    for (const wchar_t* start = begin; start < end;) {
        const wchar_t* stop = start;
        while (stop < end && *stop != L'\n' && *stop != L'\r') ++stop;
        f(start, stop);
        if (stop == end) break;
        start = stop + 1;
        if (*stop == L'\r' && start < end && *start == L'\n') ++start;
    }
}

// Calls f(start, end) for each line of a section's body. As read, its lines
// end as ForEachLine ends them and an empty line is none; a body written to
// has each of its lines ended by '\n'.
template <class F>
void ForEachBodyLine(const wchar_t* begin, const wchar_t* end, bool own, F f)
{
    if (!own) {
        ForEachLine(begin, end, [&](const wchar_t* start, const wchar_t* stop) {
            if (stop > start) f(start, stop);
        });
        return;
    }
    for (const wchar_t* start = begin; start < end;) {
        const wchar_t* stop = std::find(start, end, L'\n');
        f(start, stop);
        start = stop + 1;
    }
}

// Whether the line is a section header: its first character that is not a
// blank is '['.
bool StartsHeader(const wchar_t* start, const wchar_t* end)
{
    while (start < end && IsBlank(*start)) ++start;
    return start < end && *start == L'[';
}

// The name in a header line: after the '[', up to the ']' or the line's end,
// without the blanks around it.
void HeaderName(const wchar_t*& begin, const wchar_t*& end)
{
    TrimBlanks(begin, end);
    ++begin;
    end = std::find(begin, end, L']');
    TrimBlanks(begin, end);
}

// The name as the index holds it: without the blanks around it, lower-cased.
void IndexKey(const wchar_t* begin, const wchar_t* end, std::wstring* key)
{
    TrimBlanks(begin, end);
    key->assign(begin, end);
    for (wchar_t& c : *key) c = wchar_t(towlower(wint_t(c)));
}

std::wstring IndexKey(const CString& name)
{
    std::wstring key;
    IndexKey(name.GetString(), name.GetString() + name.GetLength(), &key);
    return key;
}

// Whether the names are the same to CString::CompareNoCase, which ends a
// text at its first NUL, without a copy of either.
bool SameNoCase(const wchar_t* a, const wchar_t* aEnd, const CString& name)
{
    const wchar_t* b = name.GetString();
    const wchar_t* bEnd = b + name.GetLength();
    for (;; ++a, ++b) {
        const wint_t ca = a < aEnd ? towlower(wint_t(*a)) : 0;
        const wint_t cb = b < bEnd ? towlower(wint_t(*b)) : 0;
        if (ca != cb) return false;
        if (ca == 0) return true;
    }
}

// A value as read: without the blanks around it, then without one pair of
// double quotes around it.
CString UnquotedValue(CString value)
{
    value.Trim(kBlanks);
    const int n = value.GetLength();
    return n >= 2 && value[0] == L'"' && value[n - 1] == L'"' ? value.Mid(1, n - 2) : value;
}

// The first line of the body holding the key, or false; `value` gets its
// value without blanks and quotes.
bool FindKey(const wchar_t* begin, const wchar_t* end, bool own, const CString& key, CString* value,
             const wchar_t** lineStart = nullptr, const wchar_t** lineEnd = nullptr)
{
    CString wanted = key;
    wanted.Trim(kBlanks);
    bool found = false;
    ForEachBodyLine(begin, end, own, [&](const wchar_t* start, const wchar_t* stop) {
        if (found) return;
        const wchar_t* equals = std::find(start, stop, L'=');
        const wchar_t* nameStart = start;
        const wchar_t* nameEnd = equals;
        TrimBlanks(nameStart, nameEnd);
        if (equals == stop || !SameNoCase(nameStart, nameEnd, wanted)) return;
        found = true;
        if (value) *value = UnquotedValue(CString(equals + 1, int(stop - equals - 1)));
        if (lineStart) *lineStart = start;
        if (lineEnd) *lineEnd = stop;
    });
    return found;
}

}  // namespace

CIniText::CIniText(CString text) : m_text(std::move(text))
{
    const wchar_t* base = m_text.GetString();
    m_sections.emplace_back();  // the lines before the first header
    std::wstring key;
    ForEachLine(base, base + m_text.GetLength(), [&](const wchar_t* start, const wchar_t* stop) {
        if (!StartsHeader(start, stop)) return;
        m_sections.back().bodyEnd = int(start - base);
        const wchar_t* name = start;
        const wchar_t* nameEnd = stop;
        HeaderName(name, nameEnd);
        IndexKey(name, nameEnd, &key);
        Section section;
        section.headerStart = int(start - base);
        section.headerEnd = section.bodyStart = int(stop - base);
        AddSection(section, key);
    });
    m_sections.back().bodyEnd = m_text.GetLength();
}

CString CIniText::GetText() const
{
    // Into a block of its exact size: one pass measures, the second fills,
    // each line ended by "\r\n".
    int length = 0;
    for (const Section& s : m_sections) {
        if (s.deleted) continue;
        const Span header = Header(s), body = Body(s);
        if (header.end > header.begin) length += int(header.end - header.begin) + 2;
        ForEachBodyLine(body.begin, body.end, s.own >= 0,
                        [&](const wchar_t* start, const wchar_t* stop) { length += int(stop - start) + 2; });
    }
    CString text;
    wchar_t* out = text.GetBufferSetLength(length);
    const auto put = [&](const wchar_t* start, const wchar_t* stop) {
        out = std::copy(start, stop, out);
        *out++ = L'\r';
        *out++ = L'\n';
    };
    for (const Section& s : m_sections) {
        if (s.deleted) continue;
        const Span header = Header(s), body = Body(s);
        if (header.end > header.begin) put(header.begin, header.end);
        ForEachBodyLine(body.begin, body.end, s.own >= 0, put);
    }
    return text;
}

CIniText::Span CIniText::Header(const Section& section) const
{
    if (section.own >= 0) {
        const CString& header = m_owned[size_t(section.own)].header;
        return {header.GetString(), header.GetString() + header.GetLength()};
    }
    return {m_text.GetString() + section.headerStart, m_text.GetString() + section.headerEnd};
}

CIniText::Span CIniText::Body(const Section& section) const
{
    if (section.own >= 0) {
        const CString& body = m_owned[size_t(section.own)].body;
        return {body.GetString(), body.GetString() + body.GetLength()};
    }
    return {m_text.GetString() + section.bodyStart, m_text.GetString() + section.bodyEnd};
}

CIniText::OwnText& CIniText::Own(Section& section)
{
    if (section.own >= 0) return m_owned[size_t(section.own)];
    const Span header = Header(section), body = Body(section);
    OwnText own;
    own.header = CString(header.begin, int(header.end - header.begin));
    int length = 0;
    ForEachBodyLine(body.begin, body.end, false,
                    [&](const wchar_t* start, const wchar_t* stop) { length += int(stop - start) + 1; });
    wchar_t* out = own.body.GetBufferSetLength(length);
    ForEachBodyLine(body.begin, body.end, false, [&](const wchar_t* start, const wchar_t* stop) {
        out = std::copy(start, stop, out);
        *out++ = L'\n';
    });
    section.own = int(m_owned.size());
    m_owned.push_back(std::move(own));
    return m_owned.back();
}

void CIniText::AddSection(Section section, const std::wstring& key)
{
    const auto [it, added] = m_index.try_emplace(key);
    if (added)
        it->second.first = m_sections.size();
    else
        it->second.more.push_back(m_sections.size());
    section.copy = !added;
    m_sections.push_back(section);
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

bool CIniText::HasSection(const CString& section) const { return Find(section) != nullptr; }

std::vector<CString> CIniText::SectionNames() const
{
    std::vector<CString> names;
    // The first entry holds the lines before any header.
    for (size_t i = 1; i < m_sections.size(); ++i) {
        const Section& s = m_sections[i];
        if (s.deleted || s.copy) continue;
        Span name = Header(s);
        HeaderName(name.begin, name.end);
        names.emplace_back(name.begin, int(name.end - name.begin));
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
    if (!s) return value;
    const Span body = Body(*s);
    FindKey(body.begin, body.end, s->own >= 0, key, &value);
    return value;
}

bool CIniText::WriteString(const CString& section, const CString& key, const CString& value)
{
    Section* s = Find(section);
    if (!s) {
        Section added;
        added.own = int(m_owned.size());
        m_owned.push_back({L"[" + section + L"]", CString()});
        AddSection(added, IndexKey(section));
        s = &m_sections.back();
    }
    CString& body = Own(*s).body;
    const CString line = key + L"=" + value;
    const wchar_t* start = nullptr;
    const wchar_t* end = nullptr;
    if (FindKey(body.GetString(), body.GetString() + body.GetLength(), true, key, nullptr, &start, &end)) {
        const int at = int(start - body.GetString());
        body = body.Left(at) + line + body.Mid(int(end - body.GetString()));
    } else {
        body += line + L'\n';
    }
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

CString QuotedIniValue(const CString& value)
{
    return UnquotedValue(value) == value ? value : L"\"" + value + L"\"";
}
