#include "AfxFileName.h"

#include <cwchar>

namespace {

bool IsSlash(wchar_t ch) { return ch == L'\\' || ch == L'/'; }

bool IsLetter(wchar_t ch) { return (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z'); }

// The device a name part stands for: the system reads the text before the
// first dot (or a stream's colon), spaces at its end dropped.
bool NamesDevice(const CString& part)
{
    CString base = part;
    const int end = base.FindOneOf(L".:");
    if (end >= 0) base = base.Left(end);
    base.TrimRight(L' ');
    base.MakeUpper();
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
        if (base == device) return true;
    if (base.GetLength() != 4 || !(base.Left(3) == L"COM" || base.Left(3) == L"LPT")) return false;
    // The system takes the superscript one, two and three for digits too.
    const wchar_t digit = base[3];
    return (digit >= L'1' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' || digit == L'\u00B3';
}

// Where the parts of a path start, and how the system reads them.
struct PathStart {
    int at = 0;
    bool asWritten = false;  // after "\\?\": parts are taken as written, split at backslashes only
    bool device = false;     // the system's device space
};

bool IsHexDigit(wchar_t ch) { return (ch >= L'0' && ch <= L'9') || (ch >= L'a' && ch <= L'f') || (ch >= L'A' && ch <= L'F'); }

// "Volume{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" at `at`: a volume by its
// own name, mounted or not; its length, or 0.
int VolumeNameAt(const CString& path, int at)
{
    const int length = 44;
    if (path.Mid(at, 7).CompareNoCase(L"Volume{") != 0 || path.GetLength() < at + length ||
        path[at + length - 1] != L'}')
        return 0;
    for (int i = 0; i < 36; ++i) {
        const wchar_t ch = path[at + 7 + i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? ch != L'-' : !IsHexDigit(ch)) return 0;
    }
    return length;
}

PathStart StartOf(const CString& path)
{
    const int n = path.GetLength();
    const auto slash = [&](int i) { return i < n && IsSlash(path[i]); };
    const auto is = [&](int i, wchar_t ch) { return i < n && path[i] == ch; };
    PathStart start;
    // "\\.\" (or with forward slashes, or "//?/") is read as any path
    // after it; only "\\?\" and "\??\" with backslashes pass it on as written.
    const bool local = slash(0) && slash(1) && (is(2, L'.') || is(2, L'?')) && slash(3);
    start.asWritten = path.Left(4) == L"\\\\?\\" || path.Left(4) == L"\\??\\";
    if (!local && !start.asWritten) return start;
    // There only a drive's path, a share's ("UNC\server\share") or a
    // volume's by its name names a file.
    if (n > 4 && IsLetter(path[4]) && is(5, L':') && slash(6))
        start.at = 4;
    else if (path.Mid(4, 3).CompareNoCase(L"UNC") == 0 && slash(7))
        start.at = 8;
    else if (const int volume = VolumeNameAt(path, 4); volume > 0 && slash(4 + volume))
        start.at = 4;
    else
        start.device = true;
    return start;
}

// The first character of path[begin, end) that no name may hold; 0 for
// none. A forward slash is one only where it separates no parts.
wchar_t RefusedCharacter(const CString& path, int begin, int end, int driveColon)
{
    for (int i = begin; i < end; ++i) {
        const wchar_t ch = path[i];
        if (i == driveColon) continue;
        if (ch < L' ' || std::wcschr(L"<>:\"|?*/", ch)) return ch;
    }
    return 0;
}

bool IsDotOrDotDot(const CString& part) { return part == L"." || part == L".."; }

// A last part of which nothing is left once its end's dots and spaces go.
bool NothingLeftOf(const CString& part)
{
    return !part.IsEmpty() && !IsDotOrDotDot(part) && part.SpanIncluding(L". ").GetLength() == part.GetLength();
}

// The character as the message names it.
CString CharacterName(wchar_t ch)
{
    CString name;
    switch (ch) {
    case L'\t': name = L"制表符"; break;
    case L'\n': name = L"换行符"; break;
    case L'\r': name = L"回车符"; break;
    default:
        if (ch < L' ')
            name.Format(L"控制字符（编码 %d）", int(ch));
        else
            name.Format(L"“%c”", ch);
    }
    return name;
}

// The start of the name a long part is shown by.
const int kShownPartChars = 24;

}  // namespace

FileNameCheck CheckFileName(const CString& path)
{
    FileNameCheck check;
    const PathStart start = StartOf(path);
    if (start.device) {
        check.fault = FileNameFault::kDevice;
        check.part = path;
        return check;
    }
    const int n = path.GetLength();
    const int driveColon = n > start.at + 1 && IsLetter(path[start.at]) && path[start.at + 1] == L':' ? start.at + 1 : -1;
    for (int begin = start.at; begin <= n;) {
        int end = begin;
        while (end < n && !(start.asWritten ? path[end] == L'\\' : IsSlash(path[end]))) ++end;
        const CString part = path.Mid(begin, end - begin);
        if (part.GetLength() > kMostNamePartChars)
            check.fault = FileNameFault::kPartTooLong;
        else if (!start.asWritten && NamesDevice(part))
            check.fault = FileNameFault::kDevice;
        else if ((check.character = RefusedCharacter(path, begin, end, driveColon)) != 0)
            check.fault = FileNameFault::kCharacter;
        else if (end == n && !start.asWritten && NothingLeftOf(part))
            check.fault = FileNameFault::kEmptyName;
        if (check.fault != FileNameFault::kNone) {
            check.part = part;
            return check;
        }
        begin = end + 1;
    }
    return check;
}

CString FileNameAsTaken(const CString& path)
{
    if (StartOf(path).asWritten) return path;
    int begin = path.GetLength();
    while (begin > 0 && !IsSlash(path[begin - 1])) --begin;
    CString part = path.Mid(begin);
    if (IsDotOrDotDot(part)) return path;
    part.TrimRight(L". ");
    return path.Left(begin) + part;
}

CString FileNameFaultText(const FileNameCheck& check, NameKind kind)
{
    // "文件" or "文件夹": what the name is asked for, in every sentence.
    const wchar_t* const what = kind == NameKind::kFolder ? L"文件夹" : L"文件";
    CString text;
    switch (check.fault) {
    case FileNameFault::kNone: break;
    case FileNameFault::kDevice:
        text.Format(L"“%s”是系统留给设备的名字（CON、CONIN$、CONOUT$、PRN、AUX、NUL、COM1\u00A0到\u00A0COM9、"
                    L"LPT1\u00A0到\u00A0LPT9，不论大小写和扩展名），不是磁盘上的%s。\n请换一个%s名。",
                    check.part, what, what);
        break;
    case FileNameFault::kPartTooLong:
        text.Format(L"%s名太长：“%s…”一段共 %d 个字符，超过了文件名每一段最多 %d 个字符的限制。\n"
                    L"请换一个短一些的%s名。",
                    what, check.part.Left(kShownPartChars), check.part.GetLength(), kMostNamePartChars, what);
        break;
    case FileNameFault::kCharacter:
        text.Format(L"“%s”里有%s，系统不许%s名里有它。\n%s名里不能有 < > : \" / \\ | ? * 和制表符等控制字符。\n"
                    L"请换一个%s名。",
                    check.part, CharacterName(check.character), what, what, what);
        break;
    case FileNameFault::kEmptyName:
        text.Format(L"“%s”去掉末尾的点和空格后什么也不剩，系统不把它当作%s名。\n请换一个%s名。", check.part, what,
                    what);
        break;
    }
    return text;
}
