// The thumbnail cache: holders counted per path, the larger of a file's
// first and last frame kept, and nothing kept of a file that does not decode.
#include "imagectrls/ThumbnailCache.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

CString Path(const testsupport::TempDir& dir, const char* name) { return CString::FromUtf8(dir.File(name)); }

// A GIF of two frames: w1 x h1, then w2 x h2.
void WriteTwoFrames(const std::string& path, int w1, int h1, int w2, int h2)
{
    CDibImage a(w1, h1, 8), b(w2, h2, 8);
    a.SetGrayPalette();
    b.SetGrayPalette();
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
    const struct {
        const char* name;
        DWORD type, w, h, keptW, keptH;
    } cases[] = {
        {"wide.bmp", 1, 600, 400, 192, 128},
        {"tall.bmp", 1, 100, 800, 24, 192},
        {"small.bmp", 1, 150, 90, 150, 90},
        // JPEGs are read at 1/8 and 1/2 of their size, then shrunk the rest.
        {"photo.jpg", 3, 1600, 1200, 192, 144},
        {"wide.jpg", 3, 600, 400, 192, 128},
        {"small.jpg", 3, 150, 90, 150, 90},
    };
    CThumbnailCache cache;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImage img(c.w, c.h, 24);
        img.Clear(0x40);
        ASSERT_TRUE(img.Save(dir.File(c.name).c_str(), c.type));
        CDibImage* kept = cache.GetThumbnail(Path(dir, c.name));
        ASSERT_NE(nullptr, kept);
        EXPECT_EQ(c.keptW, kept->GetWidth());
        EXPECT_EQ(c.keptH, kept->GetHeight());
        EXPECT_NEAR(0x40, kept->GetPixelColor(int(c.keptW) / 2, int(c.keptH) / 2).rgbGreen, 1);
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
    cache.ReleaseThumbnail(a, FALSE);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, cache.GetThumbnail(a));
    EXPECT_EQ(2, cache.Holders(a));
    EXPECT_EQ(nullptr, cache.GetThumbnail(Path(dir, "bad.png")));
    EXPECT_EQ(nullptr, cache.GetThumbnail(Path(dir, "missing.png")));
    EXPECT_EQ(nullptr, cache.GetThumbnail(CString()));
    EXPECT_EQ(1, cache.Count());
    cache.ReleaseThumbnail(a, FALSE);
    cache.ReleaseThumbnail(a, FALSE);
    EXPECT_EQ(0, cache.Holders(a));
    cache.Trim();
    EXPECT_EQ(-1, cache.Holders(a));
    EXPECT_EQ(0, cache.Count());
    cache.GetThumbnail(a);
    cache.ReleaseThumbnail(a, TRUE);
    EXPECT_EQ(0, cache.Count());
}

}  // namespace
