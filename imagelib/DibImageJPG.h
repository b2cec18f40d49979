// CDibImageJPG: JPEG reading and writing through libjpeg (format id 3), with
// the EXIF record of the file it read.
#pragma once

#include "DibImage.h"
#include "ExifRecord.h"

#include <cstdio>

class DIBIMAGE_API CDibImageJPG : public CDibImage {
public:
    CDibImageJPG();
    CDibImageJPG(const CDibImageJPG& src);
    CDibImageJPG& operator=(const CDibImageJPG& src);

    bool Decode(CDibFile* stream);
    bool Decode(FILE* fp);
    // Reads the picture smaller, for thumbnails: at the least of the scales
    // 1/2, 1/4 and 1/8 whose larger side still reaches `box` (at full size
    // when none does). The decoder skips most of its work at those scales.
    bool DecodeReduced(CDibFile* stream, DWORD box);
    bool DecodeReduced(FILE* fp, DWORD box);
    bool Encode(CDibFile* stream);
    bool Encode(FILE* fp);
    // Fills m_exif from the stream and seeks back; returns its isExif.
    bool DecodeExif(CDibFile* stream);
    bool DecodeExif(FILE* fp);

    ExifRecord m_exif;

private:
    // The libjpeg work; each keeps its setjmp region free of owning locals.
    // `box` 0 reads at full size, otherwise as DecodeReduced says.
    bool DecodeRows(struct JpegStreamManager* manager, bool haveExif, DWORD box = 0);
    bool EncodeRows(struct JpegStreamManager* manager);
};
