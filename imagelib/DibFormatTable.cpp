// The codec table: one row per codec class in detection order. Plugging a
// codec in is replacing its placeholder row by a DibCodecRow<Class>(...) line.
#include "DibFormat.h"
#include "DibFormatDetect.h"
#include "DibImageBMP.h"
#include "DibImageGIF.h"
#include "DibImageICO.h"
#include "DibImageJ2K.h"
#include "DibImageJPG.h"
#include "DibImagePCX.h"
#include "DibImagePNG.h"
#include "DibImageTIF.h"
#include "DibImageTGA.h"
#include "DibImageWBMP.h"
#include "DibImageWMF.h"

#include <iterator>

// The GIF codec also writes animated files, without local colour tables.
template <>
struct DibCodecOps<CDibImageGIF> {
    static bool Decode(CDibImage* c, CDibFile* f, DWORD) { return static_cast<CDibImageGIF*>(c)->Decode(f); }
    static bool Encode(CDibImage* c, CDibFile* f, DWORD) { return static_cast<CDibImageGIF*>(c)->Encode(f); }
    static bool EncodePages(CDibImage* c, CDibFile* f, CDibImage** pages, int count)
    {
        return static_cast<CDibImageGIF*>(c)->Encode(f, pages, count, false);
    }
    static constexpr bool (*encodePages)(CDibImage*, CDibFile*, CDibImage**, int) = &EncodePages;
};

// A TIFF page is written on its own (no append), and pages as one file.
template <>
struct DibCodecOps<CDibImageTIF> {
    static bool Decode(CDibImage* c, CDibFile* f, DWORD) { return static_cast<CDibImageTIF*>(c)->Decode(f); }
    static bool Encode(CDibImage* c, CDibFile* f, DWORD) { return static_cast<CDibImageTIF*>(c)->Encode(f, false); }
    static bool EncodePages(CDibImage* c, CDibFile* f, CDibImage** pages, int count)
    {
        return static_cast<CDibImageTIF*>(c)->Encode(f, pages, count);
    }
    static constexpr bool (*encodePages)(CDibImage*, CDibFile*, CDibImage**, int) = &EncodePages;
};

// One class serves the five formats, told apart by the id.
template <>
struct DibCodecOps<CDibImageJ2K> {
    static bool Decode(CDibImage* c, CDibFile* f, DWORD id) { return static_cast<CDibImageJ2K*>(c)->Decode(f, id); }
    static bool Encode(CDibImage* c, CDibFile* f, DWORD id) { return static_cast<CDibImageJ2K*>(c)->Encode(f, id); }
    static constexpr bool (*encodePages)(CDibImage*, CDibFile*, CDibImage**, int) = nullptr;
};

namespace {

const DibCodecEntry kCodecs[] = {
    DibCodecRow<CDibImageBMP>(1, 1, false, IsBmpHead),
    DibCodecRow<CDibImageJPG>(3, 3, false, IsJpegHead),
    DibCodecRow<CDibImageICO>(5, 5, true, IsIcoHead),
    DibCodecRow<CDibImageGIF>(2, 2, true, IsGifHead),
    DibCodecRow<CDibImagePNG>(4, 4, false, IsPngHead),
    DibCodecRow<CDibImageTIF>(6, 6, true, IsTiffHead),
    DibCodecRow<CDibImageTGA>(7, 7, false, IsTgaHead),
    DibCodecRow<CDibImagePCX>(8, 8, false, IsPcxHead),
    DibCodecRow<CDibImageWBMP>(9, 9, false, IsWbmpHead),
    DibCodecRow<CDibImageWMF>(10, 10, false, IsWmfHead),
    // Components beyond a colour triple are frames, chosen like pages.
    DibCodecRow<CDibImageJ2K>(11, 15, true, IsJ2kFamilyHead),
};

}  // namespace

const DibCodecEntry* DibCodecTable(size_t* count)
{
    *count = std::size(kCodecs);
    return kCodecs;
}

const DibCodecEntry* DibFindCodec(DWORD id)
{
    for (const DibCodecEntry& row : kCodecs)
        if (id >= row.firstId && id <= row.lastId) return &row;
    return nullptr;
}
