// Shared body of the fuzz targets of the library-backed and JPEG-2000 family
// codecs: decode the input through the format dispatch; what decodes is
// written again in the same format and must read back.
#pragma once

#include "DibImage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace dispatchfuzz {

inline void Check(bool ok, const char* what)
{
    if (!ok) {
        fprintf(stderr, "fuzz target: invariant broken: %s\n", what);
        abort();
    }
}

// `lossless`: the written file must give back the same colours.
inline int Run(const uint8_t* data, size_t size, DWORD type, bool lossless)
{
    // The input lives in a block of exactly its size so that reads past it are caught.
    std::vector<BYTE> copy(data, data + size);
    CDibImage img;
    if (!img.Decode(copy.empty() ? NULL : copy.data(), (DWORD)copy.size(), type)) {
        Check(img.GetLastError()[0] != 0, "a failed decode names its reason");
        return 0;
    }
    Check(img.IsValid(), "a decoded picture has pixels");
    if ((unsigned long long)img.GetWidth() * img.GetHeight() > (1u << 16)) return 0;

    BYTE* buffer = NULL;
    LONG written = 0;
    if (!img.Encode(buffer, written, type)) return 0;  // a refusal (palette to JPEG...) is fine
    CDibImage back;
    Check(back.Decode(buffer, (DWORD)written, type), "a written file reads back");
    free(buffer);
    Check(back.GetWidth() == img.GetWidth() && back.GetHeight() == img.GetHeight(), "same size");
    if (lossless)
        for (DWORD y = 0; y < img.GetHeight(); ++y)
            for (DWORD x = 0; x < img.GetWidth(); ++x) {
                RGBQUAD p = img.GetPixelColor(x, y), q = back.GetPixelColor(x, y);
                Check(p.rgbRed == q.rgbRed && p.rgbGreen == q.rgbGreen && p.rgbBlue == q.rgbBlue, "same colours");
            }
    return 0;
}

}  // namespace dispatchfuzz
