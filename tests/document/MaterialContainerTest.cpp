// The material container: packing and unpacking both kinds, the steps on
// their own, and containers whose fields lie about the file.
#include "MaterialContainer.h"
#include "MaterialContainerWriter.h"
#include "PictureFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using namespace picturefiles;

namespace {

// Round trips start from a generated PNG: PackMaterial wraps it, UnscrambleMaterial works on the
// container in place and returns its kind, 1 or 2, or -1 for any other input, and the result is
// compared byte for byte and pixel for pixel. The kinds leave the PNG in different places: kind 1
// turns its eight magic bytes back into the PNG signature, so the whole buffer is the PNG, while
// kind 2 keeps its eight-byte header in front. The other tests take the steps one at a time with
// fixed keys, or hand over cut and altered containers.
const BYTE kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// Noise, so that PNG cannot compress it below a few strides.
CDibImage MakeNoise(DWORD width, DWORD height)
{
    CDibImage img(width, height, 24);
    // The fixed seed gives the same picture for the same size, so a test can call this again for
    // the expected pixels instead of keeping the first one.
    DWORD state = 12345;
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            // Only the upper three bytes are used: the low bits of such a generator repeat after
            // short periods and would compress well.
            img.SetPixelColor((LONG)x, (LONG)y, RGBQUAD{BYTE(state >> 24), BYTE(state >> 16), BYTE(state >> 8), 0});
        }
    return img;
}

Bytes PngOf(DWORD width, DWORD height)
{
    CDibImage img = MakeNoise(width, height);
    return Encode(img, 4);
}

// The PNG that a container unpacks to, or empty when it is not one.
Bytes Unpack(Bytes container)
{
    // The container was taken by value because this call overwrites its bytes.
    int kind = UnscrambleMaterial(container.data(), container.size());
    if (kind == 1) return container;
    if (kind == 2) return Bytes(container.begin() + 8, container.end());
    return Bytes();
}

struct PackCase {
    int kind;
    DWORD width, height;
};

class MaterialRoundTrip : public ::testing::TestWithParam<PackCase> {};

TEST_P(MaterialRoundTrip, UnpacksToTheSamePngAndDecodes)
{
    const PackCase c = GetParam();
    const Bytes png = PngOf(c.width, c.height);
    const Bytes packed = PackMaterial(png, c.kind);
    // Fatal on failure, since the checks below index into the packed bytes.
    ASSERT_FALSE(packed.empty());
    EXPECT_EQ(MATERIAL_MAGIC, ReadBigEndian32(packed.data(), 0));
    EXPECT_EQ(c.kind == 1 ? MATERIAL_MAGIC_KIND1 : MATERIAL_MAGIC_KIND2, ReadBigEndian32(packed.data(), 4));
    // The stored bytes really are scrambled: the first chunk header (kind 1)
    // or the first block of the signature (kind 2) differs from the plain PNG.
    const size_t plainAt = c.kind == 1 ? 8 : 0;
    EXPECT_NE(Bytes(png.begin() + plainAt, png.begin() + plainAt + 8), Bytes(packed.begin() + 8, packed.begin() + 16));

    EXPECT_EQ(png, Unpack(packed));
    CDibImage back;
    Bytes unpacked = Unpack(packed);
    ASSERT_TRUE(back.Decode(unpacked.data(), (DWORD)unpacked.size(), 4)) << back.GetLastError();
    ExpectSamePixels(MakeNoise(c.width, c.height), back);
}

// Small pictures fit in one segment; 90 x 90 spans several strides.
INSTANTIATE_TEST_SUITE_P(Kinds, MaterialRoundTrip,
                         ::testing::Values(PackCase{1, 1, 1}, PackCase{1, 90, 90}, PackCase{2, 1, 1},
                                           PackCase{2, 3, 2}, PackCase{2, 90, 90}));

TEST(MaterialContainer, Kind2EnciphersOnlyWholeBlocksOfEachSegment)
{
    const Bytes png = PngOf(90, 90);
    const Bytes packed = PackMaterial(png, 2);
    const size_t size = packed.size();
    const unsigned stride = MaterialSegmentStride(size - 8);
    // Makes sure that a full second segment exists, which the block comparison at the end reads.
    ASSERT_GT(size, 8 + stride + MATERIAL_SEGMENT);
    for (size_t off = 8; off < size; ++off) {
        // Segments are counted from the end of the eight-byte header, not from the start of the
        // file.
        const size_t fromSegment = (off - 8) % stride;
        const size_t segmentStart = off - fromSegment;
        // The end of the file may cut the last segment short.
        const size_t segmentLength = std::min<size_t>(MATERIAL_SEGMENT, size - segmentStart);
        // Rounds down to whole blocks of 8: a last segment of 13 bytes has bytes 0 to 7 enciphered
        // and 8 to 12 plain. Bytes between a segment's end and the next stride are plain too.
        const bool enciphered = fromSegment < segmentLength / 8 * 8;
        if (!enciphered) {
            // Only plain bytes are checked singly, because an enciphered byte can happen to equal
            // its original; enciphered data is compared by whole blocks below.
            ASSERT_EQ(png[off - 8], packed[off]) << "plain byte at " << off;
        }
    }
    EXPECT_NE(Bytes(png.begin(), png.begin() + 8), Bytes(packed.begin() + 8, packed.begin() + 16));
    EXPECT_NE(Bytes(png.begin() + stride, png.begin() + stride + 8),
              Bytes(packed.begin() + 8 + stride, packed.begin() + 16 + stride));
}

TEST(MaterialContainer, ChunkHeaderStep)
{
    const BYTE key[4] = {1, 2, 3, 4};
    // Length 13, type "IHDR": length XOR the reversed key, type XOR the stored length.
    BYTE header[8] = {0x04, 0x03, 0x02, 0x0C, 0x4D, 0x4B, 0x46, 0x5E};
    // The length gives 04^04, 03^03, 02^02, 0C^01 = 0, 0, 0, 13. The type gives 4D^04 = 'I', 4B^03
    // = 'H', 46^02 = 'D', 5E^0C = 'R', so it needs the length bytes as stored, before they are
    // overwritten.
    UnscrambleChunkHeader(key, header);
    const BYTE plain[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    EXPECT_EQ(Bytes(plain, plain + 8), Bytes(header, header + 8));
}

TEST(MaterialContainer, TeaTakesTheDeltaAsAByteAndInverts)
{
    const DWORD key[4] = {0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210};
    const BYTE plain[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    BYTE a[8], b[8];
    std::copy(plain, plain + 8, a);
    TeaEncryptBlock(key, a, 16, 631);
    EXPECT_NE(Bytes(plain, plain + 8), Bytes(a, a + 8));
    std::copy(plain, plain + 8, b);
    // 631 is 0x277, so its low byte is 0x77, or 119; both calls must give the same block.
    TeaEncryptBlock(key, b, 16, 631 & 0xFF);
    EXPECT_EQ(Bytes(a, a + 8), Bytes(b, b + 8));
    TeaDecryptBlock(key, a, 16, 631);
    EXPECT_EQ(Bytes(plain, plain + 8), Bytes(a, a + 8));
}

TEST(MaterialContainer, DecryptBufferLeavesAShortTail)
{
    const DWORD key[4] = {1, 2, 3, 4};
    // One whole block of 8 and a tail of 5 bytes.
    Bytes data(13, 0xAB);
    DecryptBuffer(key, data.data(), data.size(), 16, 2, 631);
    EXPECT_NE(Bytes(8, 0xAB), Bytes(data.begin(), data.begin() + 8));
    EXPECT_EQ(Bytes(5, 0xAB), Bytes(data.begin() + 8, data.end()));
}

TEST(MaterialContainer, SegmentStride)
{
    // 1000: trunc(500 x sin 1000) 413 + trunc(sqrt 1000) 31 + 254 + 125 = 823; low byte 55.
    EXPECT_EQ(0x800u + 55, MaterialSegmentStride(1000));
    EXPECT_EQ(0x800u, MaterialSegmentStride(0));
    // Only a low byte is added to 0x800, so even the largest sizes must stay within 2048 to 2303.
    for (unsigned long long a : {1ULL, 7ULL, 373ULL, 4096ULL, 0xFFFFFFFFULL, 1ULL << 62, ULLONG_MAX}) {
        unsigned s = MaterialSegmentStride(a);
        EXPECT_GE(s, 2048u) << a;
        EXPECT_LE(s, 2303u) << a;
    }
}

struct NotContainerCase {
    const char* name;
    Bytes bytes;
};

TEST(MaterialContainer, OtherFilesAreLeftAlone)
{
    const NotContainerCase cases[] = {
        {"plain PNG", PngOf(2, 2)},
        {"second word unknown", {0x46, 0x78, 0xB2, 0xCA, 0xD3, 0xB0, 0x1A, 0x0C, 1, 2}},
        {"first word wrong", {0x46, 0x78, 0xB2, 0xCB, 0xD3, 0xB0, 0x1A, 0x0A, 1, 2}},
        {"seven bytes", {0x46, 0x78, 0xB2, 0xCA, 0xD3, 0xB0, 0x1A}},
    };
    for (const NotContainerCase& c : cases) {
        // A copy, so that the case's own bytes remain to show that nothing was changed.
        Bytes bytes = c.bytes;
        EXPECT_EQ(-1, UnscrambleMaterial(bytes.data(), bytes.size())) << c.name;
        EXPECT_EQ(c.bytes, bytes) << c.name;
    }
    EXPECT_EQ(-1, UnscrambleMaterial(NULL, 0));
}

TEST(MaterialContainer, LyingChunkLengthsEndTheWalkInsideTheBuffer)
{
    Bytes packed = PackMaterial(PngOf(4, 4), 1);
    // A first chunk claiming nearly 4 GiB: the walk must stop, not wrap or read past the end.
    Bytes huge = packed;
    huge[8] ^= 0xFF, huge[9] ^= 0xFF, huge[10] ^= 0xFF;
    // The type is XORed with the stored length, so flipping the same bits in both cancels out and
    // only the length changes, from 13 to 0xFFFFFF0D.
    huge[12] ^= 0xFF, huge[13] ^= 0xFF, huge[14] ^= 0xFF;  // keep the type right
    EXPECT_EQ(1, UnscrambleMaterial(huge.data(), huge.size()));
    EXPECT_EQ(Bytes(kSignature, kSignature + 8), Bytes(huge.begin(), huge.begin() + 8));
    EXPECT_EQ(0xFFFFFF0Du, ReadBigEndian32(huge.data(), 8));
    EXPECT_EQ(packed.size(), huge.size());

    // Cut right after a chunk header: the header is unscrambled, nothing beyond is touched.
    Bytes cut(packed.begin(), packed.begin() + 16);
    EXPECT_EQ(1, UnscrambleMaterial(cut.data(), cut.size()));
    EXPECT_EQ(13u, ReadBigEndian32(cut.data(), 8));

    // The magic alone: the signature is restored though no chunk follows.
    Bytes bare(packed.begin(), packed.begin() + 8);
    EXPECT_EQ(1, UnscrambleMaterial(bare.data(), bare.size()));
    EXPECT_EQ(Bytes(kSignature, kSignature + 8), bare);

    // Payloads of 0, 1 and 7 bytes hold no whole block; 9 bytes hold one block and a byte over.
    // The kind is still reported.
    for (size_t size : {8u, 9u, 15u, 17u}) {
        Bytes kind2 = PackMaterial(PngOf(4, 4), 2);
        kind2.resize(size);
        EXPECT_EQ(2, UnscrambleMaterial(kind2.data(), kind2.size())) << size;
    }
}

TEST(MaterialContainer, WriterRefusesWhatIsNotPng)
{
    CDibImage img = MakePicture(2, 2);
    // Type 1 encodes a BMP; an empty result is how the writer refuses, as it also does for empty
    // input and an unknown kind.
    EXPECT_TRUE(PackMaterial(Encode(img, 1), 1).empty());
    EXPECT_TRUE(PackMaterial(Bytes(), 2).empty());
    EXPECT_TRUE(PackMaterial(PngOf(2, 2), 3).empty());
}

}  // namespace
