// CDibImageWMF's window-free members; playing a metafile needs Windows GDI
// (win/DibImageWMFPlay.cpp), so elsewhere decoding is refused.
#include "DibImageWMF.h"
#include "DibReader.h"

bool CDibImageWMF::Encode(CDibFile* stream)
{
    if (stream) CopyErrorText(info.lastError, "Save WMF not supported");
    return false;
}

bool CDibImageWMF::IsPlaceableHeader(const WmfPlaceableHeader& header) { return IsWmfPlaceableHeader(header); }

void CDibImageWMF::ClampSize(LONG& width, LONG& height) { ClampWmfSize(width, height); }

#ifndef _WIN32
bool CDibImageWMF::Decode(CDibFile* stream, LONG, LONG)
{
    if (stream) CopyErrorText(info.lastError, "Load WMF not supported on this platform");
    return false;
}
#endif
