// Packing a PNG stream into a material container: each reader step inverted,
// on the same chunk walk and the same segments.
#include "MaterialContainerWriter.h"
#include "MaterialContainer.h"
#include "MaterialKeys.h"

#include <cstring>

namespace {

const BYTE kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

void WriteBigEndian32(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i) p[i] = (BYTE)(v >> (24 - 8 * i));
}

DWORD ReadLittleEndian32(const BYTE* p)
{
    return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
}

void WriteLittleEndian32(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i) p[i] = (BYTE)(v >> (8 * i));
}

// The inverse of UnscrambleChunkHeader.
void ScrambleChunkHeader(const BYTE key[4], BYTE header[8])
{
    // The length is scrambled first because the type is then mixed with the scrambled length, the
    // only one the reader has when it starts.
    for (int i = 0; i < 4; ++i) header[i] ^= key[3 - i];
    for (int i = 0; i < 4; ++i) header[4 + i] ^= header[i];
}

// Scrambles the chunk headers in place from offset 8 on; the first 8 bytes are left for
// PackMaterial to overwrite.
void PackKind1(std::vector<BYTE>& out)
{
    BYTE key[4];
    MaterialChunkKey(key);
    unsigned long long pos = 8;
    // The same bound as in the reader: a length running past the end stops both walks at the same
    // chunk, and a rest under 8 bytes is left alone.
    while (pos + 8 <= out.size()) {
        // The reader advances by the plain length, so read it before scrambling.
        unsigned long long next = pos + (unsigned long long)ReadBigEndian32(out.data(), (size_t)pos) + 12;
        ScrambleChunkHeader(key, out.data() + pos);
        pos = next;
    }
}

void PackKind2(std::vector<BYTE>& out)
{
    DWORD key[4];
    MaterialTeaKey(key);
    const size_t size = out.size();
    // `out` already includes the magic words, so size - 8 is the PNG's own size. Enciphering keeps
    // the size, and the reader therefore gets the same stride.
    const unsigned long long stride = MaterialSegmentStride(size - 8);
    for (unsigned long long off = 8; off < size; off += stride) {
        size_t length = off + MATERIAL_SEGMENT >= size ? (size_t)(size - off) : MATERIAL_SEGMENT;
        // Whole blocks only: the last 1 to 7 bytes of a short final segment stay plain, as
        // DecryptBuffer skips them too.
        for (size_t b = 0; b + 8 <= length; b += 8)
            TeaEncryptBlock(key, out.data() + off + b, MATERIAL_TEA_ROUNDS, MATERIAL_TEA_DELTA);
    }
}

}  // namespace

void TeaEncryptBlock(const DWORD key[4], BYTE block[8], int rounds, DWORD delta)
{
    // Cut to a byte exactly as in TeaDecryptBlock; both must change together or containers no
    // longer read back.
    const DWORD d = (BYTE)delta;
    DWORD y = ReadLittleEndian32(block), z = ReadLittleEndian32(block + 4);
    DWORD sum = 0;
    for (int i = 0; i < rounds; ++i) {
        // The sum grows before it is used, so it runs from d to rounds * d, the value
        // TeaDecryptBlock starts with.
        sum += d;
        y += ((z << 4) + key[0]) ^ (z + sum) ^ ((z >> 5) + key[1]);
        // Uses the y just changed, which is why decryption has to undo z before y.
        z += ((y << 4) + key[2]) ^ (y + sum) ^ ((y >> 5) + key[3]);
    }
    WriteLittleEndian32(block, y);
    WriteLittleEndian32(block + 4, z);
}

std::vector<BYTE> PackMaterial(const std::vector<BYTE>& png, int kind)
{
    if (png.size() < 8 || memcmp(png.data(), kPngSignature, 8) != 0) return {};
    std::vector<BYTE> out;
    if (kind == 1) {
        out = png;  // the signature's 8 bytes become the magic words
        PackKind1(out);
        WriteBigEndian32(out.data(), MATERIAL_MAGIC);
        WriteBigEndian32(out.data() + 4, MATERIAL_MAGIC_KIND1);
    } else if (kind == 2) {
        // Kind 2 keeps the whole PNG, signature included, behind the magic words, so the container
        // is 8 bytes longer than its input.
        out.resize(8 + png.size());
        WriteBigEndian32(out.data(), MATERIAL_MAGIC);
        WriteBigEndian32(out.data() + 4, MATERIAL_MAGIC_KIND2);
        memcpy(out.data() + 8, png.data(), png.size());
        // Enciphers in place, so the PNG has to be copied in first.
        PackKind2(out);
    }
    return out;
}
