// CImageCache: one decode per full path, counted holders, freeing at once or
// at Trim, reloads, and releases of paths never taken.
#include "ImageCache.h"
#include "MaterialContainerWriter.h"
#include "app/AppFolder.h"
#include "PictureFiles.h"
#include "DibMemFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace picturefiles;
using testsupport::TempDir;

namespace {

class ImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedFolder = g_strAppFolder;
        // The program folder; relative names are completed with a backslash,
        // which the native build keeps as part of the file name.
        std::filesystem::create_directory(m_dir.File("app"));
        g_strAppFolder = Wide(m_dir.File("app"));
        WriteProgramFile(L"btn.png", MakePicture(6, 4, 1));
    }
    void TearDown() override { g_strAppFolder = m_savedFolder; }

    // Writes `img` as PNG where the cache looks for the relative `name`.
    void WriteProgramFile(const CString& name, CDibImage img)
    {
        ASSERT_TRUE(WriteBytes((g_strAppFolder + L"\\" + name).ToUtf8(), Encode(img, 4)));
    }
    void RemoveProgramFile(const CString& name) { std::remove((g_strAppFolder + L"\\" + name).ToUtf8().c_str()); }

    void ExpectEmpty()
    {
        EXPECT_EQ(0, m_cache.GetCount());
        EXPECT_EQ(0, m_cache.GetUsed());
    }

    TempDir m_dir;
    CString m_savedFolder;
    CImageCache m_cache;
};

TEST_F(ImageCacheTest, SpellingsOfOneProgramFileShareOneDecode)
{
    CDibImage* a = m_cache.Get(L"\\btn.png");
    ASSERT_NE(nullptr, a);
    ExpectSamePixels(MakePicture(6, 4, 1), *a);
    EXPECT_EQ(a, m_cache.Get(L"btn.png"));
    EXPECT_EQ(2, m_cache.GetHolders(L"btn.png"));
    EXPECT_EQ(1, m_cache.GetCount());
    EXPECT_EQ(CImageCache::PICTURE_COST, m_cache.GetUsed());

    // Keys are case-sensitive: another spelling is another entry (where the
    // file system finds the file at all).
    CDibImage* upper = m_cache.Get(L"BTN.png");
    EXPECT_NE(a, upper);
    EXPECT_EQ(upper ? 2 : 1, m_cache.GetCount());
    EXPECT_EQ(2, m_cache.GetHolders(L"btn.png"));
}

TEST_F(ImageCacheTest, ReleaseNowFreesAtTheLastHolder)
{
    CDibImage* a = m_cache.Get(L"btn.png");
    ASSERT_NE(nullptr, m_cache.Get(L"btn.png"));
    m_cache.Release(L"btn.png", TRUE);
    EXPECT_EQ(1, m_cache.GetHolders(L"btn.png"));
    EXPECT_EQ(a, m_cache.Get(L"btn.png"));
    m_cache.Release(L"btn.png", TRUE);
    m_cache.Release(L"\\btn.png", TRUE);
    EXPECT_EQ(-1, m_cache.GetHolders(L"btn.png"));
    ExpectEmpty();
}

TEST_F(ImageCacheTest, ReleaseLaterWaitsForTrimAndAGetCancelsIt)
{
    CDibImage* a = m_cache.Get(L"btn.png");
    m_cache.Release(L"btn.png", FALSE);
    EXPECT_EQ(0, m_cache.GetHolders(L"btn.png"));
    EXPECT_EQ(1, m_cache.GetCount());

    EXPECT_EQ(a, m_cache.Get(L"btn.png"));  // found again, not decoded again
    m_cache.Trim();
    EXPECT_EQ(1, m_cache.GetHolders(L"btn.png"));

    m_cache.Release(L"btn.png", FALSE);
    m_cache.Trim();
    ExpectEmpty();
}

TEST_F(ImageCacheTest, SeveralOwnersTakeAndGiveBack)
{
    CDibImage second = MakePicture(3, 3, 2);
    WriteProgramFile(L"icon.png", second);
    struct Step {
        const wchar_t* path;
        bool take;
        BOOL freeNow;
        int btnHolders, iconHolders;
        INT_PTR cached;
    };
    // Three windows share the button strip, two the icon; -1: not cached.
    const Step steps[] = {
        {L"btn.png", true, FALSE, 1, -1, 1},    {L"icon.png", true, FALSE, 1, 1, 2},
        {L"\\btn.png", true, FALSE, 2, 1, 2},   {L"icon.png", true, FALSE, 2, 2, 2},
        {L"btn.png", true, FALSE, 3, 2, 2},     {L"btn.png", false, FALSE, 2, 2, 2},
        {L"icon.png", false, TRUE, 2, 1, 2},    {L"btn.png", false, FALSE, 1, 1, 2},
        {L"icon.png", false, TRUE, 1, -1, 1},   {L"btn.png", false, FALSE, 0, -1, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(CString(s.path).ToUtf8());
        if (s.take)
            ASSERT_NE(nullptr, m_cache.Get(s.path));
        else
            m_cache.Release(s.path, s.freeNow);
        EXPECT_EQ(s.btnHolders, m_cache.GetHolders(L"btn.png"));
        EXPECT_EQ(s.iconHolders, m_cache.GetHolders(L"icon.png"));
        EXPECT_EQ(s.cached, m_cache.GetCount());
        EXPECT_EQ(s.cached * CImageCache::PICTURE_COST, m_cache.GetUsed());
    }
    m_cache.Trim();
    ExpectEmpty();
}

TEST_F(ImageCacheTest, ReleasesOfPathsNeverTakenChangeNothing)
{
    CDibImage* a = m_cache.Get(L"btn.png");
    m_cache.Release(L"never.png", TRUE);
    m_cache.Release(L"never.png", FALSE);
    m_cache.Release(L"", TRUE);
    m_cache.Trim();
    EXPECT_EQ(1, m_cache.GetHolders(L"btn.png"));
    EXPECT_EQ(a, m_cache.Get(L"btn.png"));

    // Given back more often than taken: gone at the next Trim, and further
    // releases are ignored.
    m_cache.Release(L"btn.png", FALSE);
    m_cache.Release(L"btn.png", FALSE);
    m_cache.Release(L"btn.png", FALSE);
    EXPECT_EQ(-1, m_cache.GetHolders(L"btn.png"));
    m_cache.Trim();
    ExpectEmpty();
    m_cache.Release(L"btn.png", TRUE);
    ExpectEmpty();
}

TEST_F(ImageCacheTest, UnreadableFilesAreNotCached)
{
    EXPECT_EQ(nullptr, m_cache.Get(L"missing.png"));
    EXPECT_EQ(nullptr, m_cache.Get(L""));
    ASSERT_TRUE(WriteBytes((g_strAppFolder + L"\\broken.png").ToUtf8(), Bytes(40, 3)));
    EXPECT_EQ(nullptr, m_cache.Get(L"broken.png"));
    EXPECT_EQ(-1, m_cache.GetHolders(L"missing.png"));
    ExpectEmpty();
}

TEST_F(ImageCacheTest, MaterialContainersAreCachedDecoded)
{
    CDibImage star = MakePicture(8, 8, 5);
    ASSERT_TRUE(WriteBytes((g_strAppFolder + L"\\star1.dct").ToUtf8(), PackMaterial(Encode(star, 4), 2)));
    CDibImage* cached = m_cache.Get(L"\\star1.dct");
    ASSERT_NE(nullptr, cached);
    ExpectSamePixels(star, *cached);
}

TEST_F(ImageCacheTest, ReloadRereadsIntoTheSamePicture)
{
    CDibImage* a = m_cache.Get(L"btn.png");
    CDibImage changed = MakePicture(5, 5, 9);
    WriteProgramFile(L"btn.png", changed);
    EXPECT_EQ(a, m_cache.Get(L"btn.png"));          // without reload: the old pixels
    EXPECT_EQ(6u, a->GetWidth());
    EXPECT_EQ(a, m_cache.Get(L"btn.png", TRUE));
    ExpectSamePixels(changed, *a);
    EXPECT_EQ(3, m_cache.GetHolders(L"btn.png"));
    EXPECT_EQ(CImageCache::PICTURE_COST, m_cache.GetUsed());

    // A failed reload gives its reference back; the holders keep their object.
    RemoveProgramFile(L"btn.png");
    EXPECT_EQ(nullptr, m_cache.Get(L"btn.png", TRUE));
    EXPECT_EQ(3, m_cache.GetHolders(L"btn.png"));
    // Emptied by the failure, it is read again once the file is back.
    WriteProgramFile(L"btn.png", changed);
    EXPECT_EQ(a, m_cache.Get(L"btn.png"));
    ExpectSamePixels(changed, *a);
}

// Frames of growing size written as one animation; the pages are palette
// pictures as GIF holds them.
Bytes AnimationOfSizes(const std::vector<DWORD>& sides)
{
    std::vector<CDibImage> frames;
    for (size_t i = 0; i < sides.size(); ++i) {
        frames.push_back(MakePicture(sides[i], sides[i], (int)i));
        frames.back().DecreaseBpp(8, false);
    }
    std::vector<CDibImage*> pages;
    for (CDibImage& f : frames) pages.push_back(&f);
    CDibMemFile out;
    EXPECT_TRUE(out.Open());
    EXPECT_TRUE(frames[0].Encode(&out, pages.data(), (int)pages.size(), 2)) << frames[0].GetLastError();
    BYTE* data = out.GetBuffer(false);
    return data ? Bytes(data, data + out.Size()) : Bytes();
}

TEST_F(ImageCacheTest, AnimationKeepsALargerLastFrame)
{
    const struct {
        const wchar_t* name;
        std::vector<DWORD> sides;
        DWORD cachedSide;
    } cases[] = {
        {L"grows.gif", {4, 6, 9}, 9},
        {L"shrinks.gif", {9, 6, 4}, 9},
        {L"still.gif", {5}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.name).ToUtf8());
        ASSERT_TRUE(WriteBytes((g_strAppFolder + L"\\" + c.name).ToUtf8(), AnimationOfSizes(c.sides)));
        CDibImage* picture = m_cache.Get(c.name);
        ASSERT_NE(nullptr, picture);
        EXPECT_EQ(c.cachedSide, picture->GetWidth());
        EXPECT_EQ(c.cachedSide, picture->GetHeight());
    }
}

TEST_F(ImageCacheTest, ClearFreesEverything)
{
    CDibImage other = MakePicture(2, 2);
    WriteProgramFile(L"other.png", other);
    ASSERT_NE(nullptr, m_cache.Get(L"btn.png"));
    ASSERT_NE(nullptr, m_cache.Get(L"other.png"));
    m_cache.Clear();
    ExpectEmpty();
    EXPECT_EQ(-1, m_cache.GetHolders(L"btn.png"));
}

}  // namespace
