// The image object: creation and its limits, copying, hand-over, ghosts,
// accessors and pictures built from memory.
#include "DibImage.h"
#include "DibTestPictures.h"
#include "FormatTestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using codectest::Store16;
// Opens the protected data to the tests.
class ImageProbe : public CDibImage {
public:
    using CDibImage::CDibImage;
    // Hands out a reference to the live record, so a test can write fields such as lastValid or
    // numLayers as well as read them.
    ImageInfo& Info() { return info; }
    const BITMAPINFOHEADER& Head() const { return head; }
    // References to the pointers themselves: a test can compare addresses, or put a buffer of its
    // own in place as the layer test does.
    BYTE*& Selection() { return selection; }
    BYTE*& Alpha() { return alpha; }
    CDibImage**& Layers() { return layers; }

    // Gives the image a selection mask and an alpha plane filled with values
    // that differ per pixel.
    void AddPlanes()
    {
        // Both planes hold one byte per pixel with no padding between rows, unlike the bitmap's
        // rows: 7 x 3 pixels need 21 bytes here, while an 8-bit bitmap of that size has rows of 8.
        // Call this once per picture, after Create, because the two pointers are overwritten
        // without a look at what they held.
        const size_t n = size_t(GetWidth()) * GetHeight();
        selection = static_cast<BYTE*>(malloc(n));
        alpha = static_cast<BYTE*>(malloc(n));
        for (size_t i = 0; i < n; i++) {
            // The planes differ from each other at each index as well: i * 7 + 1 and 255 - i would
            // be equal modulo 256 only if 8 * i gave 254, which no multiple of 8 does. A copy that
            // mixed up the planes would therefore fail the comparison.
            selection[i] = BYTE(i * 7 + 1);
            alpha[i] = BYTE(255 - i);
        }
    }
};

// Counts destructions, to see that Destroy deletes the layers.
class CountedImage : public CDibImage {
public:
    // The counter belongs to the test and has to outlive the image, since the destructor writes
    // through the pointer.
    explicit CountedImage(int* counter) : m_counter(counter) {}
    // Overrides the base destructor, so deleting a layer through a CDibImage pointer arrives here
    // and is counted.
    ~CountedImage() override { ++*m_counter; }

private:
    int* m_counter;
};

using dibtest::Quad;

// The colour table lies directly behind the 40-byte header of the packed bitmap. The image must
// own or share a bitmap and be indexed: at 24 bits there is no table and this address is that of
// the first pixel row.
RGBQUAD* PaletteOf(CDibImage& image)
{
    return reinterpret_cast<RGBQUAD*>(static_cast<BYTE*>(image.GetDIB()) + sizeof(BITMAPINFOHEADER));
}

// Fills every pixel byte with a pattern that depends on its place.
void FillPattern(CDibImage& image)
{
    // The loop runs over the padded row width, so the padding bytes get known values too and whole
    // bitmaps can be compared with memcmp. Row 1, byte 2 becomes 31 + 6 + 5 = 42.
    for (DWORD y = 0; y < image.GetHeight(); y++) {
        BYTE* row = image.GetBits(y);
        for (DWORD i = 0; i < image.GetEffWidth(); i++) row[i] = BYTE(y * 31 + i * 3 + 5);
    }
}

// ---------------------------------------------------------------------------
// Startup and construction

TEST(DibImageStartup, EmptyImageHoldsTheStartValues)
{
    // The single constructor argument is the picture type; no bitmap is made for it.
    ImageProbe image(7);
    ImageInfo& info = image.Info();
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.GetDIB(), nullptr);
    EXPECT_EQ(image.GetBits(0), nullptr);
    EXPECT_EQ(image.Selection(), nullptr);
    EXPECT_EQ(image.Alpha(), nullptr);
    EXPECT_EQ(image.Layers(), nullptr);
    EXPECT_EQ(image.GetType(), 7u);
    // 90 is the value that later tests take as the sign of a record nobody has changed.
    EXPECT_EQ(image.GetJpegQuality(), 90);
    EXPECT_EQ(image.AlphaGetMax(), 255);
    // -1 stands for no transparent index, because 0 is a valid palette entry.
    EXPECT_EQ(image.GetTransIndex(), -1);
    EXPECT_FALSE(image.IsTransparent());
    EXPECT_TRUE(image.IsEnabled());
    EXPECT_EQ(image.GetXDPI(), 96);
    EXPECT_EQ(image.GetYDPI(), 96);
    // 96 dots per inch divided by 0.0254 metres gives 3779.5, rounded to 3780. The header record
    // holds this before there is a bitmap.
    EXPECT_EQ(image.Head().biXPelsPerMeter, 3780);
    EXPECT_EQ(image.Head().biYPelsPerMeter, 3780);
    EXPECT_STREQ(image.GetLastError(), "");
    EXPECT_EQ(info.effWidth, 0u);
    EXPECT_EQ(info.bits, nullptr);
    EXPECT_EQ(info.ghostOf, nullptr);
    EXPECT_EQ(info.parent, nullptr);
    EXPECT_EQ(info.progress, 0);
    EXPECT_EQ(info.escape, 0);
    EXPECT_EQ(info.frame, 0);
    EXPECT_EQ(info.numFrames, 0);
    EXPECT_EQ(info.frameDelay, 0u);
    EXPECT_FALSE(info.alphaPaletteEnabled);
    EXPECT_FALSE(info.lastValid);
    EXPECT_EQ(info.numLayers, 0);
    EXPECT_EQ(info.flags, 0u);
    EXPECT_EQ(image.Head().biWidth, 0);
    EXPECT_EQ(image.Head().biBitCount, 0);
}

// Without an argument the type is 0 and there is still no bitmap.
TEST(DibImageStartup, DefaultConstructorPassesTypeZero)
{
    CDibImage image;
    EXPECT_EQ(image.GetType(), 0u);
    EXPECT_FALSE(image.IsValid());
}

// Four numbers go straight to a finished bitmap. A constructor has no return value, so a caller
// learns from IsValid whether it worked.
TEST(DibImageStartup, SizeConstructorCreates)
{
    CDibImage image(10, 4, 8, 3);
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.GetWidth(), 10u);
    EXPECT_EQ(image.GetHeight(), 4u);
    EXPECT_EQ(image.GetBpp(), 8);
    EXPECT_EQ(image.GetType(), 3u);
}

TEST(DibImageStartup, StartupForgetsBuffersWithoutFreeingThem)
{
    // Startup is the first step of construction: it does not look at what
    // the fields held before.
    CDibImage image(4, 4, 24);
    // The address has to be kept before Startup, which drops the image's pointer to it.
    void* dib = image.GetDIB();
    image.Startup(2);
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.GetType(), 2u);
    // The image no longer knows this block, so the test must release it itself; free fits because
    // the bitmap is a malloc block.
    free(dib);
}

// ---------------------------------------------------------------------------
// Create

struct CreateCase {
    // The first three are what the test asks for. The rest is what Create must make of it: the
    // stored depth, the bytes in a padded row and the number of palette entries, which is 0 for 24
    // bits.
    DWORD width, height, bpp;
    WORD bitCount;
    DWORD effWidth;
    DWORD colors;
};

class DibImageCreateShape : public ::testing::TestWithParam<CreateCase> {};

// Checks one Create from three sides: the accessors, the header record, and the packed bitmap,
// which is header, palette and pixel rows in one block.
TEST_P(DibImageCreateShape, HeaderPaletteAndRows)
{
    const CreateCase c = GetParam();
    ImageProbe image;
    void* dib = image.Create(c.width, c.height, c.bpp, 4);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib, image.GetDIB());
    EXPECT_TRUE(image.IsValid());
    EXPECT_EQ(image.GetBpp(), c.bitCount);
    EXPECT_EQ(image.GetEffWidth(), c.effWidth);
    EXPECT_EQ(image.GetNumColors(), c.colors);
    EXPECT_EQ(image.IsIndexed(), c.colors != 0);
    EXPECT_EQ(image.GetType(), 4u);

    const BITMAPINFOHEADER& h = image.Head();
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, LONG(c.width));
    EXPECT_EQ(h.biHeight, LONG(c.height));
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biCompression, 0u);
    // The image size counts pixel rows with their padding but neither header nor palette; GetSize
    // below adds those.
    EXPECT_EQ(h.biSizeImage, c.effWidth * c.height);
    EXPECT_EQ(h.biClrImportant, 0u);
    // For 5 x 1 pixels at 24 bits this is 40 + 0 + 16 = 56 bytes, for 2 x 3 pixels at 8 bits 40 +
    // 1024 + 12 = 1076.
    EXPECT_EQ(image.GetSize(), LONG(40 + 4 * c.colors + c.effWidth * c.height));

    // The packed bitmap starts with the header; the palette is cleared.
    EXPECT_EQ(memcmp(dib, &h, 40), 0);
    const BYTE* pal = static_cast<BYTE*>(dib) + 40;
    for (DWORD i = 0; i < 4 * c.colors; i++) ASSERT_EQ(pal[i], 0) << "palette byte " << i;

    // With no palette the pixels start at byte 40, with 256 entries at byte 1064.
    BYTE* first = static_cast<BYTE*>(dib) + 40 + 4 * c.colors;
    EXPECT_EQ(image.Info().bits, first);
    EXPECT_EQ(image.GetBits(0), first);
    // Rows lie one after the other from row 0 upwards in memory, effWidth bytes apart. A row
    // number equal to the height is already outside and gives null, not the address behind the
    // block.
    EXPECT_EQ(image.GetBits(c.height - 1), first + size_t(c.height - 1) * c.effWidth);
    EXPECT_EQ(image.GetBits(c.height), nullptr);
}

// Rows are filled up to whole 32-bit words: 9 pixels of 4 bits are 36 bits, which takes two words
// or 8 bytes. A depth that is not 1, 4, 8 or 24 moves up to the next of these, and anything above
// 8 becomes 24, even 32.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DibImageCreateShape,
    ::testing::Values(CreateCase{3, 2, 1, 1, 4, 2},     // 56 bytes in all
                      CreateCase{5, 1, 24, 24, 16, 0},  // 15 bytes padded to 16
                      CreateCase{1, 1, 16, 24, 4, 0},   // above 8 bits: 24
                      CreateCase{1, 1, 2, 4, 4, 16},    // 2 bits: 4
                      CreateCase{1, 1, 0, 1, 4, 2},     // 0 bits: 1
                      CreateCase{2, 3, 5, 8, 4, 256},   // 5 bits: 8
                      CreateCase{2, 2, 32, 24, 8, 0},   // 32 bits: 24
                      CreateCase{33, 2, 1, 1, 8, 2},    // 33 bits: two words
                      CreateCase{9, 2, 4, 4, 8, 16},    // 36 bits: two words
                      CreateCase{640, 480, 24, 24, 1920, 0}));

// 40 bytes of header, 2 palette entries of 4 bytes and 2 rows of 4 bytes make 56.
TEST(DibImageCreate, ThreeByTwoOneBitIs56Bytes)
{
    CDibImage image;
    ASSERT_NE(image.Create(3, 2, 1), nullptr);
    EXPECT_EQ(image.GetSize(), 56);
}

// One request that Create must refuse, with the text it must leave behind. The name becomes part
// of the test's name, so it has to consist of letters and digits.
struct GuardCase {
    const char* name;
    DWORD width, height, bpp;
    const char* error;
};

class DibImageCreateLimit : public ::testing::TestWithParam<GuardCase> {};

// A refused Create costs the image its old bitmap and planes, but the type and the settings stay.
// A caller who wants to keep the old picture on failure must create into a second image.
TEST_P(DibImageCreateLimit, FailsWithTextAndDestroysTheOldPicture)
{
    const GuardCase c = GetParam();
    ImageProbe image(6);
    ASSERT_NE(image.Create(4, 4, 8, 6), nullptr);
    image.AddPlanes();
    // 33 differs from the starting value 90, so a record that had been reset would be noticed.
    image.SetJpegQuality(33);

    // Type 9 is asked for here while the image has type 6; the checks below expect 6 to remain.
    EXPECT_EQ(image.Create(c.width, c.height, c.bpp, 9), nullptr);
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.Selection(), nullptr);
    EXPECT_EQ(image.Alpha(), nullptr);
    EXPECT_STREQ(image.GetLastError(), c.error);
    EXPECT_EQ(image.GetType(), 6u) << "type is not touched before the picture is possible";
    EXPECT_EQ(image.GetJpegQuality(), 33);
}

const char kMaxMemory[] = "DIBIMAGE_MAX_MEMORY exceeded";
const char kCantAllocate[] = "CDibImage::Create can't allocate memory";

// Two limits follow each other. 256000000 x 256 x 1 is 65,536,000,000 and just passes the first,
// yet its rows of 32,000,000 bytes add up to about 8 GB and fail the second. One column more stops
// at the first. 40000 x 20000 at 24 bits needs 2.4 billion bytes, above the 2,147,483,648 of 2
// GiB. A width of 0x80000000 at 1 bit would need just 256 MiB, but the header's signed width
// cannot hold it.
INSTANTIATE_TEST_SUITE_P(
    Limits, DibImageCreateLimit,
    ::testing::Values(
        GuardCase{"Huge24Bit", 100000, 100000, 24, kMaxMemory},
        GuardCase{"ProductOverflows64Bits", 0xFFFFFFFFu, 0xFFFFFFFFu, 24, kMaxMemory},
        GuardCase{"OnePastTheGuard", 256000001, 256, 1, kMaxMemory},
        GuardCase{"AtTheGuardButPast2GiB", 256000000, 256, 1, kCantAllocate},
        GuardCase{"WidthPastSigned32Bits", 0x80000000u, 1, 1, kCantAllocate},
        GuardCase{"HeightPastSigned32Bits", 1, 0x80000000u, 1, kCantAllocate},
        GuardCase{"PackedSizePast2GiB", 40000, 20000, 24, kCantAllocate}),
    [](const ::testing::TestParamInfo<GuardCase>& p) { return std::string(p.param.name); });

// Create replaces the picture, not the settings: a reader may fill in resolution, frame or offset
// before it knows the size. The first Create starts from these values, the second shows that a
// later one keeps them as well.
TEST(DibImageCreate, InfoFieldsSurviveButTypeAndRowWidthChange)
{
    ImageProbe image(1);
    image.SetXDPI(300);
    image.SetTransIndex(5);
    image.SetFrame(2);
    image.SetFlags(0x1234);
    image.SetOffset(7, 8);
    image.Info().lastValid = true;
    image.Info().lastIndex = 9;
    ASSERT_NE(image.Create(10, 10, 8, 2), nullptr);
    ASSERT_NE(image.Create(3, 3, 24, 5), nullptr);
    LONG x = 0, y = 0;
    image.GetOffset(&x, &y);
    EXPECT_EQ(image.GetXDPI(), 300);
    // 300 / 0.0254 is 11811.02, so 11811.
    EXPECT_EQ(image.Head().biXPelsPerMeter, 11811) << "pixels per metre stay";
    EXPECT_EQ(image.GetTransIndex(), 5);
    EXPECT_EQ(image.GetFrame(), 2);
    EXPECT_EQ(image.GetFlags(), 0x1234u);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_TRUE(image.Info().lastValid);
    EXPECT_EQ(image.Info().lastIndex, 9);
    EXPECT_EQ(image.GetType(), 5u);
    // 3 pixels of 24 bits are 9 bytes, padded to 12; the 8-bit picture before had rows of 12 for
    // its 10 pixels too.
    EXPECT_EQ(image.GetEffWidth(), 12u);
}

// The planes were sized for 16 pixels and would not fit the new 2 x 2 picture, so Create has to
// let go of them.
TEST(DibImageCreate, DropsBothPlanes)
{
    ImageProbe image;
    ASSERT_NE(image.Create(4, 4, 24), nullptr);
    image.AddPlanes();
    ASSERT_NE(image.Create(2, 2, 8), nullptr);
    EXPECT_EQ(image.Selection(), nullptr);
    EXPECT_EQ(image.Alpha(), nullptr);
    // Type 1 means palette colours without alpha; a plane left behind would turn this into 4.
    EXPECT_EQ(image.GetColorType(), 1);
}

// A text may stem from an earlier failure, so success is to be read from the return value and not
// from an empty text.
TEST(DibImageCreate, ErrorTextIsNotClearedBySuccess)
{
    CDibImage image;
    EXPECT_EQ(image.Create(100000, 100000, 24), nullptr);
    ASSERT_NE(image.Create(2, 2, 24), nullptr);
    EXPECT_STREQ(image.GetLastError(), "DIBIMAGE_MAX_MEMORY exceeded");
}

// ---------------------------------------------------------------------------
// Destroy

TEST(DibImageDestroy, FreesBuffersAndKeepsTheDescription)
{
    // After Destroy the size, depth and row width still describe the picture that is gone. Whether
    // there are pixels is told by IsValid, not by a width above 0.
    ImageProbe image(3);
    ASSERT_NE(image.Create(6, 5, 4, 3), nullptr);
    image.AddPlanes();
    image.SetFrame(4);
    image.Destroy();
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.Selection(), nullptr);
    EXPECT_EQ(image.Alpha(), nullptr);
    EXPECT_EQ(image.GetWidth(), 6u);
    EXPECT_EQ(image.GetHeight(), 5u);
    EXPECT_EQ(image.GetBpp(), 4);
    // 6 pixels of 4 bits are 24 bits, which take one word of 4 bytes.
    EXPECT_EQ(image.GetEffWidth(), 4u);
    EXPECT_EQ(image.GetFrame(), 4);
    image.Destroy(); // twice is harmless
    EXPECT_FALSE(image.IsValid());
}

TEST(DibImageDestroy, DeletesEveryLayer)
{
    int destroyed = 0;
    {
        ImageProbe image;
        ASSERT_NE(image.Create(2, 2, 24), nullptr);
        // The array comes from malloc and the layers from new. With the assignment to Layers()
        // they pass to the image, so the test releases neither.
        CDibImage** array = static_cast<CDibImage**>(malloc(3 * sizeof(CDibImage*)));
        array[0] = new CountedImage(&destroyed);
        // An empty slot in the middle: Destroy must step over it and still reach the layer behind
        // it.
        array[1] = NULL;
        array[2] = new CountedImage(&destroyed);
        image.Layers() = array;
        // The count is stored apart from the array and has to be set with it.
        image.Info().numLayers = 3;
        EXPECT_EQ(image.GetNumLayers(), 3);
        image.Destroy();
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(image.Layers(), nullptr);
    }
    // The image's destructor has run since the last check. The count is still 2, so nothing was
    // deleted a second time.
    EXPECT_EQ(destroyed, 2);
}

// ---------------------------------------------------------------------------
// Copy, CopyInfo and assignment

struct CopyCase {
    // The three switches in the order in which Copy takes them after the source.
    bool pixels, selection, alpha;
};

class DibImageCopy : public ::testing::TestWithParam<CopyCase> {};

// The info record and the palette come over whatever the switches say; pixels and the two planes
// follow their own switch.
TEST_P(DibImageCopy, TakesRecordPaletteAndTheAskedParts)
{
    const CopyCase c = GetParam();
    ImageProbe src(4);
    ASSERT_NE(src.Create(7, 3, 8, 4), nullptr);
    FillPattern(src);
    // All four bytes carry a value, so the comparison also covers the reserved one. Entry 10 is
    // red 10, green 245, blue 5 and reserved 0x5F.
    for (int i = 0; i < 256; i++) PaletteOf(src)[i] = Quad(BYTE(i), BYTE(255 - i), BYTE(i / 2), BYTE(i ^ 0x55));
    src.AddPlanes();
    src.SetJpegQuality(55);
    src.SetTransIndex(12);
    src.SetXDPI(200);
    src.SetFrame(3);
    src.SetFlags(0xABCD);
    // The order is left, top, right, bottom. The top is larger than the bottom because rows count
    // upwards.
    src.Info().selectionBox = RECT{1, 2, 5, 0};
    strcpy(src.Info().lastError, "earlier failure");

    ImageProbe copy;
    // The target starts with a picture of another size and depth, which must give way completely.
    ASSERT_NE(copy.Create(30, 30, 24), nullptr);
    copy.Copy(src, c.pixels, c.selection, c.alpha);

    ASSERT_TRUE(copy.IsValid());
    EXPECT_NE(copy.GetDIB(), src.GetDIB());
    EXPECT_EQ(copy.GetWidth(), 7u);
    EXPECT_EQ(copy.GetHeight(), 3u);
    EXPECT_EQ(copy.GetBpp(), 8);
    EXPECT_EQ(copy.GetType(), 4u);
    EXPECT_EQ(copy.GetJpegQuality(), 55);
    EXPECT_EQ(copy.GetTransIndex(), 12);
    EXPECT_EQ(copy.GetXDPI(), 200);
    EXPECT_EQ(copy.GetFrame(), 3);
    EXPECT_EQ(copy.GetFlags(), 0xABCDu);
    // The error text is part of the record, so the copy reports the source's earlier failure
    // although copying succeeded.
    EXPECT_STREQ(copy.GetLastError(), "earlier failure");
    // The record contains a pointer to the pixels. Taken over as it is, it would point into the
    // source's bitmap, so it has to be set to the copy's own block.
    EXPECT_EQ(copy.Info().bits, copy.GetBits(0));
    EXPECT_EQ(copy.Info().ghostOf, nullptr);
    RECT box;
    copy.SelectionGetBox(box);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.right, 5);
    EXPECT_EQ(box.bottom, 0);

    // The palette comes over either way.
    EXPECT_EQ(memcmp(PaletteOf(copy), PaletteOf(src), 256 * 4), 0);
    if (c.pixels) {
        // The comparison includes the packed header. The source got its 200 dpi after Create,
        // which leaves the header in its bitmap at 3780, and a copy with pixels brings that header
        // along unchanged.
        EXPECT_EQ(memcmp(copy.GetDIB(), src.GetDIB(), size_t(src.GetSize())), 0);
    }

    // The size of a plane in bytes, one per pixel and without row padding.
    const size_t n = 7 * 3;
    if (c.selection) {
        ASSERT_NE(copy.Selection(), nullptr);
        EXPECT_NE(copy.Selection(), src.Selection());
        EXPECT_EQ(memcmp(copy.Selection(), src.Selection(), n), 0);
    } else {
        // A part that was not asked for must be null, so that nothing points into the source's
        // plane.
        EXPECT_EQ(copy.Selection(), nullptr);
    }
    if (c.alpha) {
        ASSERT_NE(copy.Alpha(), nullptr);
        EXPECT_NE(copy.Alpha(), src.Alpha());
        EXPECT_EQ(memcmp(copy.Alpha(), src.Alpha(), n), 0);
    } else {
        EXPECT_EQ(copy.Alpha(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, DibImageCopy,
                         ::testing::Values(CopyCase{true, true, true}, CopyCase{true, false, true},
                                           CopyCase{true, true, false}, CopyCase{false, true, true},
                                           CopyCase{false, false, false}));

// Asking for no pixels still makes a bitmap of full size. With 24 bits there is no palette to
// bring over, and the place where one would be belongs to the pixels.
TEST(DibImageCopyFrom, TwentyFourBitsWithoutPixelsHasNoPalette)
{
    CDibImage src(4, 2, 24);
    FillPattern(src);
    CDibImage copy;
    copy.Copy(src, false, false, false);
    ASSERT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.GetNumColors(), 0u);
    EXPECT_EQ(copy.GetSize(), src.GetSize());
}

TEST(DibImageCopyFrom, CopyConstructorCopiesEverything)
{
    ImageProbe src;
    ASSERT_NE(src.Create(5, 4, 24, 3), nullptr);
    FillPattern(src);
    src.AddPlanes();
    src.SetFrameDelay(40);

    // ImageProbe adds no fields, so its implicit copy constructor does no more than call that of
    // CDibImage, which takes pixels and both planes.
    ImageProbe copy(src);
    ASSERT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.GetType(), 3u);
    EXPECT_EQ(copy.GetFrameDelay(), 40u);
    EXPECT_EQ(memcmp(copy.GetDIB(), src.GetDIB(), size_t(src.GetSize())), 0);
    ASSERT_NE(copy.Selection(), nullptr);
    ASSERT_NE(copy.Alpha(), nullptr);
    EXPECT_EQ(memcmp(copy.Alpha(), src.Alpha(), 20), 0);

    // This form uses the constructor inherited from CDibImage, with the switches for pixels,
    // selection and alpha.
    ImageProbe partial(src, true, false, false);
    EXPECT_EQ(partial.Selection(), nullptr);
    EXPECT_EQ(partial.Alpha(), nullptr);
}

TEST(DibImageCopyFrom, AssignmentCopiesAndSelfAssignmentKeeps)
{
    ImageProbe src;
    ASSERT_NE(src.Create(3, 3, 4), nullptr);
    FillPattern(src);
    src.AddPlanes();

    ImageProbe dst;
    dst = src;
    ASSERT_TRUE(dst.IsValid());
    EXPECT_EQ(memcmp(dst.GetDIB(), src.GetDIB(), size_t(src.GetSize())), 0);
    EXPECT_NE(dst.Alpha(), nullptr);

    void* before = src.GetDIB();
    // Source and target are one object here. A copy that first released its target would lose the
    // very pixels it is about to read, so both assignment and Copy have to notice this and leave
    // the block alone.
    CDibImage& self = src;
    self = src;
    EXPECT_EQ(src.GetDIB(), before);
    src.Copy(src);
    EXPECT_EQ(src.GetDIB(), before);
}

// The box belongs to the record and not to the mask. An image can therefore have a box without a
// selection plane, and code that reads the box must check the mask separately.
TEST(DibImageCopyFrom, SelectionBoxStaysWhenTheMaskIsNotCopied)
{
    ImageProbe src;
    ASSERT_NE(src.Create(8, 8, 24), nullptr);
    src.AddPlanes();
    src.Info().selectionBox = RECT{2, 6, 5, 1};

    ImageProbe copy;
    copy.Copy(src, true, false, true);
    EXPECT_EQ(copy.Selection(), nullptr);
    RECT box;
    copy.SelectionGetBox(box);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 6);
    EXPECT_EQ(box.right, 5);
    EXPECT_EQ(box.bottom, 1);
}

TEST(DibImageCopyFrom, CopyOfAGhostOwnsItsBuffers)
{
    ImageProbe src;
    ASSERT_NE(src.Create(4, 4, 8), nullptr);
    FillPattern(src);
    src.AddPlanes();
    ImageProbe ghost;
    // The ghost merely points at the buffers of src, so src has to live longer than the ghost
    // does.
    ghost.Ghost(&src);

    ImageProbe copy;
    copy.Copy(ghost);
    // The mark must not come over with the record: an image marked as a ghost leaves its buffers
    // alone when destroyed, and the copy's own block would then stay behind.
    EXPECT_EQ(copy.Info().ghostOf, nullptr);
    EXPECT_NE(copy.GetDIB(), src.GetDIB());
    EXPECT_EQ(memcmp(copy.GetDIB(), src.GetDIB(), size_t(src.GetSize())), 0);
    // copy frees its own buffers when it goes; the sanitizer build finds a leak.
}

// CopyInfo works on an image without a bitmap. With one, the foreign record would give a row width
// and a pixel pointer that do not fit the pixels, so the call changes nothing.
TEST(DibImageCopyInfo, OnlyIntoAnImageWithoutPicture)
{
    CDibImage src(2, 2, 24);
    src.SetJpegQuality(12);
    src.SetEscape(1);

    ImageProbe empty;
    empty.CopyInfo(src);
    EXPECT_EQ(empty.GetJpegQuality(), 12);
    EXPECT_EQ(empty.GetEscape(), 1);
    // The row width comes along although there is no picture yet: 2 pixels of 24 bits are 6 bytes,
    // padded to 8. Create sets it anew.
    EXPECT_EQ(empty.GetEffWidth(), src.GetEffWidth());
    EXPECT_EQ(empty.Info().bits, nullptr) << "the record brings no pointer into src";
    EXPECT_FALSE(empty.IsValid());

    CDibImage full(2, 2, 24);
    full.CopyInfo(src);
    // The target keeps its starting quality of 90 instead of the 12 in src.
    EXPECT_EQ(full.GetJpegQuality(), 90);
}

// The header that Create writes must carry the copied resolution, or a copy
// of a 300-dpi picture would be saved as 96 dpi.
TEST(DibImageCopyFrom, HeaderResolutionFollowsTheCopiedRecord)
{
    // The resolution is set after the bitmap exists, so it reaches the records but not the header
    // packed into src.
    CDibImage src(3, 2, 8);
    src.SetXDPI(300);
    src.SetYDPI(150);

    // Without pixels Create writes the header from the copied record; a
    // picture made afterwards keeps that resolution either way.
    for (bool copypixels : {true, false}) {
        CDibImage copy;
        copy.Copy(src, copypixels, true, true);
        EXPECT_EQ(copy.GetXDPI(), 300);
        // With pixels the packed header is that of src, which still says 96 dpi, so this check
        // applies to the other case alone.
        if (!copypixels) {
            const auto* header = static_cast<const BITMAPINFOHEADER*>(copy.GetDIB());
            EXPECT_EQ(header->biXPelsPerMeter, 11811);
            // 150 / 0.0254 is 5905.5, rounded to 5906.
            EXPECT_EQ(header->biYPelsPerMeter, 5906);
        }
        // Create writes the header into the new bitmap from the object's record, which holds the
        // copied resolution in both cases.
        copy.Create(1, 1, 24);
        EXPECT_EQ(static_cast<const BITMAPINFOHEADER*>(copy.GetDIB())->biXPelsPerMeter, 11811)
            << "copypixels " << copypixels;
    }

    // CopyInfo followed by Create must give the same result as Copy without pixels.
    ImageProbe empty;
    empty.CopyInfo(src);
    empty.Create(1, 1, 24);
    EXPECT_EQ(static_cast<const BITMAPINFOHEADER*>(empty.GetDIB())->biYPelsPerMeter, 5906);
}

// ---------------------------------------------------------------------------
// Transfer and Ghost

TEST(DibImageTransfer, MovesPictureInfoAndPlanes)
{
    ImageProbe b(2);
    ASSERT_NE(b.Create(6, 2, 24, 2), nullptr);
    FillPattern(b);
    b.AddPlanes();
    b.SetFrame(4);
    b.SetXDPI(150);
    b.SetTransIndex(3);
    // The addresses are noted because Transfer hands over the blocks themselves: finding the same
    // ones in a shows that nothing was duplicated.
    void* dib = b.GetDIB();
    BYTE* sel = b.Selection();
    BYTE* alp = b.Alpha();

    ImageProbe a;
    // The receiver has a picture of its own, which it must give up before it takes the new one.
    ASSERT_NE(a.Create(10, 10, 8), nullptr);
    a.Transfer(b);

    EXPECT_EQ(a.GetDIB(), dib);
    EXPECT_EQ(a.Selection(), sel);
    EXPECT_EQ(a.Alpha(), alp);
    EXPECT_EQ(a.GetWidth(), 6u);
    EXPECT_EQ(a.GetBpp(), 24);
    EXPECT_EQ(a.GetType(), 2u);
    EXPECT_EQ(a.GetFrame(), 4);
    EXPECT_EQ(a.GetXDPI(), 150);
    EXPECT_EQ(a.GetTransIndex(), 3);
    EXPECT_EQ(a.GetBits(0), a.Info().bits);

    // The source is left with zeros, not with the values of a new image: quality 0 instead of 90,
    // and transparent index 0 instead of -1, which counts as an index that is set. An object that
    // goes on being used after Transfer needs its settings restored first.
    EXPECT_FALSE(b.IsValid());
    EXPECT_EQ(b.Selection(), nullptr);
    EXPECT_EQ(b.Alpha(), nullptr);
    EXPECT_EQ(b.Layers(), nullptr);
    EXPECT_EQ(b.GetTransIndex(), 0);
    EXPECT_FALSE(b.IsEnabled());
    EXPECT_EQ(b.GetJpegQuality(), 0);
    EXPECT_EQ(b.GetXDPI(), 0);
    EXPECT_EQ(b.GetWidth(), 0u);
    EXPECT_EQ(b.GetType(), 0u);
    EXPECT_EQ(b.AlphaGetMax(), 0);
}

// Without a check for this case the image would release its bitmap and then take over nothing.
TEST(DibImageTransfer, IntoItselfKeepsThePicture)
{
    CDibImage a(3, 3, 24);
    void* dib = a.GetDIB();
    a.Transfer(a);
    EXPECT_EQ(a.GetDIB(), dib);
    EXPECT_TRUE(a.IsValid());
}

// A ghost has the source's pointers and record but owns none of the buffers; its ghostOf field
// tells Destroy to leave them.
TEST(DibImageGhost, SharesBuffersAndDestroyingItLeavesTheSourceIntact)
{
    ImageProbe src(5);
    ASSERT_NE(src.Create(4, 3, 24, 5), nullptr);
    FillPattern(src);
    src.AddPlanes();
    // A byte copy of the bitmap taken beforehand, so that a change made through the ghost would
    // show as well as a freed block.
    std::vector<BYTE> before(static_cast<BYTE*>(src.GetDIB()),
                             static_cast<BYTE*>(src.GetDIB()) + src.GetSize());
    {
        ImageProbe ghost;
        ghost.Ghost(&src);
        EXPECT_EQ(ghost.Info().ghostOf, &src);
        EXPECT_EQ(ghost.GetDIB(), src.GetDIB());
        EXPECT_EQ(ghost.Selection(), src.Selection());
        EXPECT_EQ(ghost.Alpha(), src.Alpha());
        EXPECT_EQ(ghost.GetWidth(), 4u);
        EXPECT_EQ(ghost.GetType(), 5u);
        EXPECT_EQ(ghost.GetBits(2), src.GetBits(2));
        ghost.Destroy();
        EXPECT_TRUE(src.IsValid());
    } // the ghost's destructor frees nothing either
    ASSERT_TRUE(src.IsValid());
    EXPECT_EQ(memcmp(src.GetDIB(), before.data(), before.size()), 0);
    EXPECT_NE(src.Alpha(), nullptr);
    EXPECT_NE(src.Selection(), nullptr);
}

// A null source leaves the image's own bitmap in place, instead of releasing it first.
TEST(DibImageGhost, NullSourceDoesNothing)
{
    CDibImage image(2, 2, 8);
    void* dib = image.GetDIB();
    image.Ghost(NULL);
    EXPECT_EQ(image.GetDIB(), dib);
}

// ---------------------------------------------------------------------------
// Accessors

TEST(DibImageAccess, SetXDPI300Gives11811PixelsPerMetre)
{
    // Works without a bitmap, since the pixels per metre are kept in the object's own header
    // record.
    ImageProbe image;
    image.SetXDPI(300);
    EXPECT_EQ(image.GetXDPI(), 300);
    EXPECT_EQ(image.Head().biXPelsPerMeter, 11811);
}

struct DpiCase {
    LONG dpi;
    LONG ppm;
};

class DibImageDpi : public ::testing::TestWithParam<DpiCase> {};

// Both directions use the same conversion, dpi / 0.0254 rounded to the nearest whole number, and
// the record keeps the dpi value as it was given.
TEST_P(DibImageDpi, RoundsToTheNearestPixelPerMetre)
{
    const DpiCase c = GetParam();
    ImageProbe image;
    ASSERT_NE(image.Create(1, 1, 24), nullptr);
    // Taken after Create and before the setters. They change the object's record alone, so the
    // header within the bitmap stays at the old resolution until Create writes a new one.
    const BITMAPINFOHEADER packed = *static_cast<BITMAPINFOHEADER*>(image.GetDIB());
    image.SetXDPI(c.dpi);
    image.SetYDPI(c.dpi);
    EXPECT_EQ(image.GetXDPI(), c.dpi);
    EXPECT_EQ(image.GetYDPI(), c.dpi);
    EXPECT_EQ(image.Head().biXPelsPerMeter, c.ppm);
    EXPECT_EQ(image.Head().biYPelsPerMeter, c.ppm);
    EXPECT_EQ(memcmp(image.GetDIB(), &packed, 40), 0) << "the header inside the bitmap is not touched";
}

// 72 dpi is 2834.6 and becomes 2835; 1 is 39.4 and becomes 39, and -1 mirrors it. The largest LONG
// would give about 84.5 billion, which does not fit, so the result stops at the largest LONG.
INSTANTIATE_TEST_SUITE_P(Resolutions, DibImageDpi,
                         ::testing::Values(DpiCase{0, 0}, DpiCase{1, 39}, DpiCase{72, 2835},
                                           DpiCase{96, 3780}, DpiCase{300, 11811}, DpiCase{600, 23622},
                                           DpiCase{-1, -39}, DpiCase{0x7FFFFFFF, 0x7FFFFFFF}));

struct FlagsCase {
    DWORD flags;
    bool lock;
    DWORD stored;
};

class DibImageFlags : public ::testing::TestWithParam<FlagsCase> {};

// With the lock the upper 16 bits of the request are not stored: 0x12345678 leaves 0x5678 in a new
// image, and 0x10000 leaves 0. Without it the full value is taken.
TEST_P(DibImageFlags, ReservedHalfIsLockedOnRequest)
{
    const FlagsCase c = GetParam();
    CDibImage image;
    image.SetFlags(c.flags, c.lock);
    EXPECT_EQ(image.GetFlags(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Flags, DibImageFlags,
                         ::testing::Values(FlagsCase{0x12345678, true, 0x5678}, FlagsCase{0x12345678, false, 0x12345678},
                                           FlagsCase{0xFFFF, true, 0xFFFF}, FlagsCase{0x10000, true, 0}));

struct InsideCase {
    LONG x, y;
    bool inside;
};

class DibImageInside : public ::testing::TestWithParam<InsideCase> {};

// The ranges start at 0 and end before width and height, so (3, 2) is the last point within a 4 x
// 3 picture.
TEST_P(DibImageInside, WithinWidthAndHeight)
{
    const InsideCase c = GetParam();
    CDibImage image(4, 3, 8);
    EXPECT_EQ(image.IsInside(c.x, c.y), c.inside);
}

// The last point has the smallest LONG as its x, written as a subtraction because 2147483648 does
// not fit a 32-bit signed literal.
INSTANTIATE_TEST_SUITE_P(Points, DibImageInside,
                         ::testing::Values(InsideCase{0, 0, true}, InsideCase{3, 2, true}, InsideCase{4, 0, false},
                                           InsideCase{0, 3, false}, InsideCase{-1, 0, false},
                                           InsideCase{0, -1, false}, InsideCase{-2147483647 - 1, 0, false}));

// An alpha plane decides first and gives 4 at either depth. Without one, palette pictures give 1
// and 24-bit pictures 2.
TEST(DibImageAccess, ColorTypeFollowsDepthAndAlpha)
{
    struct {
        DWORD bpp;
        bool alpha;
        BYTE type;
    } cases[] = {{1, false, 1}, {4, false, 1}, {8, false, 1}, {24, false, 2}, {8, true, 4}, {24, true, 4}};
    for (const auto& c : cases) {
        ImageProbe image;
        ASSERT_NE(image.Create(2, 2, c.bpp), nullptr);
        if (c.alpha) image.AddPlanes();
        EXPECT_EQ(image.GetColorType(), c.type) << "bpp " << c.bpp << " alpha " << c.alpha;
    }
}

// Clear writes the padding too: 3 pixels of 8 bits lie in rows of 4 bytes, and the fourth is
// checked like the others.
TEST(DibImageAccess, ClearFillsThePixelBytesOnly)
{
    CDibImage image(3, 2, 8);
    for (int i = 0; i < 256; i++) PaletteOf(image)[i] = Quad(1, 2, 3, 4);
    image.Clear(0xA5);
    for (DWORD y = 0; y < 2; y++)
        for (DWORD i = 0; i < image.GetEffWidth(); i++) EXPECT_EQ(image.GetBits(y)[i], 0xA5);
    // The reserved byte of entry 255 is the one directly before the first pixel, so a fill that
    // began a byte too early would show here.
    EXPECT_EQ(PaletteOf(image)[255].rgbReserved, 4);

    CDibImage empty;
    empty.Clear(1); // nothing to do, nothing written
    EXPECT_FALSE(empty.IsValid());
}

TEST(DibImageAccess, GetBitsReadsTheHeaderSizeFromTheBitmap)
{
    // A bitmap whose stored header claims 44 bytes puts the pixels 4 bytes
    // further: the accessor follows the bitmap, not the constant.
    CDibImage image(4, 2, 24);
    // Just addresses are compared here; nothing is read or written at the shifted place, where the
    // last row would reach past the block.
    BYTE* first = image.GetBits(0);
    DWORD size = 44;
    // The header's first four bytes are its size field, biSize.
    memcpy(image.GetDIB(), &size, 4);
    EXPECT_EQ(image.GetBits(0), first + 4);
    // The true size goes back in before the image is used or destroyed.
    size = 40;
    memcpy(image.GetDIB(), &size, 4);
}

// The colour and the index are separate settings. Setting a colour does not make the image
// transparent; an index of 0 or above does, and -1 takes it back.
TEST(DibImageAccess, TransparentColourLosesItsFourthByte)
{
    ImageProbe image;
    image.SetTransColor(Quad(10, 20, 30, 40));
    EXPECT_EQ(image.Info().transColor.rgbRed, 10);
    EXPECT_EQ(image.Info().transColor.rgbGreen, 20);
    EXPECT_EQ(image.Info().transColor.rgbBlue, 30);
    EXPECT_EQ(image.Info().transColor.rgbReserved, 0);
    EXPECT_FALSE(image.IsTransparent());
    image.SetTransIndex(0);
    EXPECT_TRUE(image.IsTransparent());
    image.SetTransIndex(-1);
    EXPECT_FALSE(image.IsTransparent());
}

TEST(DibImageAccess, PlainFieldAccessors)
{
    // The values differ from the starting ones and mostly from one another, so a getter that read
    // a neighbouring field would stand out.
    ImageProbe image;
    image.SetProgress(42);
    image.SetEscape(3);
    image.SetJpegQuality(77);
    image.SetFrame(6);
    image.SetFrameDelay(120);
    image.SetOffset(-5, 9);
    image.SetEncodeOption(0x20);
    image.Enable(false);
    image.AlphaSetMax(128);
    image.AlphaPaletteEnable(true);
    image.Info().numFrames = 11;
    CDibImage parent;
    image.Info().parent = &parent;

    EXPECT_EQ(image.GetProgress(), 42);
    EXPECT_EQ(image.GetEscape(), 3);
    EXPECT_EQ(image.GetJpegQuality(), 77);
    EXPECT_EQ(image.GetFrame(), 6);
    EXPECT_EQ(image.GetFrameDelay(), 120u);
    LONG x = 0, y = 0;
    image.GetOffset(&x, &y);
    EXPECT_EQ(x, -5);
    EXPECT_EQ(y, 9);
    // Null pointers are allowed for a caller who wants one coordinate or neither.
    image.GetOffset(NULL, NULL);
    EXPECT_EQ(image.GetEncodeOption(), 0x20u);
    EXPECT_FALSE(image.IsEnabled());
    EXPECT_EQ(image.AlphaGetMax(), 128);
    EXPECT_TRUE(image.AlphaPaletteIsEnabled());
    EXPECT_EQ(image.GetNumFrames(), 11);
    EXPECT_EQ(image.GetParent(), &parent);
    // Without an argument Enable switches on.
    image.Enable();
    EXPECT_TRUE(image.IsEnabled());
    // The parent is declared after the image and so is destroyed before it. The pointer is cleared
    // so that the image does not hold the address of a dead object in its own destructor.
    image.Info().parent = NULL;
}

// The exact text is fixed here, so a new version number has to be entered in this test too.
TEST(DibImageAccess, VersionText)
{
    CDibImage image;
    EXPECT_STREQ(image.GetVersion(), "CDibImage 1.00");
}

// Grey is (306 * red + 601 * green + 117 * blue) >> 10. The weights add up to 1024, so white gives
// exactly 255. Both greys are shifted down before they are subtracted: red against green is 76 -
// 149 = -73.
TEST(DibImageAccess, CompareColorsOrdersByGrey)
{
    struct {
        RGBQUAD a, b;
        int result;
    } cases[] = {
        {Quad(0, 0, 0), Quad(0, 0, 0), 0},
        {Quad(255, 255, 255), Quad(0, 0, 0), 255},       // (1024 * 255) >> 10
        {Quad(0, 0, 0), Quad(255, 255, 255), -255},
        {Quad(255, 0, 0), Quad(0, 255, 0), 76 - 149},    // 78030>>10, 153255>>10
        {Quad(0, 0, 255), Quad(0, 0, 0, 200), 29},      // 29835>>10; fourth byte ignored
        {Quad(10, 10, 10, 1), Quad(10, 10, 10, 2), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CDibImage::CompareColors(&c.a, &c.b), c.result);

    std::vector<RGBQUAD> colors = {Quad(255, 255, 255), Quad(0, 0, 255), Quad(0, 255, 0), Quad(0, 0, 0), Quad(255, 0, 0)};
    // The function has the form qsort asks for. The greys are 0 for black, 29 for blue, 76 for
    // red, 149 for green and 255 for white, and the checks below follow that order.
    qsort(colors.data(), colors.size(), sizeof(RGBQUAD), CDibImage::CompareColors);
    EXPECT_EQ(colors[0].rgbRed + colors[0].rgbGreen + colors[0].rgbBlue, 0);
    EXPECT_EQ(colors[1].rgbBlue, 255);
    EXPECT_EQ(colors[2].rgbRed, 255);
    EXPECT_EQ(colors[3].rgbGreen, 255);
    EXPECT_EQ(colors[4].rgbRed + colors[4].rgbGreen + colors[4].rgbBlue, 765);
}

// ---------------------------------------------------------------------------
// Pictures from memory

// A 10 x 3 one-bit picture, rows of 2 bytes given top row first in `src`.
const BYTE kRows[3][2] = {{0xAA, 0xC0}, {0x0F, 0x40}, {0xF1, 0x80}};

// bytesperline is the distance between rows in the source, which can be larger or smaller than the
// 4 bytes of a row in the image.
struct ArrayCase {
    const char* name;
    bool flip;
    DWORD bytesperline;
};

class DibImageFromArray : public ::testing::TestWithParam<ArrayCase> {};

TEST_P(DibImageFromArray, CopiesRowsInOrderOrFlipped)
{
    const ArrayCase c = GetParam();
    // The filler 0x77 marks bytes of a wide source row that lie behind its 2 bytes of picture.
    std::vector<BYTE> src(3 * c.bytesperline, 0x77);
    // A source row of a single byte takes just the first byte of each row, or the next row's place
    // would be overwritten.
    for (DWORD i = 0; i < 3; i++) memcpy(&src[i * c.bytesperline], kRows[i], c.bytesperline < 2 ? c.bytesperline : 2);

    CDibImage image(6);
    ASSERT_TRUE(image.CreateFromArray(src.data(), 10, 3, 1, c.bytesperline, c.flip));
    EXPECT_EQ(image.GetBpp(), 1);
    // The image was made with type 6; a picture built from memory has type 0.
    EXPECT_EQ(image.GetType(), 0u);
    const RGBQUAD* pal = PaletteOf(image);
    // OR gives 0 if all three parts are 0, and AND gives 255 if all three are 255: entry 0 is
    // black and entry 1 white.
    EXPECT_EQ(pal[0].rgbRed | pal[0].rgbGreen | pal[0].rgbBlue, 0);
    EXPECT_EQ(pal[1].rgbRed & pal[1].rgbGreen & pal[1].rgbBlue, 255);

    // The image's rows are 4 bytes for 10 bits. From a source row of 6 bytes the first 4 are
    // taken, from one of 1 byte just that one, so the smaller of the two widths is compared.
    const size_t copied = c.bytesperline < 4 ? c.bytesperline : 4;
    for (DWORD i = 0; i < 3; i++) {
        // Flipped, source row 0 arrives in row 2 and source row 2 in row 0. The source is still
        // stepped through by its own row distance.
        const BYTE* row = image.GetBits(c.flip ? 2 - i : i);
        EXPECT_EQ(memcmp(row, &src[i * c.bytesperline], copied), 0) << "source row " << i;
    }
}

// Source rows narrower than, wider than and as wide as the picture's 2 bytes; the flipped cases
// show that the distance between rows and the direction do not disturb each other.
INSTANTIATE_TEST_SUITE_P(Rows, DibImageFromArray,
                         ::testing::Values(ArrayCase{"Straight", false, 2}, ArrayCase{"Flipped", true, 2},
                                           ArrayCase{"WiderSourceRows", false, 6},
                                           ArrayCase{"WiderFlipped", true, 6},
                                           ArrayCase{"OneByteRows", true, 1}),
                         [](const ::testing::TestParamInfo<ArrayCase>& p) { return std::string(p.param.name); });

// Source and depth are checked before Create is called, so a refusal leaves the old picture, its
// depth and its type. A failure inside Create, by contrast, has already destroyed them.
TEST(DibImageFromMemory, OnlyOneBitIsAccepted)
{
    struct {
        bool nullSource;
        DWORD bpp;
    } cases[] = {{false, 8}, {false, 24}, {false, 4}, {false, 0}, {true, 1}};
    BYTE bytes[16] = {};
    // Two row pointers 8 bytes apart describe the same memory as the array form with 8 bytes per
    // line.
    BYTE* rows[2] = {bytes, bytes + 8};
    for (const auto& c : cases) {
        ImageProbe image(9);
        ASSERT_NE(image.Create(5, 5, 24, 9), nullptr);
        void* dib = image.GetDIB();
        EXPECT_FALSE(image.CreateFromArray(c.nullSource ? NULL : bytes, 2, 2, c.bpp, 8, false)) << c.bpp;
        EXPECT_FALSE(image.CreateFromMatrix(c.nullSource ? NULL : rows, 2, 2, c.bpp, 8, false)) << c.bpp;
        EXPECT_EQ(image.GetDIB(), dib) << "the image stays as it was";
        EXPECT_EQ(image.GetBpp(), 24);
        EXPECT_EQ(image.GetType(), 9u);
    }
}

// The width does not fit the signed header field, so Create refuses and its text stays readable.
// The four source bytes are not enough for such a row and must not be read.
TEST(DibImageFromMemory, FailedCreateFails)
{
    BYTE bytes[4] = {};
    CDibImage image;
    EXPECT_FALSE(image.CreateFromArray(bytes, 0x80000000u, 1, 1, 4, false));
    EXPECT_STREQ(image.GetLastError(), "CDibImage::Create can't allocate memory");
}

TEST(DibImageFromMemory, MatrixSkipsNullRows)
{
    BYTE r0[4] = {0x81, 0x42, 0, 0};
    BYTE r2[4] = {0xFF, 0x00, 0, 0};
    BYTE* rows[3] = {r0, NULL, r2};
    // The null row is the middle one of three, which lands in row 1 in both directions since 2 - 1
    // is 1.
    for (bool flip : {false, true}) {
        CDibImage image;
        ASSERT_NE(image.Create(12, 3, 1), nullptr);
        ASSERT_TRUE(image.CreateFromMatrix(rows, 12, 3, 1, 4, flip));
        image.GetBits(1)[0] = 0x5A; // the skipped row keeps whatever it holds
        // 12 pixels of 1 bit take rows of 4 bytes, the same as the source rows, so the whole row
        // can be compared.
        EXPECT_EQ(memcmp(image.GetBits(flip ? 2 : 0), r0, 4), 0);
        EXPECT_EQ(memcmp(image.GetBits(flip ? 0 : 2), r2, 4), 0);
        EXPECT_EQ(image.GetBits(1)[0], 0x5A);
    }
}

// ---------------------------------------------------------------------------
// Bitfield2RGB

struct BitfieldCase {
    // The expected bytes stand in the order blue, green, red, as a 24-bit pixel has them in
    // memory.
    const char* name;
    WORD red, green, blue;  // masks
    WORD pixel;
    BYTE b, g, r;           // expected
};

class DibImageBitfield16 : public ::testing::TestWithParam<BitfieldCase> {};

TEST_P(DibImageBitfield16, SpreadsTheMaskedBits)
{
    const BitfieldCase c = GetParam();
    CDibImage image(3, 2, 24);
    // Rows of 16-bit pixels are padded to 4 bytes as well: 3 pixels are 6 bytes in a row of 8.
    const size_t srcRow = ((3 + 1) / 2) * 4;
    std::vector<BYTE> src(srcRow * 2, 0);
    // Byte 8 starts the second row and 2 bytes more lead to its second pixel, so a wrong row
    // distance would miss the value.
    Store16(src, srcRow + 2, c.pixel); // x 1, y 1
    image.Bitfield2RGB(src.data(), c.red, c.green, c.blue, 16);
    // The same pixel in the result, 3 bytes into row 1.
    const BYTE* p = image.GetBits(1) + 3;
    EXPECT_EQ(p[0], c.b);
    EXPECT_EQ(p[1], c.g);
    EXPECT_EQ(p[2], c.r);
    const BYTE* zero = image.GetBits(0);
    EXPECT_EQ(zero[0] | zero[1] | zero[2], 0);
}

// A field's bits go to the top of the byte and the rest stays 0, so full 5 bits give 31 << 3 =
// 0xF8 and not 255, 6 bits give 0xFC and 2 bits 0xC0. In RedOverGreen the pixel 0x1234 under the
// mask 0x0FF0 is 0x0230, moved down by 4 to 0x23.
INSTANTIATE_TEST_SUITE_P(
    Masks, DibImageBitfield16,
    ::testing::Values(
        BitfieldCase{"RGB565White", 0xF800, 0x07E0, 0x001F, 0xFFFF, 0xF8, 0xFC, 0xF8},
        BitfieldCase{"RGB565Red", 0xF800, 0x07E0, 0x001F, 0xF800, 0, 0, 0xF8},
        BitfieldCase{"RGB565Green", 0xF800, 0x07E0, 0x001F, 0x07E0, 0, 0xFC, 0},
        BitfieldCase{"RGB565Blue", 0xF800, 0x07E0, 0x001F, 0x001F, 0xF8, 0, 0},
        BitfieldCase{"RGB555Mixed", 0x7C00, 0x03E0, 0x001F, 0x4210, 0x80, 0x80, 0x80},
        BitfieldCase{"RGB555OneEach", 0x7C00, 0x03E0, 0x001F, 0x0421, 0x08, 0x08, 0x08},
        // Narrow masks shift the other way instead of by a negative count.
        BitfieldCase{"RGB222", 0x0030, 0x000C, 0x0003, 0x003F, 0xC0, 0xC0, 0xC0},
        // Fields of unequal widths.
        BitfieldCase{"RGB655White", 0xFC00, 0x03E0, 0x001F, 0xFFFF, 0xF8, 0xF8, 0xFC},
        BitfieldCase{"RGB466Mixed", 0xF000, 0x0FC0, 0x003F, 0x8FC1, 0x04, 0xFC, 0x80},
        // Each field read where its mask lies, not where the widths of the
        // fields below it would put it: a spare bit at the bottom, blue on top.
        BitfieldCase{"RGB5551White", 0xF800, 0x07C0, 0x003E, 0xFFFE, 0xF8, 0xF8, 0xF8},
        BitfieldCase{"RGB5551LowestOfEach", 0xF800, 0x07C0, 0x003E, 0x0842, 0x08, 0x08, 0x08},
        BitfieldCase{"BGR565Blue", 0x001F, 0x07E0, 0xF800, 0xF800, 0xF8, 0, 0},
        BitfieldCase{"BGR565Red", 0x001F, 0x07E0, 0xF800, 0x0011, 0, 0, 0x88},
        // Overlapping masks each read the same bits, the top 8 of a wide one.
        BitfieldCase{"AllOverlapping", 0xFFFF, 0xFFFF, 0xFFFF, 0xABCD, 0xAB, 0xAB, 0xAB},
        BitfieldCase{"RedOverGreen", 0xFF00, 0x0FF0, 0x000F, 0x1234, 0x40, 0x23, 0x12},
        BitfieldCase{"NoMasks", 0, 0, 0, 0xFFFF, 0, 0, 0}),
    [](const ::testing::TestParamInfo<BitfieldCase>& p) { return std::string(p.param.name); });

TEST(DibImageBitfield, SixteenBitsInPlace)
{
    // The 16-bit rows sit at the start of the image's own pixel buffer.
    const DWORD w = 5, h = 4;
    CDibImage image(w, h, 24);
    // Source rows take 12 bytes, the finished rows 16. Source and result overlap, and the result
    // grows faster: written from the front, pixel 1 would fill bytes 3 to 5 and destroy source
    // pixel 2 in bytes 4 and 5 before it was read.
    const size_t srcRow = ((w + 1) / 2) * 4;
    std::vector<BYTE> src(srcRow * h);
    // Red holds x, green y and blue x + y, so a pixel tells where it came from. The largest sum is
    // 4 + 3 = 7 and fits the 5 bits of blue.
    for (DWORD y = 0; y < h; y++)
        for (DWORD x = 0; x < w; x++) Store16(src, y * srcRow + 2 * x, WORD((x << 11) | (y << 5) | (x + y)));
    memcpy(image.GetBits(0), src.data(), src.size());
    image.Bitfield2RGB(image.GetBits(0), 0xF800, 0x07E0, 0x001F, 16);
    for (DWORD y = 0; y < h; y++)
        for (DWORD x = 0; x < w; x++) {
            const BYTE* p = image.GetBits(y) + 3 * x;
            // The pixel at x 4, y 3 must come out as blue 7 << 3 = 56, green 3 << 2 = 12 and red 4
            // << 3 = 32.
            EXPECT_EQ(p[0], BYTE((x + y) << 3)) << x << "," << y;
            EXPECT_EQ(p[1], BYTE(y << 2)) << x << "," << y;
            EXPECT_EQ(p[2], BYTE(x << 3)) << x << "," << y;
        }
}

// At 32 bits the masks play no part, which is why zeros are passed. The first three bytes are
// taken in their order and the fourth is dropped.
TEST(DibImageBitfield, ThirtyTwoBitsTakeTheFirstThreeBytes)
{
    const DWORD w = 3, h = 2;
    CDibImage image(w, h, 24);
    std::vector<BYTE> src(w * 4 * h);
    // The 24 source bytes run from 1 to 24 without repeating: pixel 1 of row 0 must be 5, 6, 7,
    // and 8 must not appear.
    for (size_t i = 0; i < src.size(); i++) src[i] = BYTE(i + 1);
    image.Bitfield2RGB(src.data(), 0, 0, 0, 32);
    for (DWORD y = 0; y < h; y++)
        for (DWORD x = 0; x < w; x++)
            for (int k = 0; k < 3; k++) EXPECT_EQ(image.GetBits(y)[3 * x + k], src[y * w * 4 + 4 * x + k]);
}

TEST(DibImageBitfield, OtherDepthsAndImagesDoNothing)
{
    // Source bytes of 0xFF would give bright pixels, easily told from the fill values 0x11 and
    // 0x22 if a refused call wrote something.
    std::vector<BYTE> src(64, 0xFF);
    CDibImage image(2, 2, 24);
    image.Clear(0x11);
    for (BYTE bpp : {BYTE(8), BYTE(24), BYTE(15), BYTE(0)}) image.Bitfield2RGB(src.data(), 0xF800, 0x07E0, 0x1F, bpp);
    // The depth is a valid one here, so it is the null source alone that makes the call return.
    image.Bitfield2RGB(NULL, 0xF800, 0x07E0, 0x1F, 16);
    for (DWORD y = 0; y < 2; y++)
        for (int i = 0; i < 6; i++) EXPECT_EQ(image.GetBits(y)[i], 0x11);

    // The result has 3 bytes per pixel, which the 8-bit rows have no room for, so the target has
    // to be a 24-bit image.
    CDibImage indexed(2, 2, 8);
    indexed.Clear(0x22);
    indexed.Bitfield2RGB(src.data(), 0xF800, 0x07E0, 0x1F, 32);
    EXPECT_EQ(indexed.GetBits(1)[1], 0x22);

    // Without a bitmap there is nowhere to write, and the call must not create one.
    CDibImage empty;
    empty.Bitfield2RGB(src.data(), 0xF800, 0x07E0, 0x1F, 16);
    EXPECT_FALSE(empty.IsValid());
}

} // namespace
