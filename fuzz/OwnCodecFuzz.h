// Helpers of the fuzz targets that drive a codec class itself (GIF, ICO):
// frames other than the first, and each writer option of what decoded.
#pragma once

#include "DibImage.h"
#include "DibMemFile.h"
#include "DispatchFuzz.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace ownfuzz {

using dispatchfuzz::Check;

inline bool SameColours(const CDibImage& a, const CDibImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
    for (DWORD y = 0; y < a.GetHeight(); ++y)
        for (DWORD x = 0; x < a.GetWidth(); ++x) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            if (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue) return false;
        }
    return true;
}

// Decodes data with a fresh Codec set to `frame`; the input lives in a block
// of exactly its size so that reads past it are caught.
template <class Codec>
bool Decode(Codec& codec, const uint8_t* data, size_t size, LONG frame)
{
    std::vector<BYTE> copy(data, data + size);
    CDibMemFile in(copy.empty() ? NULL : copy.data(), (DWORD)copy.size());
    codec.SetFrame(frame);
    return codec.Decode(&in);
}

// Writes img with Codec and reads it back; when `sameColours` the colours must
// survive (formats that keep the palette).
template <class Codec>
void RoundTrip(CDibImage& img, bool sameColours)
{
    Codec writer;
    writer.Ghost(&img);
    CDibMemFile out;
    out.Open();
    if (!writer.Encode(&out)) return;  // a refusal names its reason; nothing to read
    Codec reader;
    std::vector<BYTE> bytes(out.GetBuffer(false), out.GetBuffer(false) + out.Size());
    CDibMemFile in(bytes.data(), (DWORD)bytes.size());
    Check(reader.Decode(&in), "a written file reads back");
    if (sameColours) Check(SameColours(img, reader), "a written file keeps its colours");
}

}  // namespace ownfuzz
