// The JPEG-2000 headers as read before OpenJPEG sees a stream: the claims of
// both file forms with their packets, the headers refused as unsound, and
// what a decode of the claims costs against the budget.
#include "ComponentImage.h"
#include "DibMemFile.h"
#include "FormatTestUtil.h"
#include "J2kClaims.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace codectest;

namespace {

Bytes FixtureBytes(const char* name)
{
    return testsupport::ReadFileBytes(FixturePath(name));
}

J2kClaims Claims(Bytes bytes, bool codestream)
{
    CDibMemFile file(bytes.data(), (DWORD)bytes.size());
    J2kClaims claims = ReadJ2kClaims(&file, codestream);
    EXPECT_EQ(0, file.Tell());
    return claims;
}

void PutU32(Bytes& bytes, size_t at, DWORD v)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = (BYTE)(v >> (24 - 8 * i));
}

// A picture from the grid's origin in tiles of the given size (0: one tile),
// coded in one layer with `levels` decompositions and code-blocks of 2^block.
J2kClaims Picture(DWORD w, DWORD h, DWORD tile, std::vector<J2kClaims::Component> components, BYTE levels = 0,
                  BYTE block = 6)
{
    J2kClaims c;
    c.x1 = w;
    c.y1 = h;
    c.tileWidth = tile ? tile : w;
    c.tileHeight = tile ? tile : h;
    c.components = components;
    c.coding.layers = 1;
    c.coding.components.resize(components.size());
    for (J2kCoding::Component& style : c.coding.components) {
        style.levels = levels;
        style.blockWidth = style.blockHeight = block;
    }
    return c;
}

}  // namespace

TEST(J2kClaims, SizeMarkersOfBothForms)
{
    struct Case {
        const char* file;
        bool codestream;
        size_t components;
        uint64_t tiles;
        uint64_t codestreamBytes;
        uint64_t packets;
    };
    // One layer; three resolutions of one precinct each, or in tiles of
    // 2 x 2 two resolutions each.
    const Case cases[] = {
        {"j2k_grey.j2k", true, 1, 1, 163, 3},
        {"j2k_rgb_tiles.j2k", true, 3, 12, 707, 12 * 3 * 2},
        {"j2k_rgb.jp2", false, 3, 1, 0xD5 - 8, 9},  // the code stream box's contents
        {"j2k_rgba.jp2", false, 4, 1, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const J2kClaims claims = Claims(FixtureBytes(c.file), c.codestream);
        EXPECT_EQ(8u, claims.x1 - claims.x0);
        EXPECT_EQ(6u, claims.y1 - claims.y0);
        EXPECT_EQ(c.components, claims.components.size());
        EXPECT_EQ(c.tiles, J2kTileCount(claims));
        EXPECT_EQ(c.packets, J2kPacketCount(claims, UINT64_MAX));
        if (c.codestreamBytes) {
            EXPECT_EQ(c.codestreamBytes, claims.codestreamBytes);
        }
        EXPECT_EQ(0u, claims.paletteChannels);
    }
}

TEST(J2kClaims, UnsoundMarkersAreRefused)
{
    const Bytes grey = FixtureBytes("j2k_grey.j2k");
    struct Case {
        const char* name;
        size_t at;  // a 32-bit field of the size marker
        DWORD value;
    };
    const Case cases[] = {
        {"no width", 8, 0},
        {"tiles of no width", 24, 0},
        {"tile grid starting after the picture", 32, 1},
        {"a component of no subsampling", 42, 0x07000100},
        {"no coding marker", 0x2D, 0xFF64000C},
        {"code-blocks of over 4096 samples", 0x35, 0x00020505},
        {"a part of a tile past the grid", 0x70, 0x000A0001},
        {"marker length unlike its components", 4, 0x0030FFFF},
        {"not a size marker", 0, 0xFF4FFF52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = grey;
        PutU32(bytes, c.at, c.value);
        CDibMemFile file(bytes.data(), (DWORD)bytes.size());
        EXPECT_THROW(ReadJ2kClaims(&file, true), const char*);
    }
    // A JP2 box longer than the file, and a file cut inside the marker.
    Bytes jp2 = FixtureBytes("j2k_rgb.jp2");
    PutU32(jp2, 0x4D, 0x10000);
    CDibMemFile longBox(jp2.data(), (DWORD)jp2.size());
    EXPECT_THROW(ReadJ2kClaims(&longBox, false), const char*);
    Bytes cut(grey.begin(), grey.begin() + 30);
    CDibMemFile shortFile(cut.data(), (DWORD)cut.size());
    EXPECT_THROW(ReadJ2kClaims(&shortFile, true), const char*);
}

TEST(J2kClaims, PacketsBeyondTheBytesAreCounted)
{
    // 58881 layers of three packets in about 163 bytes, claimed by the main
    // header's coding marker or by one in the tile's own header.
    const Bytes grey = FixtureBytes("j2k_grey.j2k");
    Bytes mainHeader = grey;
    PutU32(mainHeader, 0x31, 0x0000E601);
    Bytes tileHeader = grey;
    const BYTE coding[] = {0xFF, 0x52, 0x00, 0x0C, 0x00, 0x00, 0xE6, 0x01, 0x00, 0x02, 0x04, 0x04, 0x00, 0x01};
    tileHeader.insert(tileHeader.begin() + 0x7A, std::begin(coding), std::end(coding));
    PutU32(tileHeader, 0x74, 0x33 + sizeof coding);  // the tile-part's length
    for (const Bytes& bytes : {mainHeader, tileHeader}) {
        const J2kClaims claims = Claims(bytes, true);
        EXPECT_EQ(3u * 58881, J2kPacketCount(claims, UINT64_MAX));
        EXPECT_GT(J2kPacketCount(claims, bytes.size()), bytes.size());
    }
}

TEST(J2kClaims, DecodeCostAgainstTheBudget)
{
    const std::vector<J2kClaims::Component> rgb(3), grey(1);
    const std::vector<J2kClaims::Component> ycc420 = {{1, 1}, {2, 2}, {2, 2}};
    const uint64_t photo = 12000ull * 9000;
    // Code-blocks of 64 x 64 over the photo, one plane of it, and the photo's
    // second and third planes at half size.
    const uint64_t blocks = 188ull * 141 * kJ2kCodeBlockBytes, halfBlocks = 94ull * 71 * kJ2kCodeBlockBytes;
    J2kClaims palette = Picture(8000, 8000, 0, grey);
    palette.paletteChannels = 3;
    J2kClaims offset = Picture(12000, 9000, 0, rgb);
    offset.x0 = offset.tileX0 = 64;
    struct Case {
        const char* name;
        J2kClaims claims;
        uint64_t bytes;
    };
    // The codec's 32-bit planes and one tile's code-blocks, plus the largest
    // of: one of our planes while it is copied, our 24-bit picture, one tile's
    // buffers.
    const Case cases[] = {
        {"100 MP colour photo, one tile", Picture(12000, 9000, 0, rgb), photo * 16 + 3 * blocks},
        {"the same in 1024 x 1024 tiles", Picture(12000, 9000, 1024, rgb),
         photo * 16 + 3 * 16 * 16 * kJ2kCodeBlockBytes},
        {"the same in one tile off the origin", offset,
         (photo - 64 * 9000) * 24 + 3 * 187ull * 141 * kJ2kCodeBlockBytes},
        {"colour halved both ways", Picture(12000, 9000, 0, ycc420), photo * 10 + blocks + 2 * halfBlocks},
        {"one plane and a palette of three", palette, 8000ull * 8000 * 20 + 125 * 125 * kJ2kCodeBlockBytes},
        {"code-blocks of 4 x 4 over two levels", Picture(4000, 4000, 0, grey, 2, 2),
         4000ull * 4000 * 8 + 1000000 * kJ2kCodeBlockBytes},
        {"grey, one tile of 40000", Picture(40000, 40000, 0, grey), 40000ull * 40000 * 8 + 625 * 625 * kJ2kCodeBlockBytes},
        {"sides beyond 64 bits", Picture(0xFFFFFFFF, 0xFFFFFFFF, 0, rgb), UINT64_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bytes, J2kDecodeBytes(c.claims));
    }
    EXPECT_LE(J2kDecodeBytes(cases[0].claims), kJ2kDecodeBudget);
    EXPECT_GT(J2kDecodeBytes(cases[6].claims), kJ2kDecodeBudget);
    // Samples a 2 GB budget allows, in code-blocks of 4 x 4 that it does not.
    EXPECT_GT(J2kDecodeBytes(Picture(16000, 16000, 0, grey, 2, 2)), kJ2kDecodeBudget);
}
