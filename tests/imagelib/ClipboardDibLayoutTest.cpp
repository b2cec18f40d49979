// The layout of packed bitmaps from the clipboard, checked against the
// block that holds them.
#include "PackedDib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The returned block is a 40-byte header followed by extra zero bytes, so each caller adds up its
// own palette, mask and row bytes. For example, 1024 + 8 is 256 entries of 4 bytes and two rows of
// 4.
std::vector<BYTE> Block(LONG w, LONG h, WORD bpp, DWORD compression, DWORD clrUsed, size_t extra)
{
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof bih;
    bih.biWidth = w;
    bih.biHeight = h;
    bih.biPlanes = 1;
    bih.biBitCount = bpp;
    bih.biCompression = compression;
    bih.biClrUsed = clrUsed;
    std::vector<BYTE> b(sizeof bih + extra, 0);
    memcpy(b.data(), &bih, sizeof bih);
    return b;
}

TEST(ClipboardDibLayout, LaysOutPaletteMasksAndRows)
{
    PackedDibLayout l;
    // 8-bit, 3 x 2, full palette: rows of 4 bytes after 1024 palette bytes.
    std::vector<BYTE> b = Block(3, 2, 8, 0, 0, 1024 + 8);
    ASSERT_TRUE(DescribePackedDib(b.data(), b.size(), &l));
    EXPECT_EQ(l.paletteEntries, 256u);
    EXPECT_EQ(l.pixelOffset, 40u + 1024u);
    EXPECT_EQ(l.stride, 4u);
    EXPECT_FALSE(l.bitfields);

    // Short palette: only the used entries precede the rows.
    b = Block(3, 2, 8, 0, 5, 20 + 8);
    // Five used entries take 20 bytes, so the rows begin at 40 + 20 = 60.
    ASSERT_TRUE(DescribePackedDib(b.data(), b.size(), &l));
    EXPECT_EQ(l.paletteEntries, 5u);
    EXPECT_EQ(l.pixelOffset, 60u);

    // 16-bit 5-6-5 with its masks after the header; top-down.
    b = Block(3, -2, 16, 3, 0, 12 + 16);
    const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
    memcpy(b.data() + 40, masks, 12);
    ASSERT_TRUE(DescribePackedDib(b.data(), b.size(), &l));
    EXPECT_TRUE(l.topDown);
    // The negative biHeight of -2 is reported as topDown plus a positive row count.
    EXPECT_EQ(l.height, 2);
    EXPECT_EQ(l.redMask, 0xF800);
    EXPECT_EQ(l.pixelOffset, 52u);
    // Three 16-bit pixels are 48 bits, which round up to 64 bits, or 8 bytes.
    EXPECT_EQ(l.stride, 8u);

    // 32-bit without masks.
    b = Block(2, 2, 32, 0, 0, 16);
    ASSERT_TRUE(DescribePackedDib(b.data(), b.size(), &l));
    // The flag is set although the compression is 0, so it does not mean that masks are stored:
    // the offset stays at 40.
    EXPECT_TRUE(l.bitfields);
    EXPECT_EQ(l.pixelOffset, 40u);
}

TEST(ClipboardDibLayout, RefusesWhatHasNoPlainRowsOrDoesNotFit)
{
    struct Case {
        const char* name;
        std::vector<BYTE> block;
    };
    std::vector<BYTE> badMasks = Block(3, 2, 16, 3, 0, 12 + 16);
    const DWORD wide[3] = {0xFFFF0000, 0xFF00, 0xFF};
    // These masks reach above bit 15, which a 16-bit pixel does not have.
    memcpy(badMasks.data() + 40, wide, 12);
    std::vector<BYTE> bigHeader = Block(3, 2, 24, 0, 0, 24);
    reinterpret_cast<BITMAPINFOHEADER*>(bigHeader.data())->biSize = 100000;
    // Each block breaks one rule. The palette count 0x40000000 times 4 is 2^32, which becomes 0 in
    // 32 bits, so a wrapped product would seem to fit. The cut masks leave 4 bytes, enough for the
    // single row but not for 12 mask bytes.
    const Case cases[] = {
        {"header cut short", std::vector<BYTE>(20, 0)},
        {"rows cut short", Block(100, 100, 24, 0, 0, 1000)},
        {"run-length compression", Block(4, 4, 8, 1, 0, 1024 + 16)},
        {"JPEG data", Block(4, 4, 24, 4, 0, 64)},
        {"two bits per pixel", Block(4, 4, 2, 0, 0, 64)},
        {"zero width", Block(0, 4, 24, 0, 0, 64)},
        {"zero height", Block(4, 0, 24, 0, 0, 64)},
        {"palette count past the block", Block(4, 4, 8, 0, 0x40000000, 64)},
        {"masks that shift out of range", badMasks},
        {"header size past the block", bigHeader},
        {"masks cut short", Block(1, 1, 16, 3, 0, 4)},
    };
    for (const Case& c : cases) {
        PackedDibLayout l;
        EXPECT_FALSE(DescribePackedDib(c.block.data(), c.block.size(), &l)) << c.name;
    }
    PackedDibLayout l;
    // The size is plausible here, so the null pointer alone has to cause the refusal.
    EXPECT_FALSE(DescribePackedDib(nullptr, 100, &l));
}

}  // namespace
