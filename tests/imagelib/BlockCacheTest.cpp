// The cache of freed picture blocks: its bound, what it hands out, and that a
// picture built in a block another picture used holds no byte of that other
// picture (every operation writes every byte of the picture it makes).
#include "BlockCache.h"
#include "DibImage.h"
#include "DibTestPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const size_t kMiB = size_t(1) << 20;

// Leaves the process-wide cache empty, with its usual limit, whatever a test did.
class BlockCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_limit = blockcache::Limit();
        blockcache::Release();
    }
    void TearDown() override
    {
        blockcache::Release();
        blockcache::SetLimit(m_limit);
    }

private:
    size_t m_limit = 0;
};

void* DirtyBlock(size_t bytes)
{
    void* block = malloc(bytes);
    memset(block, 0xA5, bytes);
    return block;
}

// ---------------------------------------------------------------------------
// Bound and choice of blocks

struct KeepCase {
    const char* name;
    size_t limit;
    std::vector<size_t> given;   // sizes handed back, in order
    size_t keptBlocks;           // how many stay
};

TEST_F(BlockCacheTest, KeepsWhatFitsItsBoundAndDropsTheOldest)
{
    const KeepCase cases[] = {
        {"small blocks go back to the heap", 64 * kMiB, {4096, kMiB / 2}, 0},
        {"large blocks are kept", 64 * kMiB, {2 * kMiB, 3 * kMiB}, 2},
        {"a block beyond the limit is not kept", 4 * kMiB, {5 * kMiB}, 0},
        {"the oldest make room", 5 * kMiB, {2 * kMiB, 2 * kMiB, 2 * kMiB}, 2},
        {"no more than eight blocks", 256 * kMiB, std::vector<size_t>(12, kMiB), 8},
        {"limit 0 keeps nothing", 0, {2 * kMiB}, 0},
    };
    for (const KeepCase& c : cases) {
        SCOPED_TRACE(c.name);
        blockcache::Release();
        blockcache::SetLimit(c.limit);
        for (size_t bytes : c.given) blockcache::Give(DirtyBlock(bytes));
        EXPECT_EQ(blockcache::HeldBlocks(), c.keptBlocks);
        EXPECT_LE(blockcache::HeldBytes(), c.limit);
    }
}

TEST_F(BlockCacheTest, LoweringTheLimitFreesWhatNoLongerFits)
{
    for (int i = 0; i < 4; i++) blockcache::Give(DirtyBlock(2 * kMiB));
    ASSERT_EQ(blockcache::HeldBlocks(), 4u);
    blockcache::SetLimit(5 * kMiB);
    EXPECT_EQ(blockcache::HeldBlocks(), 2u);
    EXPECT_LE(blockcache::HeldBytes(), 5 * kMiB);
    blockcache::Release();
    EXPECT_EQ(blockcache::HeldBlocks(), 0u);
    EXPECT_EQ(blockcache::HeldBytes(), 0u);
}

TEST_F(BlockCacheTest, HandsOutAKeptBlockOnlyWhenItFitsWithoutMuchWaste)
{
    void* big = DirtyBlock(8 * kMiB);
    blockcache::Give(big);
    // A request of a quarter of it, or one larger than it, leaves it kept.
    void* small = blockcache::Take(2 * kMiB);
    EXPECT_NE(small, big);
    void* larger = blockcache::Take(9 * kMiB);
    EXPECT_NE(larger, big);
    EXPECT_EQ(blockcache::HeldBlocks(), 1u);
    // The same size, or a little less, takes it.
    void* same = blockcache::Take(8 * kMiB - 1000);
    EXPECT_EQ(same, big);
    EXPECT_EQ(blockcache::HeldBlocks(), 0u);
    // Blocks from the cache are ordinary heap blocks.
    free(small);
    free(larger);
    free(same);
}

TEST_F(BlockCacheTest, AZeroedBlockIsZeroEvenWhenReused)
{
    blockcache::Give(DirtyBlock(3 * kMiB));
    ASSERT_EQ(blockcache::HeldBlocks(), 1u);
    BYTE* block = static_cast<BYTE*>(blockcache::TakeZeroed(3 * kMiB));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(blockcache::HeldBlocks(), 0u);
    std::vector<BYTE> zeros(3 * kMiB, 0);
    EXPECT_EQ(memcmp(block, zeros.data(), zeros.size()), 0);
    blockcache::Give(block);
}

TEST_F(BlockCacheTest, DestroyedPicturesFeedTheNextOnesOfTheirSize)
{
    CDibImage first(1000, 700, 24);
    first.AlphaCreate();
    void* pixels = first.GetDIB();
    first.Destroy();
    EXPECT_EQ(blockcache::HeldBlocks(), 1u);   // the alpha plane is below the size worth keeping
    CDibImage second(1000, 700, 24);
    EXPECT_EQ(second.GetDIB(), pixels);
}

// A heap that refuses while the cache holds anything, or always.
void* RefuseWhileHolding(size_t bytes, bool zeroed)
{
    if (blockcache::HeldBlocks()) return nullptr;
    return zeroed ? calloc(bytes, 1) : malloc(bytes);
}
void* RefuseAlways(size_t, bool) { return nullptr; }

TEST_F(BlockCacheTest, AShortHeapGetsTheKeptBlocksBackBeforeAPictureFails)
{
    struct Case {
        const char* name;
        blockcache::Allocator heap;
        bool created;
    };
    const Case cases[] = {
        {"the retry after releasing succeeds", RefuseWhileHolding, true},
        {"nothing is left to give", RefuseAlways, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blockcache::Release();
        blockcache::Give(DirtyBlock(8 * kMiB));
        CDibImage image(4, 4, 24);
        image.AlphaCreate();
        blockcache::SetAllocator(c.heap);
        const bool created = image.Create(1000, 700, 24, 0) != nullptr;
        image.AlphaCreate();
        blockcache::SetAllocator(nullptr);
        EXPECT_EQ(blockcache::HeldBlocks(), 0u);
        EXPECT_EQ(created, c.created);
        EXPECT_EQ(image.IsValid(), c.created);
        EXPECT_EQ(image.AlphaIsValid(), c.created);
        if (!c.created) {
            EXPECT_STREQ(image.GetLastError(), "CDibImage::Create can't allocate memory");
        }
    }
}

// ---------------------------------------------------------------------------
// No byte of a former picture in a new one

// The whole packed bitmap (header, palette, pixels and row padding) and the
// two planes, so that a former picture's bytes show wherever they land.
std::string AllBytesDiffer(const CDibImage& a, const CDibImage& b)
{
    if (a.IsValid() != b.IsValid()) return "one picture is empty";
    if (!a.IsValid()) return "";
    if (std::string d = dibtest::Difference(a, b); !d.empty()) return d;
    if (a.GetSize() != b.GetSize() || memcmp(a.GetDIB(), b.GetDIB(), size_t(a.GetSize())) != 0)
        return "packed bitmaps differ (header, palette or padding)";
    const size_t plane = size_t(a.GetWidth()) * a.GetHeight();
    if (!a.AlphaIsValid() != !b.AlphaIsValid()) return "alpha plane on one side only";
    if (a.AlphaIsValid() && memcmp(a.AlphaGetBits(), b.AlphaGetBits(), plane) != 0) return "alpha planes differ";
    if (a.SelectionIsValid() != b.SelectionIsValid()) return "selection on one side only";
    for (LONG y = 0; a.SelectionIsValid() && y < LONG(a.GetHeight()); y++)
        for (LONG x = 0; x < LONG(a.GetWidth()); x++)
            if (a.SelectionIsInside(x, y) != b.SelectionIsInside(x, y)) return "selections differ";
    return "";
}

struct Operation {
    const char* name;
    DWORD bpp;
    bool alpha;
    bool pattern;
    std::function<void(CDibImage& img, CDibImage& out)> run;   // result in out
};

std::vector<BYTE> Encoded(CDibImage& img, DWORD type)
{
    BYTE* buffer = nullptr;
    LONG size = 0;
    if (!img.Encode(buffer, size, type)) return {};
    std::vector<BYTE> bytes(buffer, buffer + size);
    free(buffer);
    return bytes;
}

void DecodeInto(CDibImage& img, CDibImage& out, DWORD type)
{
    std::vector<BYTE> bytes = Encoded(img, type);
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(out.Decode(bytes.data(), DWORD(bytes.size()), type)) << out.GetLastError();
}

// Pictures of just over the 1 MiB the cache keeps, so that their blocks pass
// through it: 24-bit ones of kW x kH, 8-bit ones three times as tall (see
// RunOn). Odd widths, so that rows have padding.
const DWORD kW = 501, kH = 701;

const std::vector<Operation>& Operations()
{
    static const std::vector<Operation> ops = {
        {"Create and Clear", 24, false, false,
         [](CDibImage&, CDibImage& o) {
             o.Create(kW, kH, 24, 0);
             o.Clear(7);
         }},
        {"Copy", 24, true, false, [](CDibImage& i, CDibImage& o) { o.Copy(i, true, true, true); }},
        {"Copy without pixels, then cleared", 8, true, false,
         [](CDibImage& i, CDibImage& o) {
             o.Copy(i, false, true, true);
             o.Clear(0);
         }},
        {"Flip", 24, true, false, [](CDibImage& i, CDibImage& o) { i.Flip(); o.Transfer(i); }},
        {"Mirror", 24, true, false, [](CDibImage& i, CDibImage& o) { i.Mirror(); o.Transfer(i); }},
        {"RotateLeft", 24, true, false, [](CDibImage& i, CDibImage& o) { i.RotateLeft(&o); }},
        {"RotateRight 8-bit", 8, false, false, [](CDibImage& i, CDibImage& o) { i.RotateRight(&o); }},
        {"Rotate180", 24, true, false, [](CDibImage& i, CDibImage& o) { i.Rotate180(&o); }},
        {"Rotate 17 degrees", 24, false, false, [](CDibImage& i, CDibImage& o) { i.Rotate(17.0f, &o); }},
        {"Crop", 24, true, false, [](CDibImage& i, CDibImage& o) { i.Crop(3, 5, 450, 690, &o); }},
        {"Expand", 24, false, false,
         [](CDibImage& i, CDibImage& o) { i.Expand(3, 4, 5, 6, dibtest::Quad(1, 2, 3), &o); }},
        {"Thumbnail", 24, false, false,
         [](CDibImage& i, CDibImage& o) { i.Thumbnail(400, 800, dibtest::Quad(9, 8, 7), &o); }},
        {"Resample nearest up", 24, true, false, [](CDibImage& i, CDibImage& o) { i.Resample(603, 801, 1, &o); }},
        {"Resample bicubic down", 24, false, false, [](CDibImage& i, CDibImage& o) { i.Resample(367, 601, 2, &o); }},
        {"Resample area down", 24, false, false, [](CDibImage& i, CDibImage& o) { i.Resample(335, 499, 0, &o); }},
        {"Resample bilinear up", 24, false, false, [](CDibImage& i, CDibImage& o) { i.Resample(533, 901, 0, &o); }},
        {"GrayScale", 24, true, false, [](CDibImage& i, CDibImage& o) { i.GrayScale(); o.Transfer(i); }},
        {"IncreaseBpp", 4, false, false, [](CDibImage& i, CDibImage& o) { i.IncreaseBpp(24); o.Transfer(i); }},
        {"DecreaseBpp diffused", 24, false, false,
         [](CDibImage& i, CDibImage& o) {
             i.DecreaseBpp(4, true);
             o.Transfer(i);
         }},
        {"Selection and alpha planes", 24, false, false,
         [](CDibImage& i, CDibImage& o) {
             i.SelectionAddRect(RECT{10, 600, 400, 20});
             i.AlphaCreate();
             i.AlphaSet(3, 3, 200);
             o.Transfer(i);
         }},
        {"BMP read", 24, false, false, [](CDibImage& i, CDibImage& o) { DecodeInto(i, o, 1); }},
        {"PNG read", 24, true, true, [](CDibImage& i, CDibImage& o) { DecodeInto(i, o, 4); }},
        {"JPEG read", 24, false, false, [](CDibImage& i, CDibImage& o) { DecodeInto(i, o, 3); }},
        {"TIFF read", 8, false, false, [](CDibImage& i, CDibImage& o) { DecodeInto(i, o, 6); }},
    };
    return ops;
}

// Runs an operation on a fresh random picture of its depth. The pixels of
// the PNG test are a pattern, which the encoder compresses quickly.
std::unique_ptr<CDibImage> RunOn(const Operation& op, uint32_t seed)
{
    const DWORD h = op.bpp == 8 ? 3 * kH : kH;
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(kW, h, op.bpp, seed, op.alpha));
    if (op.pattern)
        for (DWORD y = 0; y < h; y++)
            for (DWORD x = 0; x < img->GetEffWidth(); x++) img->GetBits(y)[x] = BYTE(x / 7 + y * seed);
    if (op.bpp <= 8) img->SetGrayPalette();   // grey palettes survive the TIFF round trip unchanged
    std::unique_ptr<CDibImage> out(new CDibImage);
    op.run(*img, *out);
    return out;
}

// New blocks that come filled with a byte, as a reused block comes filled
// with its former picture: an operation that leaves any byte unwritten gives
// different results from differently filled memory.
template <BYTE fill>
void* FilledBlock(size_t bytes, bool zeroed)
{
    if (zeroed) return calloc(bytes, 1);
    void* block = malloc(bytes);
    if (block) memset(block, fill, bytes);
    return block;
}

TEST_F(BlockCacheTest, EveryOperationWritesEveryByteOfItsPicture)
{
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.name);
        // New memory filled with one byte, and no reuse ...
        blockcache::Release();
        blockcache::SetLimit(0);
        blockcache::SetAllocator(FilledBlock<0xA5>);
        const std::unique_ptr<CDibImage> fresh = RunOn(op, 11);
        // ... against memory filled with another, reused: the same operation
        // once on other random pixels leaves the cache the blocks (of just
        // the sizes the operation asks for) that the second run takes.
        blockcache::SetAllocator(FilledBlock<0x5A>);
        blockcache::SetLimit(256 * kMiB);
        RunOn(op, 99).reset();
        ASSERT_GT(blockcache::HeldBlocks(), 0u);
        const std::unique_ptr<CDibImage> reused = RunOn(op, 11);
        blockcache::SetAllocator(nullptr);
        EXPECT_EQ(AllBytesDiffer(*fresh, *reused), "");
    }
}

}  // namespace
