// CDibImageWMF: placeable Windows metafiles and enhanced metafiles played
// into a picture (format id 10). Metafiles cannot be written.
#pragma once

#include "DibFormat.h"
#include "DibImage.h"
#include "WmfParse.h"

class CDibImageWMF : public CDibImage {
public:
    CDibImageWMF() : CDibImage(kDibWmf) {}

    // A forced width or height above 0 replaces the metafile's own.
    bool Decode(CDibFile* stream, LONG forcedWidth = 0, LONG forcedHeight = 0);
    // Always false.
    bool Encode(CDibFile* stream);

    static bool IsPlaceableHeader(const WmfPlaceableHeader& header);
    static void ClampSize(LONG& width, LONG& height);

#ifdef _WIN32
    // Null when the stream holds no such metafile; the caller deletes the
    // handle with DeleteEnhMetaFile.
    HENHMETAFILE ReadPlaceableWmf(CDibFile* stream, WmfPlaceableHeader* header);
    HENHMETAFILE ReadEmf(CDibFile* stream, ENHMETAHEADER* header);
#endif
};
