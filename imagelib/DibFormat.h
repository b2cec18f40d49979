// The codec table behind CDibImage's Load, Decode, Encode and Save: one row per
// codec class, in the order that format detection tries the readers.
#pragma once

#include "DibImage.h"

#include <cstddef>

struct DibCodecEntry {
    DWORD firstId;  // format ids this row serves
    DWORD lastId;
    bool framed;    // reads one frame of several (frame in, frame count out)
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
DibCodecEntry DibCodecRow(DWORD firstId, DWORD lastId, bool framed,
                          bool (*detect)(const BYTE*, size_t))
{
    return {firstId, lastId, framed, detect,
            []() -> CDibImage* { return new C; },
            &DibCodecOps<C>::Decode, &DibCodecOps<C>::Encode, DibCodecOps<C>::encodePages};
}

// The row serving id (1 to 15), or null; rows of codecs not built in yet have
// no create function.
const DibCodecEntry* DibFindCodec(DWORD id);
// Every row, in detection order.
const DibCodecEntry* DibCodecTable(size_t* count);
