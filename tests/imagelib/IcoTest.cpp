// The ICO codec: entry choice, every depth, the AND mask as transparency,
// writing, and damaged files.
#include "DibImageICO.h"
#include "DibMemFile.h"
#include "FormatTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace codectest;

namespace {

// One icon entry: the picture's index (or colour) at (x, y from the bottom)
// comes from `pixel`, its mask bit from `masked`.
struct IconEntry {
    // Width and height go into single bytes of the icon directory, so a side has to stay below
    // 256.
    int w, h, bpp;
    uint32_t (*pixel)(int x, int y);
    bool (*masked)(int x, int y);
    // Comes last so that the brace lists in the tests can leave it out. When false, the data ends
    // after the pixels.
    bool withMask = true;
};

// Builds the data of one entry: a 40-byte bitmap header, the palette, the pixel rows and the mask
// rows. The tests on damaged files rely on these sizes to find their offsets.
Bytes EntryData(const IconEntry& e)
{
    Bytes d;
    Append32(d, 40);
    Append32(d, (uint32_t)e.w);
    // An icon's bitmap header gives the height of picture and mask together, hence twice the real
    // one.
    Append32(d, (uint32_t)(2 * e.h));
    Append16(d, 1);
    Append16(d, e.bpp);
    // Six zero fields fill the header up to 40 bytes. The colour count among them is 0, which
    // stands for a full palette of 2^bpp entries.
    for (int i = 0; i < 6; ++i) Append32(d, 0);
    const int colors = e.bpp <= 8 ? 1 << e.bpp : 0;
    // Entries are stored as blue, green, red and a spare byte. The red value 255 - i differs for
    // each index, so no two entries share a colour.
    for (int i = 0; i < colors; ++i) d.insert(d.end(), {(uint8_t)(i * 15), (uint8_t)(i * 3), (uint8_t)(255 - i), 0});
    // Rows are padded to whole groups of 4 bytes: 6 pixels of 8 bits take 8 bytes, and 3 pixels of
    // 24 bits take 12.
    const int rowBytes = ((e.w * e.bpp + 31) / 32) * 4;
    for (int y = 0; y < e.h; ++y) {
        Bytes row((size_t)rowBytes, 0);
        for (int x = 0; x < e.w; ++x) {
            const uint32_t v = e.pixel(x, y);
            if (e.bpp == 32) {
                // On a little-endian machine a value 0xAARRGGBB lands as blue, green, red, alpha,
                // the order the file uses. The 24-bit case copies three bytes and so drops the top
                // one.
                memcpy(&row[4 * x], &v, 4);
            } else if (e.bpp == 24) {
                memcpy(&row[3 * x], &v, 3);
            } else if (e.bpp == 8) {
                row[x] = (uint8_t)v;
            } else if (e.bpp == 4) {
                // The left pixel of each pair goes into the high half of the byte.
                row[x / 2] |= (uint8_t)((v & 15) << (x & 1 ? 0 : 4));
            } else {
                row[x / 8] |= (uint8_t)((v & 1) << (7 - x % 8));
            }
        }
        d.insert(d.end(), row.begin(), row.end());
    }
    if (e.withMask) {
        // The mask has one bit per pixel with its own padding, whatever the depth of the picture.
        // A set bit means see-through.
        const int maskRow = ((e.w + 31) / 32) * 4;
        for (int y = 0; y < e.h; ++y) {
            Bytes row((size_t)maskRow, 0);
            for (int x = 0; x < e.w; ++x)
                if (e.masked(x, y)) row[x / 8] |= (uint8_t)(0x80 >> (x % 8));
            d.insert(d.end(), row.begin(), row.end());
        }
    }
    return d;
}

// Writes the 6-byte header, a 16-byte directory record for each entry, then the data blocks in the
// same order. With one entry the data starts at byte 22, which the tests below use as a fixed
// offset.
Bytes IconFile(const std::vector<IconEntry>& entries)
{
    Bytes b;
    Append16(b, 0);
    Append16(b, 1);
    Append16(b, (int)entries.size());
    std::vector<Bytes> data;
    // The data is built first because each directory record holds its size and offset.
    for (const IconEntry& e : entries) data.push_back(EntryData(e));
    uint32_t offset = 6 + 16 * (uint32_t)entries.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        const IconEntry& e = entries[i];
        // The colour count has one byte, so 256 colours are stored as 0, just like the depths
        // without a palette.
        b.insert(b.end(), {(uint8_t)e.w, (uint8_t)e.h, (uint8_t)(e.bpp <= 8 ? (1 << e.bpp) & 0xFF : 0), 0});
        Append16(b, 1);
        Append16(b, e.bpp);
        Append32(b, (uint32_t)data[i].size());
        Append32(b, offset);
        offset += (uint32_t)data[i].size();
    }
    for (const Bytes& d : data) b.insert(b.end(), d.begin(), d.end());
    return b;
}

// Calls the codec class directly, so the caller can look at its error text and frame count
// afterwards. The memory file works on a copy that is declared before it and so outlives it.
bool DecodeIco(CDibImageICO& ico, const Bytes& bytes)
{
    Bytes copy(bytes);
    CDibMemFile in(copy.empty() ? NULL : copy.data(), (DWORD)copy.size());
    return ico.Decode(&in);
}

// Stays within 0 to 14; an entry with fewer bits keeps only the low ones.
uint32_t Diagonal(int x, int y) { return (uint32_t)((x + y) % 15); }
// Over 6 x 5 pixels this uses each index from 0 to 14 twice and leaves 15 free for the mask.
uint32_t Fifteen(int x, int y) { return (uint32_t)((x + 6 * y) % 15); }
// Over 8 x 4 pixels x + 4 * y runs from 0 to 19, so all sixteen indices are in use and none is
// free.
uint32_t AllSixteen(int x, int y) { return (uint32_t)((x + 4 * y) % 16); }
uint32_t Red(int x, int y) { return x == 0 && y == 0 ? 0x000000u : 0xFF0000u; }
uint32_t RedAndBlack(int x, int y) { return x == 3 ? 0x000000u : 0xFF0000u; }
uint32_t TwoMaskColours(int x, int y)
{
    return x == 0 && y == 0 ? 0x000000u : (x == 1 && y == 0 ? 0x00FF00u : 0xFF0000u);
}
// Alpha grows with x and green with y, so a swap of channels or axes shows up: (4, 2) has alpha
// 240 and green 100.
uint32_t Argb(int x, int y) { return ((uint32_t)(x * 60) << 24) | (uint32_t)(y * 50) << 8 | 0x20; }
bool Corner(int x, int y) { return x == 0 && y == 0; }
bool BottomPair(int x, int y) { return y == 0 && x < 2; }
bool NoMask(int, int) { return false; }
bool LeftColumn(int x, int) { return x == 0; }

TEST(IcoCodec, FrameChoosesTheEntryAndTheCountIsAlwaysReported)
{
    const Bytes file =
        IconFile({{16, 16, 4, Diagonal, NoMask}, {32, 24, 8, Diagonal, NoMask}, {8, 8, 1, Diagonal, NoMask}});
    CDibImage img;
    img.SetFrame(1);
    ASSERT_TRUE(DecodeBytes(img, file, 5)) << img.GetLastError();
    EXPECT_EQ(3, img.GetNumFrames());
    EXPECT_EQ(32u, img.GetWidth());
    EXPECT_EQ(24u, img.GetHeight());
    EXPECT_EQ(8, img.GetBpp());
    EXPECT_EQ(7, img.GetPixelIndex(3, 4));

    CDibImageICO past;
    // Frames count from 0, so 3 is the first one past the end of three entries.
    past.SetFrame(3);
    EXPECT_FALSE(DecodeIco(past, file));
    EXPECT_EQ(3, past.GetNumFrames());
    EXPECT_STREQ("Icon not found", past.GetLastError());
}

TEST(IcoCodec, MaskOfAPalettePictureBecomesTheFirstUnusedIndex)
{
    CDibImageICO ico;
    ASSERT_TRUE(DecodeIco(ico, IconFile({{6, 5, 4, Fifteen, Corner}})));
    EXPECT_FALSE(ico.AlphaIsValid());
    EXPECT_EQ(15, ico.GetTransIndex());
    // The masked pixel had index 0 in the file and is moved to the free index 15.
    EXPECT_EQ(15, ico.GetPixelIndex(0, 0));
    EXPECT_EQ(1, ico.GetPixelIndex(1, 0));

    CDibImageICO full;
    ASSERT_TRUE(DecodeIco(full, IconFile({{8, 4, 4, AllSixteen, Corner}})));
    EXPECT_EQ(-1, full.GetTransIndex());
    ASSERT_TRUE(full.AlphaIsValid());
    EXPECT_EQ(0, full.AlphaGet(0, 0));
    EXPECT_EQ(255, full.AlphaGet(1, 0));
    // With no index free the pixel keeps its own, and only the alpha plane marks it as clear.
    EXPECT_EQ(0, full.GetPixelIndex(0, 0));
}

TEST(IcoCodec, MaskOfATrueColourPicture)
{
    // One masked colour that no visible pixel has: a transparent colour.
    CDibImageICO single;
    ASSERT_TRUE(DecodeIco(single, IconFile({{3, 3, 24, Red, Corner}})));
    EXPECT_EQ(24, single.GetBpp());
    EXPECT_FALSE(single.AlphaIsValid());
    // At 24 bits there is no palette; an index of 0 instead of -1 says that a transparent colour
    // is set, and GetTransColor gives it.
    EXPECT_EQ(0, single.GetTransIndex());
    const RGBQUAD t = single.GetTransColor();
    EXPECT_EQ(0, t.rgbRed);
    EXPECT_EQ(0, t.rgbBlue);

    // Masked pixels of two colours keep an alpha plane.
    CDibImageICO two;
    ASSERT_TRUE(DecodeIco(two, IconFile({{3, 3, 24, TwoMaskColours, BottomPair}})));
    EXPECT_EQ(-1, two.GetTransIndex());
    ASSERT_TRUE(two.AlphaIsValid());
    EXPECT_EQ(0, two.AlphaGet(1, 0));
    EXPECT_EQ(255, two.AlphaGet(2, 0));

    // A visible pixel of the masked colour must stay visible: alpha plane.
    CDibImageICO shared;
    // Column 0 is masked and red, and columns 1 and 2 show the same red, so a transparent colour
    // would hide them too.
    ASSERT_TRUE(DecodeIco(shared, IconFile({{4, 2, 24, RedAndBlack, LeftColumn}})));
    ASSERT_TRUE(shared.AlphaIsValid());
    EXPECT_EQ(255, shared.AlphaGet(3, 0));
    EXPECT_EQ(0, shared.AlphaGet(0, 1));

    // No masked pixel, or no mask at all: no transparency.
    IconEntry noMaskAtAll{3, 3, 24, Red, NoMask};
    noMaskAtAll.withMask = false;
    // The first entry has a mask with no bit set, and the second ends without one.
    for (const IconEntry& e : {IconEntry{3, 3, 24, Red, NoMask}, noMaskAtAll}) {
        CDibImageICO plain;
        ASSERT_TRUE(DecodeIco(plain, IconFile({e})));
        EXPECT_FALSE(plain.AlphaIsValid());
        EXPECT_EQ(-1, plain.GetTransIndex());
    }
}

TEST(IcoCodec, ThirtyTwoBitIconsCarryAlphaAndAreWrittenBackAtThirtyTwoBits)
{
    CDibImageICO ico;
    ASSERT_TRUE(DecodeIco(ico, IconFile({{5, 4, 32, Argb, Corner}})));
    // The fourth channel moves to the alpha plane, leaving 24 bits of colour.
    EXPECT_EQ(24, ico.GetBpp());
    ASSERT_TRUE(ico.AlphaIsValid());
    EXPECT_EQ(0, ico.AlphaGet(0, 0));  // masked
    EXPECT_EQ(60, ico.AlphaGet(1, 0));
    EXPECT_EQ(240, ico.AlphaGet(4, 2));
    EXPECT_EQ(100, ico.GetPixelColor(4, 2).rgbGreen);

    CDibMemFile out;
    out.Open();
    ASSERT_TRUE(ico.Encode(&out));
    const BYTE* b = out.GetBuffer(false);
    // The depth is written twice, in the directory record that starts at byte 6 and in the bitmap
    // header at byte 22, and the two must agree.
    EXPECT_EQ(32, b[6 + 6] | (b[6 + 7] << 8));
    EXPECT_EQ(32, b[22 + 14]);
    CDibImageICO back;
    ASSERT_TRUE(DecodeIco(back, Bytes(b, b + out.Size())));
    EXPECT_TRUE(SamePixels(ico, back));
    EXPECT_EQ(240, back.AlphaGet(4, 2));
    EXPECT_EQ(0, back.AlphaGet(0, 0));
}

TEST(IcoCodec, WritingAndReadingBackEveryDepth)
{
    CDibImage transparent = MakeIndexed(7, 5, 8);
    transparent.SetTransIndex(4);
    // Alpha bytes of 0 and 200 in turn, which the view leaves aside: no alpha.
    CDibImage unusedAlpha = MakeIndexed(9, 5, 8);
    for (DWORD i = 0; i < unusedAlpha.GetNumColors(); ++i) {
        RGBQUAD c = unusedAlpha.GetPaletteColor(BYTE(i));
        c.rgbReserved = BYTE(i % 2 ? 0 : 200);
        unusedAlpha.SetPaletteColor(BYTE(i), c);
    }
    // An odd width of 9 makes 1-bit rows run into a second byte and 4-bit rows end on half a byte,
    // so the padding is tested too.
    for (CDibImage* img : {new CDibImage(MakeIndexed(9, 5, 1)), new CDibImage(MakeIndexed(9, 5, 4)),
                           new CDibImage(MakeIndexed(9, 5, 8)), new CDibImage(MakeRgb(9, 5)),
                           new CDibImage(transparent), new CDibImage(MakeTransparentWithTwins()),
                           new CDibImage(unusedAlpha)}) {
        SCOPED_TRACE(testing::Message() << img->GetWidth() << " x " << img->GetHeight() << " x " << img->GetBpp());
        Bytes b = EncodeBytes(*img, 5);
        ASSERT_FALSE(b.empty());
        // The reserved word is 0, the type is 1 for icons, and the count is one entry.
        EXPECT_EQ((Bytes{0, 0, 1, 0, 1, 0}), Bytes(b.begin(), b.begin() + 6));
        EXPECT_EQ(img->GetWidth(), b[6]);
        EXPECT_EQ(img->GetHeight(), b[7]);
        // The cast matches the one-byte field, in which 256 colours become 0.
        EXPECT_EQ((BYTE)img->GetNumColors(), b[8]);
        CDibImage back;
        ASSERT_TRUE(DecodeBytes(back, b, 5)) << back.GetLastError();
        const LONG trans = img->GetTransIndex();
        if (trans >= 0) {
            // The pixels of the transparent index, and no others (whatever
            // their colour), are masked: they take the first unused index,
            // or, with every index in use, are clear in the alpha plane.
            const LONG backTrans = back.GetTransIndex();
            EXPECT_TRUE(backTrans >= 0 || back.AlphaIsValid());
            for (LONG y = 0; y < (LONG)img->GetHeight(); ++y)
                for (LONG x = 0; x < (LONG)img->GetWidth(); ++x) {
                    const bool clear = backTrans >= 0 ? back.GetPixelIndex(x, y) == backTrans : back.AlphaGet(x, y) == 0;
                    // Compares both ways: a transparent pixel that turns solid fails, and so does
                    // a solid one that turns clear.
                    EXPECT_EQ(img->GetPixelIndex(x, y) == trans, clear) << x << "," << y;
                }
        } else {
            EXPECT_TRUE(SamePixels(*img, back));
            EXPECT_EQ(-1, back.GetTransIndex());
        }
        delete img;
    }
}

TEST(IcoCodec, PicturesOver255PixelsAreRefused)
{
    // 256 is the first size that no longer fits the one-byte width and height of a directory
    // record.
    CDibImage big = MakeRgb(256, 256);
    CDibMemFile out;
    out.Open();
    EXPECT_FALSE(big.Encode(&out, 5));
    EXPECT_STREQ("Can't save this image as icon", big.GetLastError());
    // The refusal has to come before the first byte is written, so the output stays empty.
    EXPECT_EQ(0, out.Size());
}

TEST(IcoCodec, DamagedFilesFailCleanly)
{
    const Bytes good = IconFile({{6, 5, 8, Diagonal, Corner}});
    Bytes badDepth = good;
    // Byte 14 of the bitmap header holds the depth; 16 bits is a depth the decoder doesn't take.
    badDepth[22 + 14] = 16;
    Bytes badOffset = good;
    // Bytes 18 to 21 are the record's data offset, low byte first. They become 0x7FFFFFFF, the
    // largest signed 32-bit value, so adding to it could overflow.
    badOffset[18] = 0xFF;
    badOffset[19] = 0xFF;
    badOffset[20] = 0xFF;
    badOffset[21] = 0x7F;
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    const Case cases[] = {
        {"empty", Bytes{}, "Not an icon file"},
        {"three bytes", Bytes{2, 0, 0}, "Not an icon file"},
        {"reserved", Bytes{1, 0, 1, 0, 0, 0}, "Not an icon file"},
        {"cursor type", Bytes{0, 0, 2, 0, 1, 0}, "Not an icon file"},
        {"short directory", Bytes(good.begin(), good.begin() + 12), "Icon file is truncated"},
        {"65,535 icons claimed", Cat(Bytes{0, 0, 1, 0, 0xFF, 0xFF}, Bytes(64, 0)), "Icon file is truncated"},
        {"no icons", Bytes{0, 0, 1, 0, 0, 0}, "Icon not found"},
        {"bit depth 16", badDepth, "Unsupported icon bit depth"},
        {"offset past the end", badOffset, "Icon file is truncated"},
        {"short pixels", Bytes(good.begin(), good.begin() + 22 + 40 + 1024 + 10), "Icon file is truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImageICO ico;
        EXPECT_FALSE(DecodeIco(ico, c.bytes));
        EXPECT_STREQ(c.error, ico.GetLastError());
    }
    // Every truncation: no crash; once the pixels are in, the mask is optional.
    for (size_t n = 0; n < good.size(); ++n) {
        CDibImageICO ico;
        const bool ok = DecodeIco(ico, Bytes(good.begin(), good.begin() + n));
        // The pixels end at 22 + 40 + 1024 + 5 rows of 8 bytes = 1126. From there on decoding
        // succeeds, even when the 20 mask bytes are partly or wholly cut off.
        EXPECT_EQ(n >= 22 + 40 + 1024 + 8 * 5, ok) << n;
    }
}

}  // namespace
