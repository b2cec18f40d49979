// The rule for a name that can be a file on a disk, read from its text
// alone, so that a prompt can refuse it and a reader or writer never opens
// it: no part of the path may name a device (the system opens a serial port
// or the console for "COM1.jpg" in any folder, and a read from it waits for
// ever), and no part may be longer than a file system takes.
#pragma once

#include "AfxString.h"

// The most characters one name of a path (a folder or the file) may have.
const int kMostNamePartChars = 255;

enum class FileNameFault {
    kNone,
    kDevice,       // a part names a device: CON, PRN, AUX, NUL, COM1-9, LPT1-9
    kPartTooLong,  // a part is longer than kMostNamePartChars
};

struct FileNameCheck {
    FileNameFault fault = FileNameFault::kNone;
    CString part;  // the part at fault
};

// The first part of `path` at fault: parts are split at either slash; a
// device's name holds in any case, with any extension and with dots and
// spaces after it; the system's device space ("\\.\") is a device too.
FileNameCheck CheckFileName(const CString& path);

// Why the name cannot be a file, in the user's words; empty for none.
CString FileNameFaultText(const FileNameCheck& check);
