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
    bool Encode(CDibFile* stream);
    bool Encode(FILE* fp);
    // Fills m_exif from the stream and seeks back; returns its isExif.
    bool DecodeExif(CDibFile* stream);
    bool DecodeExif(FILE* fp);

    ExifRecord m_exif;

private:
    // The libjpeg work; each keeps its setjmp region free of owning locals.
    bool DecodeRows(struct JpegStreamManager* manager, bool haveExif);
    bool EncodeRows(struct JpegStreamManager* manager);
};
