// Fuzz target of the metafile readers: arbitrary bytes read as a placeable
// WMF and as an EMF from a stream of exactly their size; what is read must
// lie inside the input, and a picture size derived from a header clamps
// into the decoder's limits.
#include "FuzzCheck.h"
#include "DibMemFile.h"
#include "WmfParse.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<BYTE> input(data, data + size);
    BYTE* bytes = input.empty() ? nullptr : input.data();

    CDibMemFile wmfStream(bytes, (DWORD)input.size());
    WmfPlaceableHeader header = {};
    std::vector<BYTE> metafile;
    if (ReadPlaceableWmfBytes(&wmfStream, &header, &metafile)) {
        FuzzCheck(IsWmfPlaceableHeader(header), "a read header passes its own test");
        FuzzCheck(metafile.size() + kWmfPlaceableSize <= size, "the metafile lies inside the input");
        for (int dpi : {1, 96, 600}) {
            const WmfPictureSize picture = PlaceablePictureSize(header, dpi, dpi);
            LONG w = picture.width, h = picture.height;
            if (w <= 0 || h <= 0) continue;  // refused by the decoder as empty
            ClampWmfSize(w, h);
            FuzzCheck(w >= 1 && h >= 1 && w <= 4000 && h <= 4000, "a clamped size is 1..4000 a side");
        }
    }

    CDibMemFile emfStream(bytes, (DWORD)input.size());
    std::vector<BYTE> emf;
    if (ReadEmfBytes(&emfStream, &emf)) FuzzCheck(emf.size() <= size, "the EMF lies inside the input");
    return 0;
}
