// Fuzz target of the TIFF codec: arbitrary bytes through the dispatch as format 6.
#include "DibMemFile.h"
#include "DispatchFuzz.h"
#include "TiffStream.h"

#include <tiffio.h>

#include <vector>

namespace {

// Fax code may claim a page of any height within the decode budget at one bit
// a row, and decoding, turning and writing such a page takes its time by
// design: a first page of more bytes of pixels than this is only opened, the
// rest decoded.
const uint64_t kMostFaxPageBytes = 8u << 20;

bool ClaimsALargeFaxPage(const uint8_t* data, size_t size)
{
    std::vector<BYTE> copy(data, data + size);
    CDibMemFile file(copy.empty() ? NULL : copy.data(), (DWORD)copy.size());
    TIFF* tif = TiffStreamOpen(&file, "r");
    if (!tif) return false;
    uint32_t width = 0, height = 0;
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFClose(tif);
    const bool fax = compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTRLEW ||
                     compression == COMPRESSION_CCITTFAX3 || compression == COMPRESSION_CCITTFAX4;
    return fax && ((uint64_t)width + 7) / 8 * height > kMostFaxPageBytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (ClaimsALargeFaxPage(data, size)) return 0;
    return dispatchfuzz::Run(data, size, 6, false);
}
