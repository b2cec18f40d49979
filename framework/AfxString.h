// CString: the framework's text type, a value type over wchar_t.
//
// Element type: wchar_t in both builds. On Windows that is UTF-16 (what every
// wide Win32 call takes); natively wchar_t is 4 bytes and a CString holds one
// code point per element. The window-free code never depends on the element
// size: it only converts through FromUtf8/ToUtf8 and FromAnsi/ToAnsi. The
// "ANSI" code page is the system code page (CP_ACP) on Windows and UTF-8
// natively.
//
// Format: the printf dialect of a Unicode Windows program, done by the framework
// itself so that both builds give the same text: %s and %c take wide text and
// characters (CString arguments are accepted directly), %S and %C narrow ones
// (%hs/%ls also work), integer sizes h, l, ll, I64, I32, I, z; flags - + space
// # 0; width and precision, also as '*'. Arguments are type-checked at run
// time, never read through va_arg, so a mismatch never reads wild memory.
#pragma once

#include "AfxTypes.h"

#include <string>
#include <type_traits>
#include <utility>

class CString;

// One argument of CString::Format, captured with its type.
struct CFormatArg {
    enum Kind { kInt, kUInt, kDouble, kWide, kNarrow, kPointer };
    Kind kind;
    union {
        long long i;
        unsigned long long u;
        double d;
        const wchar_t* ws;
        const char* ns;
        const void* p;
    };
    CFormatArg(char v) : kind(kInt), i(v) {}
    CFormatArg(signed char v) : kind(kInt), i(v) {}
    CFormatArg(unsigned char v) : kind(kUInt), u(v) {}
    CFormatArg(short v) : kind(kInt), i(v) {}
    CFormatArg(unsigned short v) : kind(kUInt), u(v) {}
    CFormatArg(int v) : kind(kInt), i(v) {}
    CFormatArg(unsigned int v) : kind(kUInt), u(v) {}
    CFormatArg(long v) : kind(kInt), i(v) {}
    CFormatArg(unsigned long v) : kind(kUInt), u(v) {}
    CFormatArg(long long v) : kind(kInt), i(v) {}
    CFormatArg(unsigned long long v) : kind(kUInt), u(v) {}
    CFormatArg(bool v) : kind(kInt), i(v) {}
    CFormatArg(wchar_t v) : kind(kUInt), u((unsigned long long)v) {}
    CFormatArg(float v) : kind(kDouble), d(v) {}
    CFormatArg(double v) : kind(kDouble), d(v) {}
    CFormatArg(const wchar_t* v) : kind(kWide), ws(v) {}
    CFormatArg(wchar_t* v) : kind(kWide), ws(v) {}
    CFormatArg(const char* v) : kind(kNarrow), ns(v) {}
    CFormatArg(char* v) : kind(kNarrow), ns(v) {}
    CFormatArg(const CString& v);
    CFormatArg(std::nullptr_t) : kind(kPointer), p(nullptr) {}
    template <class T>
    CFormatArg(T* v) : kind(kPointer), p((const void*)v) {}
};

class CString {
public:
    typedef wchar_t XCHAR;

    CString() {}
    CString(const CString& s) : m_str(s.m_str) {}
    CString(CString&& s) noexcept : m_str(std::move(s.m_str)) {}
    CString(const wchar_t* psz) { if (psz) m_str = psz; }
    CString(const wchar_t* pch, int nLength) { if (pch && nLength > 0) m_str.assign(pch, (size_t)nLength); }
    CString(wchar_t ch, int nRepeat = 1) { if (nRepeat > 0) m_str.assign((size_t)nRepeat, ch); }
    // Narrow text is taken in the ANSI code page.
    CString(const char* psz) { *this = FromAnsi(psz); }
    CString(const char* pch, int nLength) { *this = FromAnsi(pch, nLength); }
    CString(const std::wstring& s) : m_str(s) {}
    ~CString() {}

    CString& operator=(const CString& s) { m_str = s.m_str; return *this; }
    CString& operator=(CString&& s) noexcept { m_str = std::move(s.m_str); return *this; }
    CString& operator=(const wchar_t* psz) { if (psz) m_str = psz; else m_str.clear(); return *this; }
    CString& operator=(wchar_t ch) { m_str.assign(1, ch); return *this; }
    CString& operator=(const char* psz) { *this = FromAnsi(psz); return *this; }

    CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
    CString& operator+=(const wchar_t* psz) { if (psz) m_str += psz; return *this; }
    CString& operator+=(wchar_t ch) { m_str += ch; return *this; }
    CString& operator+=(const char* psz) { m_str += FromAnsi(psz).m_str; return *this; }

    // Length and access.
    int GetLength() const { return (int)m_str.size(); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    wchar_t GetAt(int i) const { ASSERT(i >= 0 && i < GetLength()); return m_str[(size_t)i]; }
    void SetAt(int i, wchar_t ch) { ASSERT(i >= 0 && i < GetLength()); m_str[(size_t)i] = ch; }
    template <class I, class = typename std::enable_if<std::is_integral<I>::value>::type>
    wchar_t operator[](I i) const { return GetAt((int)i); }
    operator const wchar_t*() const { return m_str.c_str(); }
    const wchar_t* GetString() const { return m_str.c_str(); }
    const std::wstring& str() const { return m_str; }

    // Comparison: Compare is ordinal by element, CompareNoCase folds case.
    int Compare(const wchar_t* psz) const;
    int CompareNoCase(const wchar_t* psz) const;
    int Collate(const wchar_t* psz) const;
    int CollateNoCase(const wchar_t* psz) const;

    // Extraction (out-of-range arguments are clamped, never an error).
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(const wchar_t* pszCharSet) const;
    CString SpanExcluding(const wchar_t* pszCharSet) const;
    CString Tokenize(const wchar_t* pszTokens, int& iStart) const;

    // In-place changes; each returns *this so calls can chain.
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(wchar_t chTarget);
    CString& Trim(const wchar_t* pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t chTarget);
    CString& TrimLeft(const wchar_t* pszTargets);
    CString& TrimRight();
    CString& TrimRight(wchar_t chTarget);
    CString& TrimRight(const wchar_t* pszTargets);
    int Replace(wchar_t chOld, wchar_t chNew);
    int Replace(const wchar_t* pszOld, const wchar_t* pszNew);
    int Remove(wchar_t ch);
    int Insert(int nIndex, wchar_t ch);
    int Insert(int nIndex, const wchar_t* psz);
    int Delete(int nIndex, int nCount = 1);

    // Searching: -1 when not found.
    int Find(wchar_t ch, int nStart = 0) const;
    int Find(const wchar_t* pszSub, int nStart = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(const wchar_t* pszCharSet) const;

    // Formatting (see the file comment).
    template <class... Args>
    void Format(const wchar_t* pszFormat, const Args&... args) {
        const CFormatArg list[] = {CFormatArg(args)..., CFormatArg(0)};
        FormatArgs(pszFormat, list, (int)sizeof...(Args));
    }
    template <class... Args>
    void AppendFormat(const wchar_t* pszFormat, const Args&... args) {
        CString tail;
        tail.Format(pszFormat, args...);
        m_str += tail.m_str;
    }
    void FormatArgs(const wchar_t* pszFormat, const CFormatArg* args, int nArgs);

    // Direct buffer access: GetBuffer(n) gives room for n elements and a
    // terminator; ReleaseBuffer(-1) takes the length up to the first NUL.
    wchar_t* GetBuffer();
    wchar_t* GetBuffer(int nMinBufLength);
    wchar_t* GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);
    void FreeExtra() { m_str.shrink_to_fit(); }
    wchar_t* LockBuffer() { return GetBuffer(); }
    void UnlockBuffer() {}

    // Encodings.
    static CString FromUtf8(const char* psz, int nLength = -1);
    static CString FromUtf8(const std::string& s) { return FromUtf8(s.data(), (int)s.size()); }
    static CString FromAnsi(const char* psz, int nLength = -1);
    std::string ToUtf8() const;
    std::string ToAnsi() const;
    // UTF-16 code units, whatever the size of wchar_t.
    std::u16string ToUtf16() const;
    static CString FromUtf16(const char16_t* p, int nLength = -1);

#ifdef _WIN32
    BOOL LoadString(UINT nID);
#endif

private:
    std::wstring m_str;
};

inline CFormatArg::CFormatArg(const CString& v) : kind(kWide), ws(v.GetString()) {}

// Concatenation.
CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const wchar_t* b);
CString operator+(const wchar_t* a, const CString& b);
CString operator+(const CString& a, wchar_t b);
CString operator+(wchar_t a, const CString& b);

// Comparison (ordinal).
inline bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
inline bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
inline bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
inline bool operator!=(const wchar_t* a, const CString& b) { return !(a == b); }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, const wchar_t* b) { return a.Compare(b) < 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, const wchar_t* b) { return a.Compare(b) > 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

// Orders for ordered maps keyed by text: by element (default) and by the
// bytes of the text in the ANSI code page ("byte-wise multibyte" order).
struct CStringLess {
    bool operator()(const CString& a, const CString& b) const { return a.Compare(b) < 0; }
};
struct CStringAnsiLess {
    bool operator()(const CString& a, const CString& b) const;
};

// The hash of the framework's maps (multiply-by-33 string hash).
UINT AfxHashString(const wchar_t* key);
