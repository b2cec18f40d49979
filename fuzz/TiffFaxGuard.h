// Fax code may claim a page of any height within the decode budget at one bit
// a row, and decoding, turning and writing such a page takes its time by
// design: the fuzz targets only open a page of fax code of more bytes of
// pixels than this, and decode the rest.
#pragma once

#include "DibMemFile.h"
#include "TiffStream.h"

#include <tiffio.h>

#include <cstdint>
#include <vector>

namespace tifffuzz {

const uint64_t kMostFaxPageBytes = 8u << 20;

// Whether page `page` of the file is such a fax page.
inline bool ClaimsALargeFaxPage(const uint8_t* data, size_t size, LONG page)
{
    std::vector<BYTE> copy(data, data + size);
    CDibMemFile file(copy.empty() ? NULL : copy.data(), (DWORD)copy.size());
    TIFF* tif = TiffStreamOpen(&file, "r");
    if (!tif) return false;
    bool large = false;
    if (page >= 0 && TIFFSetDirectory(tif, (tdir_t)page)) {
        uint32_t width = 0, height = 0;
        uint16_t compression = COMPRESSION_NONE;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
        TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
        const bool fax = compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTRLEW ||
                         compression == COMPRESSION_CCITTFAX3 || compression == COMPRESSION_CCITTFAX4;
        large = fax && ((uint64_t)width + 7) / 8 * height > kMostFaxPageBytes;
    }
    TIFFClose(tif);
    return large;
}

}  // namespace tifffuzz
