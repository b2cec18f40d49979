// Packed bitmaps in global memory: CopyToHandle, CreateFromHANDLE, and a
// picture copied to the clipboard and read back.
#include "DibImage.h"
#include "win/TestWindow.h"
#include "PixelQuad.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using testsupport::Q;

// Puts the bytes in a movable global block, the kind the clipboard requires; such a handle must be
// locked to get at its memory. The caller has to free the block unless SetClipboardData takes it
// over.
HGLOBAL BlockOf(const std::vector<BYTE>& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

// Returns the bare 40-byte header. The caller appends what follows it in a packed bitmap, in this
// order: masks or palette, then the rows. A negative h means the rows run from the top, and pelsX,
// in pixels per metre, is used for both axes. The image size and the number of colours used stay
// 0.
std::vector<BYTE> DibHeader(LONG w, LONG h, WORD bpp, DWORD compression, LONG pelsX = 0)
{
    BITMAPINFOHEADER bih = {sizeof bih, w, h, 1, bpp, compression, 0, pelsX, pelsX, 0, 0};
    std::vector<BYTE> b(sizeof bih);
    memcpy(b.data(), &bih, sizeof bih);
    return b;
}

void Append(std::vector<BYTE>& b, std::initializer_list<BYTE> bytes) { b.insert(b.end(), bytes); }

TEST(Clipboard, PaletteBitmapRoundTripKeepsPaletteAndPixels)
{
    CDibImage img(5, 3, 8);
    for (int i = 0; i < 256; i++) img.SetPaletteColor(BYTE(i), BYTE(i), BYTE(255 - i), BYTE(i / 2));
    for (LONG y = 0; y < 3; y++)
        for (LONG x = 0; x < 5; x++) img.SetPixelIndex(x, y, BYTE(x * 40 + y));
    HANDLE h = img.CopyToHandle();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), SIZE_T(img.GetSize()));
    CDibImage back;
    // The handle stays the caller's. It is freed before the pixels are compared, so the new
    // picture must hold its own copy of them.
    ASSERT_TRUE(back.CreateFromHANDLE(h));
    GlobalFree(h);
    EXPECT_EQ(back.GetBpp(), 8);
    EXPECT_EQ(memcmp(back.GetPalette(), img.GetPalette(), 1024), 0);
    // Compares whole stored rows with their padding: 5 one-byte pixels fill 8 bytes, as DIB rows
    // end on a multiple of 4.
    EXPECT_EQ(memcmp(back.GetBits(0), img.GetBits(0), img.GetEffWidth() * 3), 0);
    EXPECT_EQ(back.GetXDPI(), 96);   // the created picture's header said 96
}

TEST(Clipboard, ResolutionFromTheHeaderOrNinetySix)
{
    // 11811 pixels per metre * 0.0254 is 299.9994, so the resolution has to be rounded, not cut
    // off, to give 300.
    std::vector<BYTE> b = DibHeader(1, 1, 24, BI_RGB, 11811);
    // One pixel in blue, green, red order, then a byte that pads the row to 4.
    Append(b, {1, 2, 3, 0});
    HGLOBAL h = BlockOf(b);
    CDibImage img;
    ASSERT_TRUE(img.CreateFromHANDLE(h));
    EXPECT_EQ(img.GetXDPI(), 300);
    GlobalFree(h);
    b = DibHeader(1, 1, 24, BI_RGB, 0);
    Append(b, {1, 2, 3, 0});
    h = BlockOf(b);
    ASSERT_TRUE(img.CreateFromHANDLE(h));
    EXPECT_EQ(img.GetYDPI(), 96);
    EXPECT_EQ(img.GetPixelColor(0, 0).rgbRed, 3);
    GlobalFree(h);
}

TEST(Clipboard, MaskedTopDownAndShortPaletteLayouts)
{
    // 16-bit 5-6-5 with masks: pure red, a full field scaled to 255.
    std::vector<BYTE> b = DibHeader(1, 1, 16, BI_BITFIELDS);
    // Three little-endian masks, 0xF800, 0x07E0 and 0x001F, come before the pixel 0xF800 and its
    // two padding bytes. The red field is 31 of 31, which must become 255; a plain shift left by 3
    // would give 248.
    Append(b, {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0, 0x00, 0xF8, 0, 0});
    HGLOBAL h = BlockOf(b);
    CDibImage img;
    ASSERT_TRUE(img.CreateFromHANDLE(h));
    EXPECT_EQ(img.GetBpp(), 24);
    EXPECT_EQ(img.GetPixelColor(0, 0).rgbRed, 255);
    EXPECT_EQ(img.GetPixelColor(0, 0).rgbGreen, 0);
    GlobalFree(h);

    // 32-bit without masks, top-down: the first row in the block is the top.
    b = DibHeader(1, -2, 32, BI_RGB);
    // The first pixel has red 30 and belongs to the top row. That is y = 1 in the picture, whose
    // rows count from the bottom.
    Append(b, {10, 20, 30, 0, 40, 50, 60, 0});
    h = BlockOf(b);
    ASSERT_TRUE(img.CreateFromHANDLE(h));
    EXPECT_EQ(img.GetPixelColor(0, 1).rgbRed, 30);
    EXPECT_EQ(img.GetPixelColor(0, 0).rgbRed, 60);
    GlobalFree(h);

    // 8-bit with two palette entries only.
    b = DibHeader(2, 1, 8, BI_RGB);
    // With 2 colours used, the pixels start 8 bytes after the header instead of 1024. The indices
    // 1 and 0 then pick the entry with red 7 and the black one.
    reinterpret_cast<BITMAPINFOHEADER*>(b.data())->biClrUsed = 2;
    Append(b, {0, 0, 0, 0, 5, 6, 7, 0, 1, 0, 0, 0});
    h = BlockOf(b);
    ASSERT_TRUE(img.CreateFromHANDLE(h));
    EXPECT_EQ(img.GetPixelColor(0, 0).rgbRed, 7);
    EXPECT_EQ(img.GetPixelColor(1, 0).rgbRed, 0);
    GlobalFree(h);
}

TEST(Clipboard, BadBlocksAreRefused)
{
    CDibImage img(2, 2, 24);
    // The picture was valid before; a failed call does not leave the old one in place.
    EXPECT_FALSE(img.CreateFromHANDLE(NULL));
    EXPECT_FALSE(img.IsValid());
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    };
    std::vector<BYTE> cut = DibHeader(100, 100, 24, BI_RGB);
    // 100 pixels of 24 bits make rows of 300 bytes, so 30000 are needed and 500 are there.
    cut.resize(cut.size() + 500);
    std::vector<BYTE> twoBit = DibHeader(2, 2, 2, BI_RGB);
    // 64 bytes are more than a four-entry palette (16) and two 4-byte rows need, so the depth is
    // what gets this block refused, not its length.
    twoBit.resize(twoBit.size() + 64);
    const Case cases[] = {{"rows cut short", cut}, {"two bits per pixel", twoBit},
                          {"header cut short", std::vector<BYTE>(12, 0)}};
    for (const Case& c : cases) {
        HGLOBAL h = BlockOf(c.bytes);
        EXPECT_FALSE(img.CreateFromHANDLE(h)) << c.name;
        GlobalFree(h);
    }
    CDibImage empty;
    EXPECT_EQ(empty.CopyToHandle(), nullptr);
}

// What other programs put on the clipboard: bit fields in their own byte
// order, and the later header with an alpha mask.
TEST(Clipboard, AnotherProgramsBitFieldsAndAlphaArePasted)
{
    // The clipboard needs an owner window: after OpenClipboard(NULL), EmptyClipboard leaves it
    // without an owner and SetClipboardData fails.
    testsupport::TestWindow owner(40, 40, [](HDC, const RECT&) {}, L"clipboard");
    std::vector<BYTE> rgba = DibHeader(2, 1, 32, BI_BITFIELDS);
    // As little-endian numbers the masks are 0x000000FF, 0x0000FF00 and 0x00FF0000, so red is the
    // first byte of a pixel, the reverse of the usual DIB order. No mask covers the fourth byte,
    // so its 0 must not be taken for a transparent pixel.
    Append(rgba, {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0});  // red, green, blue masks
    Append(rgba, {10, 20, 30, 0, 200, 150, 100, 0});
    BITMAPV5HEADER v5 = {};
    v5.bV5Size = sizeof v5;
    v5.bV5Width = 2;
    v5.bV5Height = -1;
    v5.bV5Planes = 1;
    v5.bV5BitCount = 32;
    v5.bV5Compression = BI_BITFIELDS;
    v5.bV5RedMask = 0x00FF0000;
    v5.bV5GreenMask = 0x0000FF00;
    v5.bV5BlueMask = 0x000000FF;
    v5.bV5AlphaMask = 0xFF000000;
    // This header holds its masks itself, so the pixels follow it directly with no mask table
    // between.
    std::vector<BYTE> withAlpha(sizeof v5);
    memcpy(withAlpha.data(), &v5, sizeof v5);
    // Blue, green, red, alpha in memory: 3, 2, 1, 64 is the colour (1, 2, 3) with alpha 64.
    Append(withAlpha, {3, 2, 1, 64, 6, 5, 4, 255});
    const struct {
        const char* name;
        std::vector<BYTE> block;
        RGBQUAD left, right;  // rgbReserved: the alpha, 255 for an opaque picture
    } cases[] = {
        {"red, green, blue bytes", rgba, Q(10, 20, 30, 255), Q(200, 150, 100, 255)},
        {"124-byte header with alpha", withAlpha, Q(1, 2, 3, 64), Q(4, 5, 6, 255)},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(OpenClipboard(owner.Handle())) << c.name;
        EmptyClipboard();
        // Once this succeeds the system owns the block, so it is not freed here.
        ASSERT_NE(SetClipboardData(CF_DIB, BlockOf(c.block)), nullptr) << c.name;
        CloseClipboard();

        ASSERT_TRUE(OpenClipboard(owner.Handle())) << c.name;
        CDibImage pasted;
        // The handle belongs to the clipboard: it must be read before CloseClipboard and must not
        // be freed.
        const bool made = pasted.CreateFromHANDLE(GetClipboardData(CF_DIB));
        CloseClipboard();
        ASSERT_TRUE(made) << c.name << ": " << pasted.GetLastError();
        ASSERT_EQ(2u, pasted.GetWidth()) << c.name;
        for (LONG x = 0; x < 2; ++x) {
            const RGBQUAD want = x ? c.right : c.left, got = pasted.GetPixelColor(x, 0);
            EXPECT_EQ(want.rgbRed, got.rgbRed) << c.name << " " << x;
            EXPECT_EQ(want.rgbGreen, got.rgbGreen) << c.name << " " << x;
            EXPECT_EQ(want.rgbBlue, got.rgbBlue) << c.name << " " << x;
            // A picture without an alpha channel counts as opaque, 255.
            EXPECT_EQ(want.rgbReserved, pasted.AlphaIsValid() ? pasted.AlphaGet(x, 0) : 255) << c.name << " " << x;
        }
    }
}

TEST(Clipboard, CopyAPictureAndReadItBack)
{
    testsupport::TestWindow owner(40, 40, [](HDC, const RECT&) {}, L"clipboard");
    CDibImage img(6, 4, 24);
    // Red changes along x and green along y, so a mirrored or flipped picture would show. The
    // largest values, 200 and 180, fit in a byte, and the checks below can use the same products.
    for (LONG y = 0; y < 4; y++)
        for (LONG x = 0; x < 6; x++) img.SetPixelColor(x, y, Q(BYTE(40 * x), BYTE(60 * y), 77));
    ASSERT_TRUE(OpenClipboard(owner.Handle()));
    EmptyClipboard();
    HANDLE h = img.CopyToHandle();
    // The block made by CopyToHandle goes to the clipboard as it is, which shows that it is a
    // valid CF_DIB handle; from here on the system frees it.
    ASSERT_NE(SetClipboardData(CF_DIB, h), nullptr);
    CloseClipboard();

    ASSERT_TRUE(OpenClipboard(owner.Handle()));
    HANDLE got = GetClipboardData(CF_DIB);
    ASSERT_NE(got, nullptr);
    CDibImage back;
    EXPECT_TRUE(back.CreateFromHANDLE(got));
    CloseClipboard();
    ASSERT_EQ(back.GetWidth(), 6u);
    ASSERT_EQ(back.GetHeight(), 4u);
    for (LONG y = 0; y < 4; y++)
        for (LONG x = 0; x < 6; x++) {
            EXPECT_EQ(back.GetPixelColor(x, y).rgbRed, 40 * x);
            EXPECT_EQ(back.GetPixelColor(x, y).rgbGreen, 60 * y);
        }
}

}  // namespace
