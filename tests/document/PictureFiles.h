// Pictures for the loader and cache tests: a patterned picture, its encoded
// bytes, and its check after a round trip through files.
#pragma once

#include "DibImage.h"
#include "TestFiles.h"
#include "framework/Afx.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace picturefiles {

typedef std::vector<BYTE> Bytes;

// A 24-bit picture whose every pixel differs from its neighbours; `seed`
// makes pictures of the same size differ.
inline CDibImage MakePicture(DWORD width, DWORD height, int seed = 0)
{
    CDibImage img(width, height, 24);
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x)
            img.SetPixelColor((LONG)x, (LONG)y,
                              RGBQUAD{BYTE(x * 37 + seed), BYTE(y * 53 + seed * 3), BYTE((x ^ y) * 11 + seed * 7), 0});
    return img;
}

inline Bytes Encode(CDibImage& img, DWORD type)
{
    BYTE* buffer = NULL;
    LONG size = 0;
    EXPECT_TRUE(img.Encode(buffer, size, type)) << img.GetLastError();
    Bytes bytes(buffer, buffer + size);
    free(buffer);
    return bytes;
}

inline void ExpectSamePixels(const CDibImage& expected, const CDibImage& actual)
{
    ASSERT_EQ(expected.GetWidth(), actual.GetWidth());
    ASSERT_EQ(expected.GetHeight(), actual.GetHeight());
    for (DWORD y = 0; y < expected.GetHeight(); ++y)
        for (DWORD x = 0; x < expected.GetWidth(); ++x) {
            RGBQUAD p = expected.GetPixelColor((LONG)x, (LONG)y), q = actual.GetPixelColor((LONG)x, (LONG)y);
            ASSERT_TRUE(p.rgbRed == q.rgbRed && p.rgbGreen == q.rgbGreen && p.rgbBlue == q.rgbBlue)
                << "pixel " << x << "," << y;
        }
}

// Writes a file of exactly `bytes`, an empty one included.
inline bool WriteBytes(const std::string& path, const Bytes& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

inline CString Wide(const std::string& utf8)
{
    return CString::FromUtf8(utf8.c_str());
}

}  // namespace picturefiles
