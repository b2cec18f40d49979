// The thumbnail cache: holders counted per path, the larger of a file's
// first and last frame kept, and nothing kept of a file that does not decode.
#include "imagectrls/ThumbnailCache.h"

#include "TestFiles.h"
#include "imagelib/WorkerPool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// Writes small pictures into a temporary folder, asks a CThumbnailCache for them by path, and
// checks the size, pixels and holder count of what comes back. GetThumbnail decodes a file, or
// hands back the picture already kept, and adds a holder. Find adds one too but does not decode,
// so both need a matching ReleaseThumbnail. Trim drops pictures whose count is 0, and Holders
// gives -1 for a path with no picture. DecodeMissing fills the cache from a list without taking
// holders and returns the paths that failed.
CString Path(const testsupport::TempDir& dir, const char* name) { return CString::FromUtf8(dir.File(name)); }

// A GIF of two frames: w1 x h1, then w2 x h2.
void WriteTwoFrames(const std::string& path, int w1, int h1, int w2, int h2)
{
    CDibImage a(w1, h1, 8), b(w2, h2, 8);
    a.SetGrayPalette();
    b.SetGrayPalette();
    // The array order is the frame order: a becomes the first frame and b the last. Both are 8-bit
    // with a palette because GIF stores palette indexes.
    CDibImage* pages[] = {&a, &b};
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(a.Encode(f, pages, 2, 2));
    fclose(f);
}

TEST(ThumbnailCache, KeepsTheLargerOfFirstAndLastFrame)
{
    testsupport::TempDir dir;
    const struct {
        const char* name;
        int w1, h1, w2, h2;
        DWORD w, h;
    } cases[] = {
        {"last.gif", 10, 10, 30, 20, 30, 20},
        {"first.gif", 30, 20, 10, 10, 30, 20},
    };
    // 30 x 20 exceeds 10 x 10 in both directions, so one row needs the last frame and the other
    // the first. Both frames fit the box, so the winner keeps its own size.
    CThumbnailCache cache;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTwoFrames(dir.File(c.name), c.w1, c.h1, c.w2, c.h2);
        CDibImage* picture = cache.GetThumbnail(Path(dir, c.name));
        ASSERT_NE(nullptr, picture);
        EXPECT_EQ(c.w, picture->GetWidth());
        EXPECT_EQ(c.h, picture->GetHeight());
    }
}

TEST(ThumbnailCache, KeepsLargePicturesShrunkToTheBox)
{
    testsupport::TempDir dir;
    // Grey 0x40 in true colour; a black and white checkerboard in 1 bit,
    // whose average is mid grey.
    const struct {
        const char* name;
        // The longer side comes down to 192: 600 x 400 gives 192 x 128 and 100 x 800 gives 24 x
        // 192. 150 x 90 already fits and is not enlarged. For the large JPEGs, 1600 x 1200 is read
        // as 200 x 150 and 600 x 400 as 300 x 200 before the final shrink.
        DWORD type, bpp, w, h, keptW, keptH;
        BYTE grey;
    } cases[] = {
        {"wide.bmp", 1, 24, 600, 400, 192, 128, 0x40},
        {"tall.bmp", 1, 24, 100, 800, 24, 192, 0x40},
        {"small.bmp", 1, 24, 150, 90, 150, 90, 0x40},
        // JPEGs are read at 1/8 and 1/2 of their size, then shrunk the rest.
        {"photo.jpg", 3, 24, 1600, 1200, 192, 144, 0x40},
        {"wide.jpg", 3, 24, 600, 400, 192, 128, 0x40},
        {"small.jpg", 3, 24, 150, 90, 150, 90, 0x40},
        {"checkerboard.bmp", 1, 1, 384, 256, 192, 128, 127},
        {"checkerboard.png", 4, 1, 384, 256, 192, 128, 127},
    };
    CThumbnailCache cache;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImage img(c.w, c.h, c.bpp);
        if (c.bpp == 1) {
            // Shrinking 384 x 256 to 192 x 128 puts two black and two white pixels under each kept
            // one, so averaging gives about 127. Picking single pixels would give 0 or 255 and
            // fail.
            img.SetGrayPalette();
            for (LONG y = 0; y < LONG(c.h); y++)
                for (LONG x = 0; x < LONG(c.w); x++) img.SetPixelIndex(x, y, BYTE((x + y) & 1));
        } else {
            img.Clear(0x40);
        }
        ASSERT_TRUE(img.Save(dir.File(c.name).c_str(), c.type));
        CDibImage* kept = cache.GetThumbnail(Path(dir, c.name));
        ASSERT_NE(nullptr, kept);
        EXPECT_EQ(c.keptW, kept->GetWidth());
        EXPECT_EQ(c.keptH, kept->GetHeight());
        // A sample of pixels is enough here. The odd steps land on even and odd positions alike,
        // and the tolerance of 1 leaves room for JPEG loss and rounding.
        for (LONG y = 0; y < LONG(c.keptH); y += 7)
            for (LONG x = 0; x < LONG(c.keptW); x += 5)
                ASSERT_NEAR(c.grey, kept->GetPixelColor(x, y).rgbGreen, 1) << x << "," << y;
    }
}

TEST(ThumbnailCache, CountsHoldersAndTrimsWhatNobodyHolds)
{
    testsupport::TempDir dir;
    CDibImage img(8, 8, 24);
    img.Save(dir.File("a.bmp").c_str(), 1);
    testsupport::WriteFileBytes(dir.File("bad.png"), {0x89, 'P', 'N', 'G'});
    CThumbnailCache cache;
    const CString a = Path(dir, "a.bmp");
    EXPECT_EQ(nullptr, cache.Find(a));  // never decodes
    EXPECT_EQ(-1, cache.Holders(a));
    CDibImage* first = cache.GetThumbnail(a);
    EXPECT_EQ(first, cache.Find(a));
    // GetThumbnail made one holder and Find a second; this release leaves one. The GetThumbnail
    // that follows brings it back to the 2 expected below.
    cache.ReleaseThumbnail(a, FALSE);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, cache.GetThumbnail(a));
    EXPECT_EQ(2, cache.Holders(a));
    // A failed decode leaves no entry behind, so the count below is still 1, for a.bmp alone.
    EXPECT_EQ(nullptr, cache.GetThumbnail(Path(dir, "bad.png")));
    EXPECT_EQ(nullptr, cache.GetThumbnail(Path(dir, "missing.png")));
    EXPECT_EQ(nullptr, cache.GetThumbnail(CString()));
    EXPECT_EQ(1, cache.Count());
    cache.ReleaseThumbnail(a, FALSE);
    cache.ReleaseThumbnail(a, FALSE);
    // Without TRUE, the last release leaves the picture cached with 0 holders; it goes only at
    // Trim, after which Holders says -1.
    EXPECT_EQ(0, cache.Holders(a));
    cache.Trim();
    EXPECT_EQ(-1, cache.Holders(a));
    EXPECT_EQ(0, cache.Count());
    cache.GetThumbnail(a);
    // TRUE drops the picture along with its last holder, with no Trim needed.
    cache.ReleaseThumbnail(a, TRUE);
    EXPECT_EQ(0, cache.Count());
}

// Files decoded several at once on the pool are kept as one at a time keeps
// them; cached ones stay as they are, and what does not decode is named.
TEST(ThumbnailCache, DecodesMissingFilesAtOnceAsOneAtATime)
{
    testsupport::TempDir dir;
    const char* const pictures[] = {"a.bmp", "b.jpg", "c.png", "d.bmp", "e.jpg", "f.tif", "g.bmp"};
    for (size_t i = 0; i < std::size(pictures); i++) {
        // Sizes run from 300 x 200 to 522 x 266, so every picture has to be shrunk. The index goes
        // into the blue channel as well, so pictures swapped between paths would show.
        CDibImage img(300 + DWORD(i) * 37, 200 + DWORD(i) * 11, 24);
        for (DWORD y = 0; y < img.GetHeight(); y++)
            for (DWORD x = 0; x < img.GetWidth(); x++)
                img.SetPixelColor(LONG(x), LONG(y), RGBQUAD{BYTE(x * 7 + i), BYTE(y * 3), BYTE(x ^ y), 0});
        ASSERT_TRUE(img.Save(dir.File(pictures[i]).c_str(), DWORD(GetImageTypeFromExt(Path(dir, pictures[i])))));
    }
    testsupport::WriteFileBytes(dir.File("bad.png"), {0x89, 'P', 'N', 'G'});
    // The failing paths are reported in the order given here. The empty path is passed over: it is
    // neither decoded nor named as failed.
    std::vector<CString> paths = {Path(dir, "bad.png"), Path(dir, "missing.jpg"), CString()};
    for (const char* name : pictures) paths.push_back(Path(dir, name));
    paths.push_back(Path(dir, "a.bmp"));  // twice

    CThumbnailCache single;
    for (const char* name : pictures) single.GetThumbnail(Path(dir, name));
    for (const int threads : {1, 4, 64}) {
        SCOPED_TRACE(threads);
        // 64 threads are more than the 11 paths in the list, which covers a pool with more threads
        // than work.
        workerpool::ScopedThreads forced(threads);
        CThumbnailCache cache;
        CDibImage* held = cache.GetThumbnail(Path(dir, "d.bmp"));
        const std::vector<CString> failed = cache.DecodeMissing(paths);
        ASSERT_EQ(2u, failed.size());
        EXPECT_EQ(Path(dir, "bad.png"), failed[0]);
        EXPECT_EQ(Path(dir, "missing.jpg"), failed[1]);
        EXPECT_EQ(int(std::size(pictures)), cache.Count());
        EXPECT_EQ(held, cache.Find(Path(dir, "d.bmp")));
        // One holder from GetThumbnail and one from the Find just above; DecodeMissing added none,
        // though the path was in its list.
        EXPECT_EQ(2, cache.Holders(Path(dir, "d.bmp")));
        for (const char* name : pictures) {
            SCOPED_TRACE(name);
            const CString path = Path(dir, name);
            if (path != Path(dir, "d.bmp")) {
                // This must come before the Find below, which would raise the count to 1.
                EXPECT_EQ(0, cache.Holders(path));
            }
            const CDibImage* got = cache.Find(path);
            const CDibImage* want = single.Find(path);
            ASSERT_TRUE(got && want);
            ASSERT_EQ(want->GetWidth(), got->GetWidth());
            ASSERT_EQ(want->GetHeight(), got->GetHeight());
            const size_t bytes = size_t(want->GetEffWidth()) * want->GetHeight();
            EXPECT_EQ(0, memcmp(want->GetBits(0), got->GetBits(0), bytes));
        }
        cache.Trim();
        EXPECT_EQ(int(std::size(pictures)), cache.Count());  // every one held by the Find above
    }
}

}  // namespace
