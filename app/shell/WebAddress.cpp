/*
 * Splits web addresses into scheme, port, server and object, and works out where a redirect answer
 * leads. RedirectTarget takes the Location header out of the raw headers with HeaderValue, tries
 * it as a full address through ParseWebAddress, and otherwise completes it from the address that
 * answered. Separate helpers check a remote name's ending and read a length. Failure is told by
 * the return value, and the output address is written on success alone.
 */
#include "WebAddress.h"

#include <cctype>
#include <cstring>
#include <cwctype>

namespace {

bool StartsWithNoCase(const CString& text, const wchar_t* prefix)
{
    const CString start = text.Left(int(wcslen(prefix)));
    return start.CompareNoCase(prefix) == 0;
}

// The header's value from raw headers, its name matched without case at the
// start of a line; false when there is none.
bool HeaderValue(const std::string& raw, const char* name, std::string& value)
{
    const size_t nameLength = strlen(name);
    for (size_t line = 0; line < raw.size();) {
        size_t end = raw.find('\n', line);
        if (end == std::string::npos) end = raw.size();
        // The line has to be longer than the name, or the colon test would read past its end.
        if (end - line > nameLength && raw[line + nameLength] == ':') {
            bool same = true;
            for (size_t i = 0; i < nameLength && same; ++i)
                same = tolower(static_cast<unsigned char>(raw[line + i])) == tolower(static_cast<unsigned char>(name[i]));
            if (same) {
                value = raw.substr(line + nameLength + 1, end - line - nameLength - 1);
                const size_t first = value.find_first_not_of(" \t\r");
                const size_t last = value.find_last_not_of(" \t\r");
                value = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
                return true;
            }
        }
        line = end + 1;
    }
    return false;
}

}  // namespace

bool ParseWebAddress(const CString& address, WebAddress& out)
{
    CString text = address;
    text.Trim();
    // Filled locally and copied out at the end, so a refused address leaves out unchanged.
    WebAddress parsed;
    int rest = 0;
    if (StartsWithNoCase(text, L"http://")) {
        rest = 7;
    } else if (StartsWithNoCase(text, L"https://")) {
        rest = 8;
        parsed.secure = true;
        parsed.port = 443;
    } else {
        return false;
    }
    text = text.Mid(rest);
    const int slash = text.FindOneOf(L"/?#");
    CString host = slash < 0 ? text : text.Left(slash);
    CString object = slash < 0 ? CString(L"/") : text.Mid(slash);
    const int hash = object.Find(L'#');
    // The fragment is cut before the leading slash is ensured, so an object that was nothing but a
    // fragment becomes "/".
    if (hash >= 0) object = object.Left(hash);
    if (object.IsEmpty() || object.GetAt(0) != L'/') object = L"/" + object;
    if (host.Find(L'@') >= 0) return false;  // no user names in addresses
    const int colon = host.ReverseFind(L':');
    if (colon >= 0) {
        const CString digits = host.Mid(colon + 1);
        // Five digits at most keep the number within 99999, so the range test below sees the true
        // value.
        if (digits.IsEmpty() || digits.GetLength() > 5) return false;
        int port = 0;
        for (int i = 0; i < digits.GetLength(); ++i) {
            if (!iswdigit(digits.GetAt(i))) return false;
            port = port * 10 + (digits.GetAt(i) - L'0');
        }
        if (port < 1 || port > 65535) return false;
        parsed.port = port;
        host = host.Left(colon);
    }
    if (host.IsEmpty()) return false;
    parsed.server = host;
    parsed.object = object;
    out = parsed;
    return true;
}

bool RedirectTarget(const std::string& rawHeaders, const WebAddress& from, WebAddress& target)
{
    std::string location;
    if (!HeaderValue(rawHeaders, "Location", location) || location.empty()) return false;
    const CString text = CString::FromUtf8(location);
    if (ParseWebAddress(text, target)) return true;
    if (text.Find(L"://") >= 0) return false;  // another scheme
    const CString scheme = from.secure ? L"https:" : L"http:";
    // Has to come before the path test, since this form also begins with a slash but names a new
    // server.
    if (text.Left(2) == L"//") return ParseWebAddress(scheme + text, target);
    CString object = text;
    if (object.GetAt(0) != L'/') {
        // Relative to the folder of the object that answered.
        const int query = from.object.Find(L'?');
        // The query is cut first because a slash in it would be mistaken for the end of the
        // folder. From "/a/b.htm?p=/1", the location "c.htm" gives "/a/c.htm".
        const CString path = query < 0 ? from.object : from.object.Left(query);
        object = path.Left(path.ReverseFind(L'/') + 1) + object;
    }
    // Server, port and scheme carry over from the answering address. Its object was read before
    // this, so from and target may be the same variable.
    target = from;
    target.object = object;
    return true;
}

bool IsRefusedRemoteName(const CString& remoteName)
{
    static const wchar_t* const refused[] = {L"exe", L"com", L"dll", L"bat", L"sys", L"inf"};
    const CString last = remoteName.Right(3);
    for (const wchar_t* ending : refused)
        if (last == ending) return true;
    return false;
}

int64_t ParseContentLength(const CString& text)
{
    CString digits = text;
    digits.Trim();
    // Eighteen digits always fit in 64 bits, so the loop cannot overflow. The result -1 stands for
    // no usable number, since 0 is a valid length.
    if (digits.IsEmpty() || digits.GetLength() > 18) return -1;
    int64_t value = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        if (!iswdigit(digits.GetAt(i))) return -1;
        value = value * 10 + (digits.GetAt(i) - L'0');
    }
    return value;
}
