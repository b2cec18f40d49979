// The PNG writer deflates its rows in slices on the worker pool: random
// pictures of several slices give the same file with one thread, with a few
// and with more threads than slices, and it reads back exact; rows cut into
// many small slices give the same stream on any number of threads.
#include "imagelib/DibImage.h"
#include "imagelib/PngDeflate.h"
#include "imagelib/WorkerPool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Checks that the compressed output does not depend on the thread count. The first test builds a
// seeded picture, encodes it to a file in memory with one thread, decodes that file and compares
// it with the source, then demands identical bytes from 3 and 64 threads. The second test hands
// rows straight to DeflatePngRows and compares its chunks in the same way. A failed encode comes
// back as an empty vector, so the caller has to check for that before using the bytes.
std::vector<BYTE> PngFile(CDibImage& img)
{
    BYTE* buffer = nullptr;
    LONG size = 0;
    if (!img.Encode(buffer, size, 4)) return {};
    std::vector<BYTE> file(buffer, buffer + size);
    free(buffer);
    return file;
}

// The same arguments must give the same picture within a run, as the caller rebuilds it for each
// thread count. Three rows in four are noise and every fourth is a ramp, so the slices hold both
// poorly and easily packed data.
CDibImage RandomPicture(DWORD w, DWORD h, WORD bpp, bool alpha, uint32_t seed)
{
    std::mt19937 random(seed);
    CDibImage img(w, h, bpp);
    for (DWORD i = 0; i < img.GetNumColors(); i++)
        img.SetPaletteColor(BYTE(i), BYTE(random()), BYTE(random()), BYTE(random()));
    for (DWORD y = 0; y < h; y++) {
        BYTE* row = img.GetBits(y);
        for (DWORD i = 0; i < img.GetEffWidth(); i++) row[i] = y % 4 ? BYTE(random()) : BYTE(i + y);
    }
    if (alpha) {
        img.AlphaCreate();
        for (size_t i = 0; i < size_t(w) * h; i++) img.AlphaGetBits()[i] = BYTE(random());
    }
    return img;
}

// The same rows, palette colours and alpha.
bool SameRowsAndAlpha(const CDibImage& a, const CDibImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBpp() != b.GetBpp() ||
        a.GetNumColors() != b.GetNumColors() || a.AlphaIsValid() != b.AlphaIsValid())
        return false;
    // Only the bytes that hold pixels count, not the padding RandomPicture also fills: 600 pixels
    // of 24 bits give (14400 + 7) / 8 = 1800.
    const size_t rowBytes = (size_t(a.GetWidth()) * a.GetBpp() + 7) / 8;
    for (DWORD y = 0; y < a.GetHeight(); y++)
        if (memcmp(a.GetBits(y), b.GetBits(y), rowBytes) != 0) return false;
    for (DWORD i = 0; i < a.GetNumColors(); i++) {
        const RGBQUAD p = a.GetPaletteColor(BYTE(i)), q = b.GetPaletteColor(BYTE(i));
        if (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue) return false;
    }
    const BYTE* alphaA = a.AlphaGetBits();
    return !alphaA || memcmp(alphaA, b.AlphaGetBits(), size_t(a.GetWidth()) * a.GetHeight()) == 0;
}

TEST(PngDeflateBands, TheSameFileWithAnyNumberOfThreads)
{
    const struct {
        DWORD w, h;
        WORD bpp;
        bool alpha;
    } pictures[] = {{600, 300, 24, true}, {1000, 600, 8, false}};
    uint32_t seed = 1;
    for (const auto& p : pictures) {
        SCOPED_TRACE(testing::Message() << p.w << " x " << p.h << " x " << p.bpp << (p.alpha ? " with alpha" : ""));
        std::vector<BYTE> one;
        // One thread has to come first: its file is the reference for the other counts.
        for (const int threads : {1, 3, 64}) {
            workerpool::ScopedThreads forced(threads);
            CDibImage img = RandomPicture(p.w, p.h, p.bpp, p.alpha, seed);
            const std::vector<BYTE> file = PngFile(img);
            ASSERT_FALSE(file.empty()) << img.GetLastError();
            if (threads == 1) {
                one = file;
                CDibImage read;
                ASSERT_TRUE(read.Decode(one.data(), DWORD(one.size()), 4)) << read.GetLastError();
                EXPECT_TRUE(SameRowsAndAlpha(img, read));
            } else {
                EXPECT_TRUE(file == one) << threads << " threads";
            }
        }
        seed++;
    }
}

TEST(PngDeflateBands, ManySmallSlicesGiveOneStreamOnAnyNumberOfThreads)
{
    // Rows so wide that two fill deflate's window before each slice.
    std::mt19937 random(5);
    const DWORD rows = 24;
    // One row of 16400 bytes is short of deflate's 32768-byte window; two rows, 32800 bytes, cover
    // it.
    const size_t rowBytes = 4 * 4100;
    std::vector<BYTE> pixels(rows * rowBytes);
    for (BYTE& b : pixels) b = BYTE(random() % 7 * 30);
    PngRowSource source;
    source.rows = rows;
    source.rowBytes = rowBytes;
    source.pixelBytes = 4;
    source.filtered = true;
    source.buildBytes = rowBytes;
    // Reads pixels and writes only to out, so calls for different rows share nothing that changes.
    // The capture is by reference: pixels must outlive source.
    source.build = [&](DWORD r, BYTE* out) { memcpy(out, &pixels[r * rowBytes], rowBytes); };
    std::vector<std::vector<BYTE>> one;
    for (const int threads : {1, 3, 64}) {
        workerpool::ScopedThreads forced(threads);
        std::vector<std::vector<BYTE>> chunks;
        // The slice size is one row plus its filter byte, 16401 bytes, so the 24 rows are expected
        // as 24 chunks.
        ASSERT_TRUE(DeflatePngRows(source, rowBytes + 1, chunks));
        EXPECT_EQ(24u, chunks.size());
        if (threads == 1)
            one = chunks;
        else
            EXPECT_TRUE(chunks == one) << threads << " threads";
    }
}

}  // namespace
