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
    // The limits: 16-bit size fields (GIF, TGA; PCX's bytes a row, kept
    // even), the widths libjpeg and libpng write, and the writers' own for
    // icons and WBMP.
    DibCodecRow<CDibImageBMP>(kDibBmp, kDibBmp, false, 0, IsBmpHead),
    DibCodecRow<CDibImageJPG>(kDibJpeg, kDibJpeg, false, 65500, IsJpegHead),
    DibCodecRow<CDibImageICO>(kDibIco, kDibIco, true, 255, IsIcoHead),
    DibCodecRow<CDibImageGIF>(kDibGif, kDibGif, true, 65535, IsGifHead),
    DibCodecRow<CDibImagePNG>(kDibPng, kDibPng, false, 1000000, IsPngHead),
    DibCodecRow<CDibImageTIF>(kDibTiff, kDibTiff, true, 0, IsTiffHead),
    DibCodecRow<CDibImageTGA>(kDibTga, kDibTga, false, 65535, IsTgaHead),
    DibCodecRow<CDibImagePCX>(kDibPcx, kDibPcx, false, 65534, IsPcxHead),
    DibCodecRow<CDibImageWBMP>(kDibWbmp, kDibWbmp, false, 255, IsWbmpHead),
    DibCodecRow<CDibImageWMF>(kDibWmf, kDibWmf, false, 0, IsWmfHead),
    // Components beyond a colour triple are frames, chosen like pages.
    DibCodecRow<CDibImageJ2K>(kDibJp2, kDibRas, true, 0, IsJ2kFamilyHead),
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

DWORD DibWriteMaxSide(DWORD id)
{
    const DibCodecEntry* row = DibFindCodec(id);
    return row ? row->maxSide : 0;
}

bool DibFitsWriter(const CDibImage& picture, DWORD id)
{
    const DWORD most = DibWriteMaxSide(id);
    return !most || (picture.GetWidth() <= most && picture.GetHeight() <= most);
}
