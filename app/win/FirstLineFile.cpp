#include "FirstLineFile.h"

#include "app/FirstLine.h"

#include <cstdio>
#include <vector>

bool ReadFirstLine(const CString& path, CString& line)
{
    // A device's name is not even opened: a read from the console waits.
    if (CheckFileName(path).fault != FileNameFault::kNone) return false;
    FILE* file = _wfopen(path, L"rb");
    if (!file) return false;
    std::vector<BYTE> bytes(kFirstLineFileBytes);
    bytes.resize(fread(bytes.data(), 1, bytes.size(), file));
    fclose(file);
    line = FirstTextLine(bytes.data(), bytes.size());
    return true;
}
