// Fuzz target of the header readers the batch conversion weighs every file
// of a folder with: the JPEG, PNG and BMP size claims. A claim comes from
// the bytes alone, and a picture that then decodes has no more pixels than
// its header claimed, or the memory reserved for it would be too little.
#include "FuzzCheck.h"
#include "dialogs/PictureHeader.h"
#include "imagelib/DibImage.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input lives in a block of exactly its size so that reads past it are caught.
    std::vector<BYTE> copy(data, data + size);
    const BYTE* bytes = copy.empty() ? nullptr : copy.data();
    for (const int type : {1, 3, 4}) {
        PictureSize claimed;
        if (!PeekPictureSize(bytes, copy.size(), type, claimed)) continue;
        if (uint64_t(claimed.width) * claimed.height > (1u << 20)) continue;  // weighed, not decoded
        CDibImage picture;
        if (!picture.Decode(copy.data(), DWORD(copy.size()), DWORD(type)) || !picture.IsValid() ||
            picture.GetLastError()[0])
            continue;
        FuzzCheck(uint64_t(picture.GetWidth()) * picture.GetHeight() <= uint64_t(claimed.width) * claimed.height,
                  "a picture that decodes has no more pixels than its header claims");
    }
    return 0;
}
