/*
 * Implements a value-type string over std::wstring: comparison, extraction, editing, searching,
 * encoding conversion and printf-style formatting. Conversions funnel through code points, so the
 * same helpers serve 2-byte and 4-byte wchar_t; off Windows the ANSI functions simply forward to
 * UTF-8. Positions and counts are mostly clamped instead of raising errors, and null text mostly
 * counts as empty. Formatting parses the pattern into a small conversion record, pulls typed
 * arguments in order, lets snprintf print the numbers and pads text itself. Writing through a
 * GetBuffer pointer must be followed by ReleaseBuffer to settle the length again.
 */
#include "AfxString.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace {

const wchar_t kWhitespace[] = L" \t\r\n\v\f";

inline const wchar_t* Safe(const wchar_t* p) { return p ? p : L""; }

// The C comparison functions promise only the sign of their result, so it is reduced to -1, 0 or 1
// here.
inline int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// --- UTF-8 <-> code points ------------------------------------------------

void AppendCodePoint(std::wstring& out, uint32_t cp) {
    // Surrogate values and anything above 0x10FFFF are not characters and become U+FFFD, so a
    // decoder can pass on whatever it computed.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (sizeof(wchar_t) == 2 && cp >= 0x10000) {
        // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose top bits 0x3D give D83D and
        // low ten bits 0x200 give DE00.
        cp -= 0x10000;
        out += (wchar_t)(0xD800 + (cp >> 10));
        out += (wchar_t)(0xDC00 + (cp & 0x3FF));
    } else {
        out += (wchar_t)cp;
    }
}

std::wstring DecodeUtf8(const char* s, size_t n) {
    std::wstring out;
    // One element per input byte is enough, since even a four-byte sequence yields at most two
    // elements.
    out.reserve(n);
    const unsigned char* p = (const unsigned char*)s;
    size_t i = 0;
    while (i < n) {
        unsigned c = p[i];
        if (c < 0x80) { out += (wchar_t)c; ++i; continue; }
        int extra;
        uint32_t cp, min;
        // min is the smallest value that needs this many bytes. It exposes overlong forms: C0 80
        // decodes to 0, which is below 0x80, and is replaced by U+FFFD.
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; min = 0x80; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; min = 0x800; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; min = 0x10000; }
        else { AppendCodePoint(out, 0xFFFD); ++i; continue; }
        bool ok = true;
        size_t j = 1;
        for (; j <= (size_t)extra; ++j) {
            if (i + j >= n || (p[i + j] & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (p[i + j] & 0x3F);
        }
        // A broken sequence gives one U+FFFD and decoding resumes at the byte that broke it. For
        // E2 82 41 the loop stops with j = 2, so the 41 is read next as a plain A.
        if (!ok || cp < min) {
            AppendCodePoint(out, 0xFFFD);
            i += ok ? (size_t)extra + 1 : j;  // the lead byte and the continuation bytes seen
            continue;
        }
        AppendCodePoint(out, cp);
        i += (size_t)extra + 1;
    }
    return out;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) out += (char)cp;
    else if (cp < 0x800) { out += (char)(0xC0 | (cp >> 6)); out += (char)(0x80 | (cp & 0x3F)); }
    else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: the top four bits go in the lead byte and six bits in each
        // following byte.
        out += (char)(0xE0 | (cp >> 12)); out += (char)(0x80 | ((cp >> 6) & 0x3F)); out += (char)(0x80 | (cp & 0x3F));
    } else {
        out += (char)(0xF0 | (cp >> 18)); out += (char)(0x80 | ((cp >> 12) & 0x3F));
        out += (char)(0x80 | ((cp >> 6) & 0x3F)); out += (char)(0x80 | (cp & 0x3F));
    }
}

// Walks the code points of a wide string (UTF-16 or UTF-32 elements).
template <class F>
void ForEachCodePoint(const std::wstring& s, F f) {
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t c = (uint32_t)s[i];
        if (sizeof(wchar_t) == 2) {
            // Drops any sign extension so that the surrogate range tests work on the bare 16-bit
            // unit.
            c &= 0xFFFF;
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size()) {
                uint32_t d = (uint32_t)s[i + 1] & 0xFFFF;
                if (d >= 0xDC00 && d <= 0xDFFF) {
                    // Reverses the split: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. An
                    // unpaired surrogate falls through to f unchanged, and the callback decides
                    // what to do with it.
                    f(0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00));
                    ++i;
                    continue;
                }
            }
        }
        f(c);
    }
}

// --- Format ---------------------------------------------------------------

struct Conversion {
    std::string flags;
    // -1 means the pattern gave none, which differs from an explicit 0: %.0s prints no text, while
    // %s prints all of it.
    int width = -1;
    int precision = -1;
    enum Size { kDefault, kShort, kChar, kLong, kLongLong, kPtr } size = kDefault;
    bool narrowText = false;  // 'h' on s/c, or S/C without 'l'
};

// Pads text with spaces only, so a 0 flag has no effect on %s and %c. Text wider than the field is
// not cut.
void Pad(std::wstring& out, const std::wstring& body, const Conversion& cv) {
    bool left = cv.flags.find('-') != std::string::npos;
    size_t w = cv.width > 0 ? (size_t)cv.width : 0;
    if (body.size() >= w) { out += body; return; }
    if (left) { out += body; out.append(w - body.size(), L' '); }
    else { out.append(w - body.size(), L' '); out += body; }
}

std::wstring Widen(const char* s) {
    std::wstring w;
    // Going through unsigned char keeps bytes of 0x80 and up from being sign-extended into huge
    // wide values.
    for (; *s; ++s) w += (wchar_t)(unsigned char)*s;
    return w;
}

// Rebuilds a narrow printf pattern from the parsed parts, leaving out a width or precision of -1.
// Flag '-', width 8 and precision 3 with "ll" and 'd' give "%-8.3lld".
std::string NarrowFormat(const Conversion& cv, const char* length, char conv) {
    std::string f = "%" + cv.flags;
    if (cv.width >= 0) f += std::to_string(cv.width);
    if (cv.precision >= 0) f += "." + std::to_string(cv.precision);
    f += length;
    f += conv;
    return f;
}

// One conversion printed in full: up to 4096 characters of width or
// precision, with the digits of the largest double.
template <class T>
std::wstring Printed(const std::string& fmt, T v) {
    char buf[512];
    const int n = snprintf(buf, sizeof buf, fmt.c_str(), v);
    if (n < 0) return std::wstring();
    // snprintf returns the full length without the terminator, so 511 characters still fit in buf
    // and 512 need the second pass with n + 1 bytes.
    if (n < (int)sizeof buf) return Widen(buf);
    std::string big((size_t)n + 1, '\0');
    snprintf(&big[0], big.size(), fmt.c_str(), v);
    return Widen(big.c_str());
}

// A double as a whole number, held to the range (its conversion outside it
// would be undefined): a pattern may ask for a number where a double was given.
long long WholeOf(double d) {
    // Both limits lie just inside the long long range of about 9.22e18, so the final cast cannot
    // overflow. The test is negated because a comparison with NaN is false, which brings NaN into
    // this branch.
    if (!(d > -9.2e18)) return d < 0 ? LLONG_MIN : 0;  // NaN: 0
    if (d > 9.2e18) return LLONG_MAX;
    return (long long)d;
}

// A missing argument counts as 0, so a pattern with more conversions than arguments prints zeros
// for the extra integers. Text and pointer arguments yield their address as a number.
long long AsSigned(const CFormatArg* a) {
    if (!a) return 0;
    switch (a->kind) {
    case CFormatArg::kInt: return a->i;
    case CFormatArg::kUInt: return (long long)a->u;
    case CFormatArg::kDouble: return WholeOf(a->d);
    default: return (long long)(intptr_t)a->p;
    }
}

// The trip through the signed type keeps the bit pattern, so values above LLONG_MAX come back
// unchanged.
unsigned long long AsUnsigned(const CFormatArg* a) { return (unsigned long long)AsSigned(a); }

double AsDouble(const CFormatArg* a) {
    if (!a) return 0;
    switch (a->kind) {
    case CFormatArg::kInt: return (double)a->i;
    case CFormatArg::kUInt: return (double)a->u;
    case CFormatArg::kDouble: return a->d;
    default: return 0;
    }
}

}  // namespace

// --- comparison -----------------------------------------------------------

int CString::Compare(const wchar_t* psz) const { return Sign(wcscmp(m_str.c_str(), Safe(psz))); }

// Folds one element at a time and stops at the first difference or the shared terminator. A
// shorter text sorts first because its terminator is compared as 0.
int CString::CompareNoCase(const wchar_t* psz) const {
    const wchar_t* a = m_str.c_str();
    const wchar_t* b = Safe(psz);
    for (;; ++a, ++b) {
        wint_t ca = towlower((wint_t)*a), cb = towlower((wint_t)*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) return 0;
    }
}

int CString::Collate(const wchar_t* psz) const { return Sign(wcscoll(m_str.c_str(), Safe(psz))); }
int CString::CollateNoCase(const wchar_t* psz) const { return CompareNoCase(psz); }

// --- extraction -----------------------------------------------------------

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - std::max(nFirst, 0)); }

CString CString::Mid(int nFirst, int nCount) const {
    if (nFirst < 0) nFirst = 0;
    // The one-argument overload can pass a negative count when the start lies past the end, and
    // that ends up here as 0.
    if (nCount < 0) nCount = 0;
    int len = GetLength();
    if (nFirst > len) nFirst = len;
    // The start is already clamped, so len - nFirst is not negative, and comparing with it avoids
    // the overflow that nFirst + nCount could cause. Mid(3, 10) of "hello" takes 2 elements, "lo".
    if (nCount > len - nFirst) nCount = len - nFirst;
    return CString(m_str.substr((size_t)nFirst, (size_t)nCount));
}

CString CString::Left(int nCount) const {
    if (nCount < 0) nCount = 0;
    return CString(m_str.substr(0, (size_t)std::min(nCount, GetLength())));
}

CString CString::Right(int nCount) const {
    if (nCount < 0) nCount = 0;
    int len = GetLength();
    if (nCount > len) nCount = len;
    return CString(m_str.substr((size_t)(len - nCount)));
}

CString CString::SpanIncluding(const wchar_t* set) const {
    // npos makes substr take the whole text. An empty set stops at position 0 here and gives an
    // empty result, whereas SpanExcluding then returns everything.
    size_t n = m_str.find_first_not_of(Safe(set));
    return CString(m_str.substr(0, n));
}

CString CString::SpanExcluding(const wchar_t* set) const {
    size_t n = m_str.find_first_of(Safe(set));
    return CString(m_str.substr(0, n));
}

// iStart is the caller's cursor: begin with 0 and repeat until it becomes -1. Runs of delimiters
// are skipped, so no empty token is returned. With "a,,b" and "," the calls give "a" (iStart 2),
// "b" (iStart 5), then an empty string and -1.
CString CString::Tokenize(const wchar_t* tokens, int& iStart) const {
    if (iStart < 0 || iStart >= GetLength()) { iStart = -1; return CString(); }
    const wchar_t* set = Safe(tokens);
    size_t from = m_str.find_first_not_of(set, (size_t)iStart);
    if (from == std::wstring::npos) { iStart = -1; return CString(); }
    size_t to = m_str.find_first_of(set, from);
    if (to == std::wstring::npos) to = m_str.size();
    // Steps over the delimiter that ended the token. After the last token this lands beyond the
    // end, and the next call's range test turns it into -1.
    iStart = (int)to + 1;
    return CString(m_str.substr(from, to - from));
}

// --- in-place changes -----------------------------------------------------

CString& CString::MakeUpper() {
    // Maps element for element, so the length stays the same and no letter expands into several.
    for (auto& c : m_str) c = (wchar_t)towupper((wint_t)c);
    return *this;
}

CString& CString::MakeLower() {
    for (auto& c : m_str) c = (wchar_t)towlower((wint_t)c);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

// The tail is cut first so that the erase at the front has fewer elements to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const wchar_t* set) { return TrimRight(set).TrimLeft(set); }
CString& CString::TrimLeft() { return TrimLeft(kWhitespace); }
CString& CString::TrimRight() { return TrimRight(kWhitespace); }
// Builds a terminated one-character set. A ch of 0 makes the set empty, which leaves the text
// unchanged.
CString& CString::TrimLeft(wchar_t ch) { const wchar_t set[2] = {ch, 0}; return TrimLeft(set); }
CString& CString::TrimRight(wchar_t ch) { const wchar_t set[2] = {ch, 0}; return TrimRight(set); }

CString& CString::TrimLeft(const wchar_t* set) {
    if (!set || !*set) return *this;
    size_t n = m_str.find_first_not_of(set);
    // npos means that the text consists wholly of characters from the set, so all of it goes.
    m_str.erase(0, n == std::wstring::npos ? m_str.size() : n);
    return *this;
}

CString& CString::TrimRight(const wchar_t* set) {
    if (!set || !*set) return *this;
    size_t n = m_str.find_last_not_of(set);
    // n is the last character to keep, so the erase starts one past it.
    m_str.erase(n == std::wstring::npos ? 0 : n + 1);
    return *this;
}

int CString::Replace(wchar_t chOld, wchar_t chNew) {
    int count = 0;
    for (auto& c : m_str)
        if (c == chOld) { c = chNew; ++count; }
    return count;
}

int CString::Replace(const wchar_t* pszOld, const wchar_t* pszNew) {
    // An empty search text would match at the same position forever, because pos would not
    // advance.
    if (!pszOld || !*pszOld) return 0;
    // Both arguments are copied before the text changes, so they may point into this string.
    std::wstring from(pszOld), to(Safe(pszNew)), out;
    int count = 0;
    size_t pos = 0;
    for (;;) {
        size_t hit = m_str.find(from, pos);
        if (hit == std::wstring::npos) break;
        out.append(m_str, pos, hit - pos);
        out += to;
        // The search resumes after the match in the old text, so inserted text is not scanned
        // again: replacing "a" with "aa" in "aba" gives "aabaa" and returns 2.
        pos = hit + from.size();
        ++count;
    }
    if (count) {
        out.append(m_str, pos, std::wstring::npos);
        m_str.swap(out);
    }
    return count;
}

int CString::Remove(wchar_t ch) {
    size_t before = m_str.size();
    // std::remove packs the kept elements at the front, and erase then drops the leftover tail.
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return (int)(before - m_str.size());
}

int CString::Insert(int nIndex, wchar_t ch) {
    // A negative index inserts at the front and one past the end appends. The new length is
    // returned.
    nIndex = std::max(0, std::min(nIndex, GetLength()));
    m_str.insert((size_t)nIndex, 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, const wchar_t* psz) {
    nIndex = std::max(0, std::min(nIndex, GetLength()));
    m_str.insert((size_t)nIndex, Safe(psz));
    return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
    if (nIndex < 0) nIndex = 0;
    // The index test keeps erase from throwing for a start past the end. A count that reaches too
    // far just removes the rest.
    if (nCount > 0 && nIndex < GetLength()) m_str.erase((size_t)nIndex, (size_t)nCount);
    return GetLength();
}

// --- searching ------------------------------------------------------------

int CString::Find(wchar_t ch, int nStart) const {
    if (nStart < 0 || nStart >= GetLength()) return -1;
    size_t n = m_str.find(ch, (size_t)nStart);
    return n == std::wstring::npos ? -1 : (int)n;
}

int CString::Find(const wchar_t* sub, int nStart) const {
    // Unlike the single-character overload, a start equal to the length is allowed, and an empty
    // sub is found there.
    if (!sub || nStart < 0 || nStart > GetLength()) return -1;
    size_t n = m_str.find(sub, (size_t)nStart);
    return n == std::wstring::npos ? -1 : (int)n;
}

int CString::ReverseFind(wchar_t ch) const {
    size_t n = m_str.rfind(ch);
    return n == std::wstring::npos ? -1 : (int)n;
}

int CString::FindOneOf(const wchar_t* set) const {
    if (!set) return -1;
    size_t n = m_str.find_first_of(set);
    return n == std::wstring::npos ? -1 : (int)n;
}

// --- buffers --------------------------------------------------------------

wchar_t* CString::GetBuffer() { return &m_str[0]; }

wchar_t* CString::GetBuffer(int nMinBufLength) {
    // The string really grows, zero-filled: after GetBuffer(260) on "abc", GetLength() is 260
    // until ReleaseBuffer() cuts it at the first NUL. The pointer is valid only until the string
    // is next changed in a way that reallocates.
    if (nMinBufLength > GetLength()) m_str.resize((size_t)nMinBufLength, L'\0');
    return &m_str[0];
}

wchar_t* CString::GetBufferSetLength(int nNewLength) {
    m_str.resize((size_t)std::max(nNewLength, 0), L'\0');
    return &m_str[0];
}

void CString::ReleaseBuffer(int nNewLength) {
    if (nNewLength < 0) nNewLength = (int)wcslen(m_str.c_str());
    // Releasing can only shorten the text, since a length beyond the buffer is held to the current
    // size.
    if (nNewLength > GetLength()) nNewLength = GetLength();
    m_str.resize((size_t)nNewLength);
}

// --- encodings ------------------------------------------------------------

CString CString::FromUtf8(const char* psz, int nLength) {
    if (!psz) return CString();
    // With an explicit length psz needs no terminator, and zero bytes inside it are kept as
    // characters.
    size_t n = nLength < 0 ? strlen(psz) : (size_t)nLength;
    CString s;
    s.m_str = DecodeUtf8(psz, n);  // moved: a large text is not copied
    return s;
}

std::string CString::ToUtf8() const {
    std::string out;
    out.reserve(m_str.size());
    ForEachCodePoint(m_str, [&](uint32_t cp) { AppendUtf8(out, cp); });
    return out;
}

std::u16string CString::ToUtf16() const {
    std::u16string out;
    ForEachCodePoint(m_str, [&](uint32_t cp) {
        // With a 2-byte wchar_t a lone surrogate passes through as it is, matching what FromUtf16
        // keeps. With a 4-byte one it becomes U+FFFD.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF && sizeof(wchar_t) == 4)) cp = 0xFFFD;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += (char16_t)(0xD800 + (cp >> 10));
            out += (char16_t)(0xDC00 + (cp & 0x3FF));
        } else {
            out += (char16_t)cp;
        }
    });
    return out;
}

CString CString::FromUtf16(const char16_t* p, int nLength) {
    CString s;
    if (!p) return s;
    size_t n = 0;
    if (nLength < 0) while (p[n]) ++n;
    else n = (size_t)nLength;
    s.m_str.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = p[i];
        // The i + 1 < n test keeps a high surrogate at the end of the given length from reading
        // beyond it.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
            AppendCodePoint(s.m_str, 0x10000 + ((c - 0xD800) << 10) + (uint32_t)(p[i + 1] - 0xDC00));
            ++i;
        } else if (sizeof(wchar_t) == 2) {
            s.m_str += (wchar_t)c;  // lone surrogates kept as they are in UTF-16
        } else {
            AppendCodePoint(s.m_str, c);
        }
    }
    return s;
}

#ifdef _WIN32
CString CString::FromAnsi(const char* psz, int nLength) {
    if (!psz) return CString();
    int n = nLength < 0 ? (int)strlen(psz) : nLength;
    // The Windows conversion call treats a length of 0 as an error, so empty input is settled
    // first.
    if (n == 0) return CString();
    int w = MultiByteToWideChar(CP_ACP, 0, psz, n, nullptr, 0);
    CString s;
    if (w > 0) {
        // The first call measured the size and this one fills it. n excludes the terminator, so w
        // is the exact text length and no ReleaseBuffer is needed.
        MultiByteToWideChar(CP_ACP, 0, psz, n, s.GetBufferSetLength(w), w);
    }
    return s;
}

std::string CString::ToAnsi() const {
    if (m_str.empty()) return std::string();
    // Measures first, then converts into a buffer of exactly that size. The length is passed
    // explicitly, so embedded NULs are converted too.
    int n = WideCharToMultiByte(CP_ACP, 0, m_str.data(), GetLength(), nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? (size_t)n : 0, '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, m_str.data(), GetLength(), &out[0], n, nullptr, nullptr);
    return out;
}

BOOL CString::LoadString(UINT nID) {
    const wchar_t* p = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the read-only resource text in p
    // and returns its length. That text need not be terminated, hence the assign with n.
    int n = ::LoadStringW(GetModuleHandleW(nullptr), nID, (LPWSTR)&p, 0);
    if (n <= 0 || !p) { Empty(); return FALSE; }
    m_str.assign(p, (size_t)n);
    return TRUE;
}
#else
CString CString::FromAnsi(const char* psz, int nLength) { return FromUtf8(psz, nLength); }
std::string CString::ToAnsi() const { return ToUtf8(); }
#endif

bool CStringAnsiLess::operator()(const CString& a, const CString& b) const {
    std::string x = a.ToAnsi(), y = b.ToAnsi();
    // memcmp compares bytes as unsigned, and on a common prefix the shorter text sorts first, so
    // "ab" comes before "abc". Both strings are encoded anew for each comparison.
    int c = memcmp(x.data(), y.data(), std::min(x.size(), y.size()));
    return c < 0 || (c == 0 && x.size() < y.size());
}

// Computes h * 33 + element with unsigned wraparound: "ab" gives 97 * 33 + 98 = 3299. Null and
// empty keys both hash to 0.
UINT AfxHashString(const wchar_t* key) {
    UINT h = 0;
    if (key)
        while (*key) h = (h << 5) + h + (UINT)*key++;
    return h;
}

// --- concatenation --------------------------------------------------------

CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, const wchar_t* b) { CString r(a); r += b; return r; }
CString operator+(const wchar_t* a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, wchar_t b) { CString r(a); r += b; return r; }
CString operator+(wchar_t a, const CString& b) { CString r(a); r += b; return r; }

// --- Format ---------------------------------------------------------------

void CString::FormatArgs(const wchar_t* fmt, const CFormatArg* args, int nArgs) {
    // The result is built apart and swapped in at the end, because text arguments hold only
    // pointers and one may point into this string, as in s.Format(L"%s!", s).
    std::wstring out;
    int next = 0;
    // Hands out arguments from left to right, so a '*' width comes before a '*' precision and both
    // before the value. Past the last one it returns null, which each conversion handles.
    auto take = [&]() -> const CFormatArg* { return next < nArgs ? &args[next++] : nullptr; };
    const wchar_t* p = Safe(fmt);
    while (*p) {
        if (*p != L'%') { out += *p++; continue; }
        // Remembers the '%' so that an unfinished or unknown conversion can be copied out as
        // written.
        const wchar_t* start = p++;
        if (*p == L'%') { out += L'%'; ++p; continue; }
        // The flag loop tests *p first because wcschr also finds the terminator; without that test
        // it would run off the end of the pattern.
        Conversion cv;
        while (*p && wcschr(L"-+ #0", *p)) cv.flags += (char)*p++;
        // Width is capped at 4096, digit by digit, so a long number cannot overflow int: 99999
        // goes through 9, 99 and 999 to 4096 and stays there.
        if (*p == L'*') {
            long long w = AsSigned(take());
            // A negative '*' width means left-aligned: -5 becomes flag '-' and width 5. Testing
            // against -4096 before negating avoids overflow for the smallest long long.
            if (w < 0) { cv.flags += '-'; w = w < -4096 ? 4096 : -w; }
            cv.width = (int)std::min(w, 4096LL);
            ++p;
        } else {
            while (*p >= L'0' && *p <= L'9') cv.width = std::min((cv.width < 0 ? 0 : cv.width) * 10 + (*p++ - L'0'), 4096);
        }
        if (*p == L'.') {
            ++p;
            // A dot without digits means precision 0, while a negative '*' precision counts as not
            // given.
            cv.precision = 0;
            if (*p == L'*') {
                long long v = AsSigned(take());
                cv.precision = v < 0 ? -1 : (int)std::min(v, 4096LL);
                ++p;
            } else {
                while (*p >= L'0' && *p <= L'9') cv.precision = std::min(cv.precision * 10 + (*p++ - L'0'), 4096);
            }
        }
        bool hMod = false, lMod = false;
        // Longer prefixes are tested before shorter ones; otherwise I64 would be taken as plain I,
        // and hh or ll as a single letter.
        if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') { cv.size = Conversion::kLongLong; p += 3; }
        else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') { cv.size = Conversion::kDefault; p += 3; }
        else if (p[0] == L'I') { cv.size = Conversion::kPtr; ++p; }
        else if (p[0] == L'h' && p[1] == L'h') { cv.size = Conversion::kChar; p += 2; hMod = true; }
        else if (p[0] == L'h') { cv.size = Conversion::kShort; ++p; hMod = true; }
        else if (p[0] == L'l' && p[1] == L'l') { cv.size = Conversion::kLongLong; p += 2; }
        else if (p[0] == L'l') { cv.size = Conversion::kLong; ++p; lMod = true; }
        else if (p[0] == L'L' || p[0] == L'q' || p[0] == L'j') { cv.size = Conversion::kLongLong; ++p; }
        else if (p[0] == L'z' || p[0] == L't') { cv.size = Conversion::kPtr; ++p; }
        wchar_t conv = *p;
        // The pattern ended inside a conversion, as in "50%": the piece is kept literally and the
        // loop ends.
        if (!conv) { out.append(start); break; }
        ++p;
        switch (conv) {
        case L'd': case L'i': {
            long long v = AsSigned(take());
            // Narrowing to the requested size gives what that C type would show: 65535 with %hd
            // prints -1. The result is widened again, so one "ll" pattern prints all sizes.
            switch (cv.size) {
            case Conversion::kChar: v = (signed char)v; break;
            case Conversion::kShort: v = (short)v; break;
            case Conversion::kDefault: case Conversion::kLong: v = (int32_t)v; break;  // Windows long is 32-bit
            case Conversion::kPtr: v = (intptr_t)v; break;
            default: break;
            }
            out += Printed(NarrowFormat(cv, "ll", 'd'), v);
            break;
        }
        case L'u': case L'o': case L'x': case L'X': {
            unsigned long long v = AsUnsigned(take());
            // Cutting to size drops the sign extension of negative arguments: -1 with %u prints
            // 4294967295, not the 64-bit value.
            switch (cv.size) {
            case Conversion::kChar: v = (unsigned char)v; break;
            case Conversion::kShort: v = (unsigned short)v; break;
            case Conversion::kDefault: case Conversion::kLong: v = (uint32_t)v; break;
            case Conversion::kPtr: v = (uintptr_t)v; break;
            default: break;
            }
            out += Printed(NarrowFormat(cv, "ll", (char)conv), v);
            break;
        }
        case L'f': case L'F': case L'e': case L'E': case L'g': case L'G': case L'a': case L'A':
            out += Printed(NarrowFormat(cv, "", (char)conv), AsDouble(take()));
            break;
        case L'p': {
            const CFormatArg* a = take();
            Conversion ps;
            // Two hex digits per byte, zero-filled: with 8-byte pointers 0x1F prints as
            // 000000000000001F. Of the flags only '-' is carried over.
            ps.precision = (int)(sizeof(void*) * 2);
            ps.width = cv.width;
            ps.flags = cv.flags.find('-') != std::string::npos ? "-" : "";
            out += Printed(NarrowFormat(ps, "ll", 'X'), (unsigned long long)(uintptr_t)(a ? a->p : nullptr));
            break;
        }
        case L'c': case L'C': {
            const CFormatArg* a = take();
            if (!a) break;  // no argument: no character, rather than a zero in the text
            wchar_t ch = (wchar_t)AsUnsigned(a);
            // %hc, and %C without l, reduce the value to one byte and decode it in the ANSI code
            // page. The other forms store the element directly.
            bool narrow = (conv == L'c' && hMod) || (conv == L'C' && !lMod);
            std::wstring body;
            if (narrow) {
                char nc = (char)ch;
                body = FromAnsi(&nc, 1).m_str;
            } else {
                body.assign(1, ch);
            }
            Pad(out, body, cv);
            break;
        }
        case L's': case L'S': {
            const CFormatArg* a = take();
            std::wstring body;
            // The recorded kind decides how the text is read, not the letter or its prefix, so %s
            // and %S both accept wide and narrow text. A number or a missing argument prints
            // (null).
            if (!a || (a->kind != CFormatArg::kWide && a->kind != CFormatArg::kNarrow && a->kind != CFormatArg::kPointer)) {
                body = L"(null)";
            } else if (a->kind == CFormatArg::kWide) {
                body = a->ws ? a->ws : L"(null)";
            } else if (a->kind == CFormatArg::kNarrow) {
                body = a->ns ? FromAnsi(a->ns).m_str : L"(null)";
            } else {
                body = L"(null)";  // a pointer of another type: never read through it
            }
            // Precision cuts before padding: "%5.2s" with "abc" gives three spaces and "ab".
            if (cv.precision >= 0 && body.size() > (size_t)cv.precision) body.resize((size_t)cv.precision);
            Pad(out, body, cv);
            break;
        }
        case L'n':
            // Uses up the argument so later conversions stay aligned, but writes nothing through
            // it.
            take();
            break;
        default:
            out.append(start, p);  // unknown conversion: kept as written
            break;
        }
    }
    m_str.swap(out);
}
