// LoadImageFile: the extension table, ordinary files, material containers,
// frames, and what must fail without touching anything.
#include "ImageLoader.h"
#include "MaterialContainerWriter.h"
#include "PictureFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace picturefiles;
using testsupport::TempDir;

namespace {

TEST(ImageLoader, FormatByExtension)
{
    // Type 0 means no known extension. Case is ignored and only the text after the last dot
    // counts, so a.png.txt gives 0, and a dot in a folder name is not taken for one. A name
    // without any dot is looked up whole: "png" gives 4, while "picture" gives 0.
    const struct {
        const wchar_t* path;
        int type;
    } cases[] = {
        {L"a.bmp", 1},       {L"photo.JPG", 3},   {L"x.jpeg", 3},     {L"scan.prs", 3},
        {L"a.gif", 2},       {L"a.png", 4},       {L"a.ico", 5},      {L"a.TIFF", 6},
        {L"a.tif", 6},       {L"a.tga", 7},       {L"a.pcx", 8},      {L"a.wbmp", 9},
        {L"a.wmf", 10},      {L"a.emf", 10},      {L"a.jp2", 11},     {L"a.j2k", 12},
        {L"a.jpc", 12},      {L"a.j2c", 12},      {L"a.pgx", 13},     {L"a.ras", 15},
        {L"a.pnm", 14},      {L"a.pgm", 14},      {L"a.ppm", 14},     {L"C:\\m\\cloud.DcT", 125},
        {L"star1.pfw", 125}, {L"picture", 0},     {L"png", 4},        {L"a.png.txt", 0},
        {L"dir.jpg\\file", 0}, {L"trailing.", 0}, {L"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.type, ImageTypeFromExtension(c.path)) << CString(c.path).ToUtf8();
}

// GoogleTest builds a new fixture for each test, so every test has its own folder and its own 9 x
// 7 source picture.
class ImageLoaderFiles : public ::testing::Test {
protected:
    // Returns the wide path that LoadImageFile takes. A failed write is reported by EXPECT, since
    // ASSERT cannot be used in a function that returns a value; the path comes back even then.
    CString Write(const std::string& name, const Bytes& bytes)
    {
        EXPECT_TRUE(WriteBytes(m_dir.File(name), bytes));
        return Wide(m_dir.File(name));
    }
    CDibImage m_source = MakePicture(9, 7, 3);
    TempDir m_dir;
};

struct LoadCase {
    const char* name;
    int encodeAs;   // format written
    int packKind;   // 0 plain, else container kind
    int type;       // type passed to LoadImageFile
};

TEST_F(ImageLoaderFiles, LoadsEveryWayOfNamingAndPacking)
{
    // A material extension may hold a plain PNG (png_inside.dct), and a container under an
    // unrelated name loads when type 125 is passed (forced.bin).
    const LoadCase cases[] = {
        {"plain.png", 4, 0, 0},   {"no_extension", 4, 0, 0}, {"png_inside.dct", 4, 0, 0},
        {"kind1.dct", 4, 1, 0},   {"kind2.dct", 4, 2, 0},    {"kind2.pfw", 4, 2, 0},
        {"kind1.DCT", 4, 1, 0},   {"forced.bin", 4, 2, 125}, {"bitmap.BMP", 1, 0, 0},
        {"named.png", 1, 0, 4},   // a wrong given id falls back to detection
    };
    for (const LoadCase& c : cases) {
        // ExpectSamePixels reports from inside a helper, so the trace is what names the failing
        // case.
        SCOPED_TRACE(c.name);
        Bytes bytes = Encode(m_source, (DWORD)c.encodeAs);
        if (c.packKind) bytes = PackMaterial(bytes, c.packKind);
        CDibImage img;
        ASSERT_TRUE(LoadImageFile(&img, Write(c.name, bytes), c.type, 0)) << img.GetLastError();
        ExpectSamePixels(m_source, img);
    }
}

TEST_F(ImageLoaderFiles, JpegByUpperCaseAndPrsExtension)
{
    // JPEG is lossy, so width and detected type are checked here instead of the pixels.
    const Bytes jpeg = Encode(m_source, 3);
    for (const char* name : {"photo.JPG", "photo.prs"}) {
        CDibImage img;
        ASSERT_TRUE(LoadImageFile(&img, Write(name, jpeg), 0, 0)) << name;
        EXPECT_EQ(9u, img.GetWidth());
        EXPECT_EQ(3u, img.GetType()) << name;
    }
}

TEST_F(ImageLoaderFiles, FailuresGiveFalse)
{
    const Bytes png = Encode(m_source, 4);
    Bytes kind1Bare = PackMaterial(png, 1);
    kind1Bare.resize(8);
    Bytes kind2Cut = PackMaterial(png, 2);
    kind2Cut.resize(kind2Cut.size() / 2);
    Bytes lyingLength = PackMaterial(png, 1);
    // PNG lengths are big-endian and this is the top byte, so 13 becomes 0x7F00000D.
    lyingLength[8] ^= 0x7F;  // the IHDR length now runs far past the end

    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"eight.dct", kind1Bare}, {"cut.dct", kind2Cut}, {"lying.pfw", lyingLength},
        {"empty.dct", Bytes()},   {"empty.png", Bytes()}, {"garbage.png", Bytes(100, 0x5A)},
    };
    for (const auto& c : cases) {
        CDibImage img;
        EXPECT_FALSE(LoadImageFile(&img, Write(c.name, c.bytes), 0, 0)) << c.name;
        EXPECT_FALSE(img.IsValid()) << c.name;
    }
    CDibImage img;
    EXPECT_FALSE(LoadImageFile(&img, Wide(m_dir.File("missing.dct")), 0, 0));
    EXPECT_FALSE(LoadImageFile(&img, Wide(m_dir.File("missing.png")), 0, 0));
    // The file itself is a good PNG, which leaves the null image as the only cause of failure.
    EXPECT_FALSE(LoadImageFile(NULL, Write("ok.png", png), 0, 0));
}

TEST_F(ImageLoaderFiles, FailureIsNotHiddenByAnEarlierPicture)
{
    // The image starts out valid, so a result taken from its state instead of from this load would
    // wrongly be true.
    CDibImage img = MakePicture(5, 5);
    EXPECT_FALSE(LoadImageFile(&img, Write("garbage.png", Bytes(64, 1)), 0, 0));
    EXPECT_FALSE(LoadImageFile(&img, Wide(m_dir.File("missing.bmp")), 0, 0));
}

TEST_F(ImageLoaderFiles, EmptyPathLeavesTheImageUntouched)
{
    CDibImage img = MakePicture(5, 4, 1);
    // Frame 1 differs from the 3 asked for below, so storing the frame before checking the path
    // would show up.
    img.SetFrame(1);
    EXPECT_FALSE(LoadImageFile(&img, CString(), 0, 3));
    EXPECT_EQ(1, img.GetFrame());
    ExpectSamePixels(MakePicture(5, 4, 1), img);
}

TEST_F(ImageLoaderFiles, FrameSelectsTheFrameToRead)
{
    const CString path = Wide(testsupport::FixturePath("imagelib/gif_anim_local.gif"));
    CDibImage third;
    ASSERT_TRUE(LoadImageFile(&third, path, 0, 2));
    EXPECT_EQ(2, third.GetFrame());
    CDibImage expected;
    // The reference is loaded directly with the same frame, bypassing LoadImageFile.
    expected.SetFrame(2);
    ASSERT_TRUE(expected.Load(path, 2));
    ExpectSamePixels(expected, third);

    CDibImage first;
    ASSERT_TRUE(LoadImageFile(&first, path, 0, 0));
    // Guards against a loader that ignores the frame: one differing pixel in row 0 proves that
    // frames 0 and 2 are not the same picture.
    bool differs = false;
    for (DWORD x = 0; x < first.GetWidth() && !differs; ++x)
        differs = first.GetPixelColor((LONG)x, 0).rgbRed != third.GetPixelColor((LONG)x, 0).rgbRed ||
                  first.GetPixelColor((LONG)x, 0).rgbGreen != third.GetPixelColor((LONG)x, 0).rgbGreen ||
                  first.GetPixelColor((LONG)x, 0).rgbBlue != third.GetPixelColor((LONG)x, 0).rgbBlue;
    EXPECT_TRUE(differs);
}

TEST_F(ImageLoaderFiles, FileSize)
{
    EXPECT_EQ(1234u, GetFileSizeByPath(Write("sized.bin", Bytes(1234, 7))));
    EXPECT_EQ(0u, GetFileSizeByPath(Write("zero.bin", Bytes())));
    // A missing file and a folder give 0 just as an empty file does, so 0 alone does not tell a
    // caller which it was.
    EXPECT_EQ(0u, GetFileSizeByPath(Wide(m_dir.File("missing.bin"))));
    std::filesystem::create_directory(m_dir.File("folder"));
    EXPECT_EQ(0u, GetFileSizeByPath(Wide(m_dir.File("folder"))));
}

}  // namespace
