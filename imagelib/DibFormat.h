// The codec table behind CDibImage's Load, Decode, Encode and Save: one row per
// codec class, in the order that format detection tries the readers.
#pragma once

#include "DibImage.h"

#include <cstddef>
#include <cstdio>

// The formats, by the ids that pictures carry (GetType) and that Load,
// Decode, Encode, Save and the table's rows take.
enum DibFormatId : DWORD {
    kDibAnyFormat = 0,  // reading: the format the bytes show; a picture: none
    kDibBmp = 1,
    kDibGif = 2,
    kDibJpeg = 3,
    kDibPng = 4,
    kDibIco = 5,
    kDibTiff = 6,
    kDibTga = 7,
    kDibPcx = 8,
    kDibWbmp = 9,
    kDibWmf = 10,
    kDibJp2 = 11,
    kDibJpc = 12,  // a JPEG-2000 code stream
    kDibPgx = 13,
    kDibPnm = 14,
    kDibRas = 15,
};

struct DibCodecEntry {
    DWORD firstId;  // format ids this row serves
    DWORD lastId;
    bool framed;    // reads one frame of several (frame in, frame count out)
    DWORD maxSide;  // largest width and height the writer takes; 0: no limit of its own
    bool (*detect)(const BYTE* head, size_t n);
    CDibImage* (*create)();
    bool (*decode)(CDibImage* codec, CDibFile* stream, DWORD id);
    bool (*encode)(CDibImage* codec, CDibFile* stream, DWORD id);
    bool (*encodePages)(CDibImage* codec, CDibFile* stream, CDibImage** pages, int count);
};

// How the table calls a codec class C; specialised for classes whose
// operations take more arguments than (stream).
template <class C>
struct DibCodecOps {
    static bool Decode(CDibImage* c, CDibFile* f, DWORD) { return static_cast<C*>(c)->Decode(f); }
    static bool Encode(CDibImage* c, CDibFile* f, DWORD) { return static_cast<C*>(c)->Encode(f); }
    static constexpr bool (*encodePages)(CDibImage*, CDibFile*, CDibImage**, int) = nullptr;
};

template <class C>
DibCodecEntry DibCodecRow(DWORD firstId, DWORD lastId, bool framed, DWORD maxSide,
                          bool (*detect)(const BYTE*, size_t))
{
    return {firstId, lastId, framed, maxSide, detect,
            []() -> CDibImage* { return new C; },
            &DibCodecOps<C>::Decode, &DibCodecOps<C>::Encode, DibCodecOps<C>::encodePages};
}

// The row serving id (1 to 15), or null; rows of codecs not built in yet have
// no create function.
const DibCodecEntry* DibFindCodec(DWORD id);
// Every row, in detection order.
const DibCodecEntry* DibCodecTable(size_t* count);

// The largest width and height the writer of format id takes (the file's
// fields or its library's limit); 0 when it has none of its own, below the
// picture's memory bound.
DWORD DibWriteMaxSide(DWORD id);
// False when the picture is wider or higher than the format's writer takes.
bool DibFitsWriter(const CDibImage& picture, DWORD id);

// The file opened for binary reading or writing; NULL when it cannot be
// opened or, on Windows, is no file on a disk (a device, a pipe: a read from
// one can wait for ever). Every read and write by a name goes this way.
FILE* DibOpenFile(const wchar_t* filename, bool write);

// How a save to a file ended: written, refused by the format's writer (the
// picture stays unwritten, its reason in the last-error text), or not
// written because the file could not be made or written (the writer's
// text, or the stream's).
enum class DibSaveResult { kSaved, kRefused, kNotWritten };
// Save, telling a refusal from a file that could not be written; a file
// left half written is removed.
DibSaveResult DibSave(CDibImage& image, const wchar_t* filename, DWORD type);
