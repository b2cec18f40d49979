#include "AfxFileName.h"

namespace {

bool IsSlash(wchar_t ch) { return ch == L'\\' || ch == L'/'; }

// The device a name part stands for: the system drops the dots and spaces
// at its end, then reads the text before the first dot (or a stream's
// colon), spaces at its end dropped again.
bool NamesDevice(const CString& part)
{
    CString base = part;
    base.TrimRight(L". ");
    const int end = base.FindOneOf(L".:");
    if (end >= 0) base = base.Left(end);
    base.TrimRight(L' ');
    base.MakeUpper();
    if (base == L"CON" || base == L"PRN" || base == L"AUX" || base == L"NUL") return true;
    return base.GetLength() == 4 && (base.Left(3) == L"COM" || base.Left(3) == L"LPT") && base[3] >= L'1' &&
           base[3] <= L'9';
}

// The start of the name a long part is shown by.
const int kShownPartChars = 24;

}  // namespace

FileNameCheck CheckFileName(const CString& path)
{
    FileNameCheck check;
    if (path.GetLength() >= 4 && IsSlash(path[0]) && IsSlash(path[1]) && path[2] == L'.' && IsSlash(path[3])) {
        check.fault = FileNameFault::kDevice;
        check.part = path;
        return check;
    }
    for (int start = 0; start <= path.GetLength();) {
        int end = start;
        while (end < path.GetLength() && !IsSlash(path[end])) ++end;
        const CString part = path.Mid(start, end - start);
        if (part.GetLength() > kMostNamePartChars)
            check.fault = FileNameFault::kPartTooLong;
        else if (NamesDevice(part))
            check.fault = FileNameFault::kDevice;
        if (check.fault != FileNameFault::kNone) {
            check.part = part;
            return check;
        }
        start = end + 1;
    }
    return check;
}

CString FileNameFaultText(const FileNameCheck& check)
{
    CString text;
    switch (check.fault) {
    case FileNameFault::kNone: break;
    case FileNameFault::kDevice:
        text.Format(L"“%s”是系统留给设备的名字（CON、PRN、AUX、NUL、COM1 到 COM9、LPT1 到 LPT9，"
                    L"不论大小写和扩展名），不是磁盘上的文件。\n请换一个文件名。",
                    check.part);
        break;
    case FileNameFault::kPartTooLong:
        text.Format(L"文件名太长：“%s…”一段共 %d 个字符，超过了文件名每一段最多 %d 个字符的限制。\n"
                    L"请换一个短一些的文件名。",
                    check.part.Left(kShownPartChars), check.part.GetLength(), kMostNamePartChars);
        break;
    }
    return text;
}
