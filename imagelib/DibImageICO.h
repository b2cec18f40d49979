// CDibImageICO: Windows icon files (format id 5): reads the icon that `frame`
// names, its AND mask as transparency, and writes one-icon files.
#pragma once

#include "DibFormat.h"
#include "DibImage.h"

class CDibImageICO : public CDibImage {
public:
    CDibImageICO() : CDibImage(kDibIco) {}

    bool Decode(CDibFile* stream);
    bool Encode(CDibFile* stream);

private:
    void DecodeEntry(CDibFile* stream, const BYTE* entry, LONG start);
    void ApplyMask(const BYTE* mask, DWORD maskRow);
};
