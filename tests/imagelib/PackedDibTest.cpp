// Packed bitmaps as the clipboard and the scanner hand them over, read by
// CreateFromPackedDib through the BMP reader: bit fields in any byte order,
// alpha from the later headers, short colour tables, top-down rows and the
// screen's resolution when the header gives none; blocks that hold no
// picture are refused with the reader's reason.
#include "DibImage.h"
#include "FormatTestUtil.h"

#include <gtest/gtest.h>

#include <vector>

using namespace codectest;

namespace {

const uint32_t kBitfields = 3;

// A block of a `headerSize`-byte info header (masks inside it from byte 40
// when it is longer than 40 bytes, after it when not), then `table` and
// `pixels`.
Bytes PackedBlock(uint32_t headerSize, int32_t w, int32_t h, int bpp, uint32_t compression,
                  std::vector<uint32_t> masks, Bytes table, Bytes pixels, uint32_t clrUsed = 0, int32_t pels = 0)
{
    Bytes b(headerSize, 0);
    Store32(b, 0, headerSize);
    Store32(b, 4, uint32_t(w));
    Store32(b, 8, uint32_t(h));
    Store16(b, 12, 1);
    Store16(b, 14, unsigned(bpp));
    Store32(b, 16, compression);
    Store32(b, 24, uint32_t(pels));
    Store32(b, 28, uint32_t(pels));
    Store32(b, 32, clrUsed);
    for (size_t i = 0; i < masks.size(); ++i) {
        if (headerSize > 40) Store32(b, 40 + 4 * i, masks[i]);
        else Append32(b, masks[i]);
    }
    return Cat(Cat(b, table), pixels);
}

struct PackedCase {
    const char* name;
    Bytes block;
    // (x, y from the top) red, green, blue, alpha; alpha -1: no alpha plane.
    std::vector<std::vector<int>> pixels;
    LONG dpi;
};

TEST(PackedDib, ReadsEveryLayoutTheBmpReaderReads)
{
    const uint32_t alpha = 0xFF000000;
    const PackedCase cases[] = {
        // Bytes red, green, blue, unused: a mask order no default has.
        {"RGBA-ordered bit fields after a 40-byte header",
         PackedBlock(40, 2, 1, 32, kBitfields, {0x000000FF, 0x0000FF00, 0x00FF0000}, {}, {10, 20, 30, 0, 200, 150, 100, 0}),
         {{10, 20, 30, -1}, {200, 150, 100, -1}},
         96},
        {"124-byte header with alpha",
         PackedBlock(124, 2, 1, 32, kBitfields, {0x00FF0000, 0x0000FF00, 0x000000FF, alpha}, {}, {3, 2, 1, 64, 6, 5, 4, 255}),
         {{1, 2, 3, 64}, {4, 5, 6, 255}},
         96},
        {"108-byte header, RGBA order with alpha, top-down",
         PackedBlock(108, 1, -2, 32, kBitfields, {0x000000FF, 0x0000FF00, 0x00FF0000, alpha}, {}, {9, 8, 7, 0, 1, 2, 3, 200}),
         {{9, 8, 7, 0}, {1, 2, 3, 200}},
         96},
        {"124-byte header, alpha bytes all clear: an opaque picture",
         PackedBlock(124, 1, 1, 32, kBitfields, {0x00FF0000, 0x0000FF00, 0x000000FF, alpha}, {}, {3, 2, 1, 0}),
         {{1, 2, 3, -1}},
         96},
        {"32 bits without masks: blue, green, red, unused",
         PackedBlock(40, 1, 1, 32, 0, {}, {}, {3, 2, 1, 77}, 0, 11811), {{1, 2, 3, -1}}, 300},
        {"16 bits 5-6-5", PackedBlock(40, 2, 1, 16, kBitfields, {0xF800, 0x07E0, 0x001F}, {}, {0x00, 0xF8, 0x1F, 0x00}),
         {{255, 0, 0, -1}, {0, 0, 255, -1}},
         96},
        {"8 bits with two table entries",
         PackedBlock(40, 2, 1, 8, 0, {}, {0, 0, 0, 0, 5, 6, 7, 0}, {1, 0, 0, 0}, 2), {{7, 6, 5, -1}, {0, 0, 0, -1}}, 96},
        {"24 bits with a colour table before the rows",
         PackedBlock(40, 1, 1, 24, 0, {}, {9, 9, 9, 0, 8, 8, 8, 0}, {1, 2, 3, 0}, 2), {{3, 2, 1, -1}}, 96},
        {"run-length 8 bits", PackedBlock(40, 3, 1, 8, 1, {}, {0, 0, 0, 0, 40, 50, 60, 0}, {3, 1, 0, 1}, 2),
         {{60, 50, 40, -1}, {60, 50, 40, -1}, {60, 50, 40, -1}},
         96},
    };
    for (const PackedCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImage img;
        ASSERT_TRUE(img.CreateFromPackedDib(c.block.data(), c.block.size())) << img.GetLastError();
        ASSERT_EQ(c.pixels.size(), size_t(img.GetWidth() * img.GetHeight()));
        EXPECT_EQ(0u, img.GetType());
        EXPECT_EQ(c.dpi, img.GetXDPI());
        EXPECT_EQ(c.dpi, img.GetYDPI());
        ExpectRgba(img, c.pixels);
    }
}

TEST(PackedDib, ABlockWithoutAPictureIsRefusedWithItsReason)
{
    struct Case {
        const char* name;
        Bytes block;
        const char* reason;
    };
    const Case cases[] = {
        {"header cut short", Bytes(20, 0), "Error reading BMP info"},
        {"nothing at all", Bytes(), "Not a BMP"},
        {"zero width", PackedBlock(40, 0, 4, 24, 0, {}, {}, Bytes(64, 0)), "Error reading BMP info"},
        {"two bits per pixel", PackedBlock(40, 4, 4, 2, 0, {}, {}, Bytes(64, 0)), "Error reading BMP info"},
        {"JPEG data", PackedBlock(40, 4, 4, 24, 4, {}, {}, Bytes(64, 0)), "unknown compression"},
        {"rows far short of the claimed size", PackedBlock(40, 100, 100, 24, 0, {}, {}, Bytes(1000, 0)),
         "Error reading BMP info"},
        {"colour table past the block", PackedBlock(40, 4, 4, 24, 0, {}, {}, Bytes(64, 0), 0x40000000),
         "Error reading BMP info"},
    };
    for (const Case& c : cases) {
        CDibImage img(2, 2, 24);
        EXPECT_FALSE(img.CreateFromPackedDib(c.block.empty() ? nullptr : c.block.data(), c.block.size())) << c.name;
        EXPECT_STREQ(c.reason, img.GetLastError()) << c.name;
        EXPECT_FALSE(img.IsValid()) << c.name;
    }
}

}  // namespace
