// The rule for a name that can be a file on a disk, read from its text
// alone, so that a prompt can refuse it and a reader or writer never opens
// it: no part of the path may name a device (the system opens a serial port
// or the console for "COM1.jpg" in any folder, and a read from it waits for
// ever), hold a character the system refuses in a name, or be longer than a
// file system takes; and the name must not vanish when the system drops the
// dots and spaces at its end.
#pragma once

#include "AfxString.h"

// The most characters one name of a path (a folder or the file) may have.
const int kMostNamePartChars = 255;

enum class FileNameFault {
    kNone,
    kDevice,       // a part names a device (CON, CONIN$, NUL, COM1...), or the path is the system's device space
    kPartTooLong,  // a part is longer than kMostNamePartChars
    kCharacter,    // a part holds `character`, which no name may hold
    kEmptyName,    // the last part is dots and spaces only: nothing is left of it
};

struct FileNameCheck {
    FileNameFault fault = FileNameFault::kNone;
    CString part;            // the part at fault (the whole path for the device space)
    wchar_t character = 0;   // for kCharacter
};

// The first part of `path` at fault: parts are split at either slash; a
// device's name holds in any case, with any extension and with dots and
// spaces after it; the system's device space ("\\.\", "\\?\" or "\??\"
// followed by anything but a drive's path, "UNC\" or a volume's name
// "Volume{...}\") is a device too. After "\\?\" the system takes each part
// as it is written: only a backslash separates parts there (a forward slash
// is a character no name may hold), and no part names a device or loses its
// dots and spaces. A drive's colon ("C:") is no character at fault.
FileNameCheck CheckFileName(const CString& path);

// The path as the system takes it: the dots and spaces at the end of its
// last part dropped ("trail.jpg. " names "trail.jpg"); "." and ".." and a
// path after "\\?\" stay as they are.
CString FileNameAsTaken(const CString& path);

// What a name is asked for: a file's, or a folder's.
enum class NameKind { kFile, kFolder };

// Why the name cannot be a file or folder, in the user's words; empty for none.
CString FileNameFaultText(const FileNameCheck& check, NameKind kind = NameKind::kFile);
