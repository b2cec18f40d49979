// The window-free half of the metafile reader: placeable headers, picture
// sizes and the checks that refuse lying sizes and records.
#include "DibImageWMF.h"
#include "DibMemFile.h"
#include "WmfParse.h"
#include "FormatTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using codectest::Store16;
using codectest::Store32;

// A placeable header with a right checksum.
std::vector<BYTE> Placeable(int left, int top, int right, int bottom, unsigned upi)
{
    // The two bytes at offset 4 and the four at 16 keep their zeros; every other field is filled
    // in below.
    std::vector<BYTE> h(22, 0);
    Store32(h, 0, 0x9AC6CDD7);
    // Coordinates are signed 16-bit values, so the mask stores negative ones in two's complement:
    // -5 becomes 0xFFFB.
    Store16(h, 6, unsigned(left) & 0xFFFF);
    Store16(h, 8, unsigned(top) & 0xFFFF);
    Store16(h, 10, unsigned(right) & 0xFFFF);
    Store16(h, 12, unsigned(bottom) & 0xFFFF);
    Store16(h, 14, upi);
    unsigned sum = 0;
    // The checksum is the XOR of the ten 16-bit words before it, so it can only be formed once all
    // the other fields are in place.
    for (size_t i = 0; i < 20; i += 2) sum ^= unsigned(h[i] | (h[i + 1] << 8));
    Store16(h, 20, sum);
    return h;
}

// A minimal Windows metafile: header and the end record.
std::vector<BYTE> TinyWmf()
{
    // Sizes in a WMF count 16-bit words, not bytes: the header is 9 words, the end record 3, and
    // the total stored at offset 6 is 24 / 2 = 12.
    std::vector<BYTE> m(18 + 6, 0);
    Store16(m, 0, 1);
    Store16(m, 2, 9);
    Store16(m, 4, 0x300);
    Store32(m, 6, unsigned(m.size() / 2));
    Store32(m, 12, 3);
    Store32(m, 18, 3);   // end record: 3 words, function 0
    return m;
}

// The first part is taken by value, so one header can be joined to several bodies without being
// changed.
std::vector<BYTE> Join(std::vector<BYTE> a, const std::vector<BYTE>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The bytes are taken by value because the stream works on the caller's buffer, and this copy
// lives for the whole read.
bool ReadPlaceable(std::vector<BYTE> bytes, WmfPlaceableHeader* h, std::vector<BYTE>* wmf)
{
    CDibMemFile f(bytes.data(), DWORD(bytes.size()));
    return ReadPlaceableWmfBytes(&f, h, wmf);
}

TEST(MetafileParse, PlaceableHeaderTests)
{
    EXPECT_TRUE(IsWmfPlaceableHeader(ParseWmfPlaceableHeader(Placeable(0, 0, 1440, 720, 1440).data())));
    std::vector<BYTE> badSum = Placeable(0, 0, 1440, 720, 1440);
    // Flipping one bit of the stored checksum leaves the other fields valid, so only the checksum
    // test can refuse this header.
    badSum[20] ^= 1;
    EXPECT_FALSE(IsWmfPlaceableHeader(ParseWmfPlaceableHeader(badSum.data())));
    EXPECT_FALSE(IsWmfPlaceableHeader(ParseWmfPlaceableHeader(Placeable(0, 0, 10, 10, 0).data())));
    // The checksum is right here, so the units per inch alone cause the refusal. Together with the
    // next check this fixes the upper limit at 2540.
    EXPECT_FALSE(IsWmfPlaceableHeader(ParseWmfPlaceableHeader(Placeable(0, 0, 10, 10, 2541).data())));
    EXPECT_TRUE(CDibImageWMF::IsPlaceableHeader(ParseWmfPlaceableHeader(Placeable(-5, -5, 10, 10, 2540).data())));
}

TEST(MetafileParse, PictureSizeAndExtents)
{
    // At 1440 units per inch the box is 1 inch by half an inch, which gives 96 x 48 pixels at 96
    // dots per inch. Both extents are multiplied by the same 100, so the 2:1 shape is kept.
    const WmfPictureSize s = PlaceablePictureSize(ParseWmfPlaceableHeader(Placeable(0, 0, 1440, 720, 1440).data()), 96, 96);
    EXPECT_EQ(s.width, 96);
    EXPECT_EQ(s.height, 48);
    EXPECT_EQ(s.xExt, 9600);   // 96 -> 960 -> 9600, then x is past 6553
    EXPECT_EQ(s.yExt, 4800);
    // A zero-wide box would never grow: the scaling stops at once.
    const WmfPictureSize z = PlaceablePictureSize(ParseWmfPlaceableHeader(Placeable(5, 0, 5, 720, 1440).data()), 96, 96);
    EXPECT_EQ(z.width, 0);
    EXPECT_EQ(z.xExt, 0);
    const WmfPictureSize n = PlaceablePictureSize(ParseWmfPlaceableHeader(Placeable(100, 0, 0, 720, 1440).data()), 96, 96);
    // A box whose right edge lies left of its left edge keeps its negative width; it is neither
    // swapped nor cut to zero.
    EXPECT_LT(n.width, 0);
}

TEST(MetafileParse, ClampSize)
{
    struct Case { LONG w, h, ew, eh; };
    // The larger side is brought down to 4000 and the other shrinks with it, rounded down: 1000 *
    // 4000 / 9000 = 444. A side that would round to 0 stays at 1, and a size already within the
    // limit is unchanged.
    const Case cases[] = {{8000, 2000, 4000, 1000}, {1000, 9000, 444, 4000}, {4000, 4000, 4000, 4000},
                          {12000, 12000, 4000, 4000}, {2000000000, 1, 4000, 1}, {3, 2000000000, 1, 4000}};
    for (const Case& c : cases) {
        LONG w = c.w, h = c.h;
        CDibImageWMF::ClampSize(w, h);
        EXPECT_EQ(w, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.eh) << c.w << "x" << c.h;
    }
}

TEST(MetafileParse, PlaceableBytesMustFitTheStream)
{
    WmfPlaceableHeader h;
    std::vector<BYTE> wmf;
    const std::vector<BYTE> head = Placeable(0, 0, 1440, 720, 1440);
    ASSERT_TRUE(ReadPlaceable(Join(head, TinyWmf()), &h, &wmf));
    EXPECT_EQ(wmf.size(), 24u);

    std::vector<BYTE> lying = TinyWmf();
    Store32(lying, 6, 0x7FFFFFFF);   // declares 4 GB
    EXPECT_FALSE(ReadPlaceable(Join(head, lying), &h, &wmf));
    std::vector<BYTE> badType = TinyWmf();
    // Only types 1 and 2 exist for a Windows metafile, so 3 has to be refused even though all the
    // sizes are right.
    Store16(badType, 0, 3);
    EXPECT_FALSE(ReadPlaceable(Join(head, badType), &h, &wmf));
    std::vector<BYTE> badRecord = TinyWmf();
    Store32(badRecord, 18, 1000);   // end record longer than the file
    EXPECT_FALSE(ReadPlaceable(Join(head, badRecord), &h, &wmf));
    std::vector<BYTE> noEnd = TinyWmf();
    // Offset 22 is the function number of the record at 18. With a nonzero function the records
    // run out without an end record, although every length still fits.
    Store16(noEnd, 22, 0x0103);     // not the end record, nothing after it
    EXPECT_FALSE(ReadPlaceable(Join(head, noEnd), &h, &wmf));
    EXPECT_FALSE(ReadPlaceable(TinyWmf(), &h, &wmf));                       // plain WMF
    EXPECT_FALSE(ReadPlaceable(std::vector<BYTE>(head.begin(), head.end()), &h, &wmf));   // header only
}

// An EMF of a header record (88 bytes) and the end-of-file record.
std::vector<BYTE> TinyEmf()
{
    // EMF sizes count bytes, unlike those of a WMF. The header declares 88 + 20 = 108 bytes at
    // offset 48 and two records at offset 52; the second record starts at 88 with its size at 92.
    std::vector<BYTE> e(88 + 20, 0);
    Store32(e, 0, 1);
    Store32(e, 4, 88);
    Store32(e, 40, 0x464D4520);
    Store32(e, 44, 0x10000);
    Store32(e, 48, unsigned(e.size()));
    Store32(e, 52, 2);
    Store32(e, 88, 14);
    Store32(e, 92, 20);
    return e;
}

TEST(MetafileParse, EmfHeaderAndRecordsMustBeSound)
{
    struct Case {
        const char* name;
        size_t at;
        unsigned value;
        bool ok;
    };
    // Each case overwrites one 32-bit field of a sound file; the first writes back the value
    // already there. A record size of 0 would leave a reader standing on the same record, so it
    // needs its own refusal.
    const Case cases[] = {
        {"sound", 0, 1, true},
        {"not a header record", 0, 2, false},
        {"no signature", 40, 0, false},
        {"declared size past the end", 48, 4096, false},
        {"header smaller than its fields", 4, 40, false},
        {"record size not a multiple of 4", 92, 18, false},
        {"record past the end", 92, 400, false},
        {"record size zero", 92, 0, false},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> e = TinyEmf();
        Store32(e, c.at, c.value);
        CDibMemFile f(e.data(), DWORD(e.size()));
        std::vector<BYTE> out;
        EXPECT_EQ(ReadEmfBytes(&f, &out), c.ok) << c.name;
    }
    // Trailing bytes beyond the declared size are dropped.
    std::vector<BYTE> e = TinyEmf();
    e.resize(e.size() + 7, 0xEE);
    CDibMemFile f(e.data(), DWORD(e.size()));
    std::vector<BYTE> out;
    ASSERT_TRUE(ReadEmfBytes(&f, &out));
    EXPECT_EQ(out.size(), 108u);
}

TEST(MetafileParse, EncodingIsRefused)
{
    CDibImageWMF codec;
    CDibMemFile f;
    f.Open();
    EXPECT_FALSE(codec.Encode(&f));
    EXPECT_STREQ(codec.GetLastError(), "Save WMF not supported");
    // A fresh codec is needed because the first one already holds an error text. With a null
    // stream, Encode returns false before it sets any text.
    CDibImageWMF untouched;
    EXPECT_FALSE(untouched.Encode(nullptr));
    EXPECT_STREQ(untouched.GetLastError(), "");

    CDibImage img(2, 2, 24);
    BYTE* buffer = nullptr;
    LONG size = 0;
    // Encoding to memory through the general class has to hand the codec's error text back to the
    // picture.
    EXPECT_FALSE(img.Encode(buffer, size, 10));
    EXPECT_STREQ(img.GetLastError(), "Save WMF not supported");
}

}  // namespace
