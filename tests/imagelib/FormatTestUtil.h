// Shared helpers of the codec tests: synthetic pictures, encoding to and
// decoding from bytes, streams that fail, and the external tools when present.
#pragma once

#include "DibFile.h"
#include "DibImage.h"
#include "DibMemFile.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace codectest {

using Bytes = std::vector<uint8_t>;

// A deterministic photo-like 24-bit picture: smooth gradients with detail.
inline CDibImage MakeRgb(DWORD w, DWORD h)
{
    CDibImage img(w, h, 24, 0);
    for (DWORD y = 0; y < h; ++y) {
        BYTE* row = img.GetBits(y);
        for (DWORD x = 0; x < w; ++x) {
            row[3 * x] = (BYTE)(x * 255 / (w > 1 ? w - 1 : 1));          // blue
            row[3 * x + 1] = (BYTE)(y * 255 / (h > 1 ? h - 1 : 1));      // green
            row[3 * x + 2] = (BYTE)((x * 7 + y * 13) & 0xFF);            // red
        }
    }
    return img;
}

// A palette picture whose pixel (x, y) holds index (x + 3y) mod entries and
// whose palette entry i is a distinct colour.
inline CDibImage MakeIndexed(DWORD w, DWORD h, DWORD bpp)
{
    CDibImage img(w, h, bpp, 0);
    const DWORD entries = img.GetNumColors();
    for (DWORD i = 0; i < entries; ++i)
        img.SetPaletteColor((BYTE)i, (BYTE)(i * 37), (BYTE)(255 - i), (BYTE)(i * 11), 0);
    for (DWORD y = 0; y < h; ++y)
        for (DWORD x = 0; x < w; ++x) img.SetPixelIndex(x, y, (BYTE)((x + 3 * y) % entries));
    return img;
}

// A 13 x 9 picture of 16 entries whose transparent index 5 has the colour
// (black) of entries 0 and 6 too, which stay visible.
inline CDibImage MakeTransparentWithTwins()
{
    CDibImage img = MakeIndexed(13, 9, 4);
    for (const BYTE i : {0, 5, 6}) img.SetPaletteColor(i, 0, 0, 0, 0);
    img.SetTransIndex(5);
    return img;
}

inline CDibImage MakeGreyRamp(DWORD w, DWORD h)
{
    CDibImage img(w, h, 8, 0);
    img.SetGrayPalette();
    for (DWORD y = 0; y < h; ++y)
        for (DWORD x = 0; x < w; ++x) img.GetBits(y)[x] = (BYTE)((x * 16 + y * 5) & 0xFF);
    return img;
}

inline Bytes EncodeBytes(CDibImage& img, DWORD type)
{
    BYTE* buffer = NULL;
    LONG size = 0;
    if (!img.Encode(buffer, size, type)) return Bytes();
    Bytes out(buffer, buffer + size);
    free(buffer);
    return out;
}

// Decodes a copy of the bytes, so that ASan sees reads past their end.
inline bool DecodeBytes(CDibImage& img, const Bytes& bytes, DWORD type)
{
    Bytes copy(bytes);
    return img.Decode(copy.empty() ? NULL : copy.data(), (DWORD)copy.size(), type);
}

// Same size and the same colour at every pixel, whatever the depths.
inline bool SamePixels(const CDibImage& a, const CDibImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (DWORD y = 0; y < a.GetHeight(); ++y)
        for (DWORD x = 0; x < a.GetWidth(); ++x) {
            RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            if (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue) return false;
        }
    return true;
}

// Largest difference of any channel of any pixel (24-bit views of both).
inline int MaxDiff(const CDibImage& a, const CDibImage& b)
{
    int worst = 0;
    for (DWORD y = 0; y < a.GetHeight(); ++y)
        for (DWORD x = 0; x < a.GetWidth(); ++x) {
            RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            worst = std::max({worst, std::abs(p.rgbRed - q.rgbRed), std::abs(p.rgbGreen - q.rgbGreen),
                              std::abs(p.rgbBlue - q.rgbBlue)});
        }
    return worst;
}

// Mean absolute difference over all channels of all pixels.
inline double MeanDiff(const CDibImage& a, const CDibImage& b)
{
    double sum = 0;
    for (DWORD y = 0; y < a.GetHeight(); ++y)
        for (DWORD x = 0; x < a.GetWidth(); ++x) {
            RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            sum += std::abs(p.rgbRed - q.rgbRed) + std::abs(p.rgbGreen - q.rgbGreen) +
                   std::abs(p.rgbBlue - q.rgbBlue);
        }
    return sum / (3.0 * a.GetWidth() * a.GetHeight());
}

// A stream that accepts at most `limit` bytes and then refuses writes.
class ShortWriteFile : public CDibMemFile {
public:
    explicit ShortWriteFile(size_t limit) : m_limit(limit) { Open(); }
    size_t Write(const void* buffer, size_t size, size_t count) override
    {
        size_t room = m_limit > (size_t)Size() ? m_limit - Size() : 0;
        if (size * count > room) return 0;
        return CDibMemFile::Write(buffer, size, count);
    }

private:
    size_t m_limit;
};

inline std::string FixturePath(const std::string& name)
{
    return testsupport::FixturePath("imagelib/" + name);
}

// Pillow through the system's Python, when the machine has both.
inline bool HavePillow()
{
#ifdef _WIN32
    return false;
#else
    static int have = -1;
    if (have < 0) have = system("/usr/bin/python3 -c 'import PIL' >/dev/null 2>&1") == 0;
    return have == 1;
#endif
}

// Runs a Python snippet with Pillow; true when it exited 0.
inline bool RunPillow(const std::string& script)
{
    std::string cmd = "/usr/bin/python3 - >/dev/null <<'EOF'\nfrom PIL import Image\n" + script + "\nEOF\n";
    return system(cmd.c_str()) == 0;
}

// Little-endian numbers written into a file's bytes at an offset, or
// appended to them.
inline void Store16(Bytes& b, size_t at, unsigned v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
inline void Store32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
inline void Append16(Bytes& b, unsigned v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void Append32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// Whether a file (or anything else) is at the path.
inline bool FileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Two runs of bytes one after the other.
inline Bytes Cat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every pixel of img, row by row from the top, against want[i]: red, green,
// blue and alpha, an alpha of -1 meaning no alpha plane.
template <class Rows>
void ExpectRgba(const CDibImage& img, const Rows& want)
{
    const LONG w = (LONG)img.GetWidth(), h = (LONG)img.GetHeight();
    for (LONG i = 0; i < w * h; ++i) {
        const LONG x = i % w, y = h - 1 - i / w;
        const RGBQUAD got = img.GetPixelColor(x, y);
        EXPECT_EQ(want[i][0], got.rgbRed) << i;
        EXPECT_EQ(want[i][1], got.rgbGreen) << i;
        EXPECT_EQ(want[i][2], got.rgbBlue) << i;
        if (want[i][3] < 0) {
            EXPECT_FALSE(img.AlphaIsValid()) << i;
        } else {
            ASSERT_TRUE(img.AlphaIsValid()) << i;
            EXPECT_EQ(want[i][3], img.AlphaGet(x, y)) << i;
        }
    }
}

}  // namespace codectest
