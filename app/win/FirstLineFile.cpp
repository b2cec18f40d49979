#include "FirstLineFile.h"

#include "app/FirstLine.h"

#include <cstdio>
#include <vector>

bool ReadFirstLine(const CString& path, CString& line)
{
    FILE* file = _wfopen(path, L"rb");
    if (!file) return false;
    std::vector<BYTE> bytes(kFirstLineFileBytes);
    bytes.resize(fread(bytes.data(), 1, bytes.size(), file));
    fclose(file);
    line = FirstTextLine(bytes.data(), bytes.size());
    return true;
}
