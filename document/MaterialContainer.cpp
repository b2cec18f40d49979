// Reading the material container back into PNG bytes, in place.
#include "MaterialContainer.h"
#include "MaterialKeys.h"

#include <cmath>

namespace {

const BYTE kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

DWORD ReadLittleEndian32(const BYTE* p)
{
    // Each byte is widened to DWORD before the shift, so a top byte of 0x80 or more never reaches
    // the sign bit of an int.
    return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
}

void WriteLittleEndian32(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i) p[i] = (BYTE)(v >> (8 * i));
}

// The low byte of trunc(v), exact for every double (no integer overflow).
long long TruncLowByte(double v)
{
    // The result keeps the sign of v and lies between -255 and 255: -300.7 gives -44. The mask in
    // MaterialSegmentStride folds that to 212, which is -300 modulo 256.
    return (long long)std::fmod(std::trunc(v), 256.0);
}

void UnscrambleKind1(BYTE* buffer, size_t size)
{
    // The two magic words sit where the PNG signature belongs, so kind 1 is restored without
    // moving a byte.
    for (int i = 0; i < 8; ++i) buffer[i] = kPngSignature[i];
    BYTE key[4];
    MaterialChunkKey(key);
    // A length running past the end ends the walk; 64 bits keep pos from wrapping.
    unsigned long long pos = 8;
    while (pos + 8 <= size) {
        // The header has to be unscrambled before the next line, which reads the plain length from
        // it. The 12 covers length, type and CRC: a first chunk of 13 data bytes leads from 8 to
        // 33. Chunk data and CRC are stored plain.
        UnscrambleChunkHeader(key, buffer + pos);
        pos += (unsigned long long)ReadBigEndian32(buffer, (size_t)pos) + 12;
    }
}

void UnscrambleKind2(BYTE* buffer, size_t size)
{
    DWORD key[4];
    MaterialTeaKey(key);
    // The stride depends on the payload size alone, so the buffer must have exactly the size it
    // was packed with. The stride is at least 2048 and a segment at most 512, so segments never
    // overlap and the bytes between them stay plain.
    const unsigned long long stride = MaterialSegmentStride(size - 8);
    for (unsigned long long off = 8; off < size; off += stride) {
        size_t length = off + MATERIAL_SEGMENT >= size ? (size_t)(size - off) : MATERIAL_SEGMENT;
        DecryptBuffer(key, buffer + off, length, MATERIAL_TEA_ROUNDS, 2, MATERIAL_TEA_DELTA);
    }
}

}  // namespace

DWORD ReadBigEndian32(const BYTE* bytes, size_t offset)
{
    const BYTE* p = bytes + offset;
    return ((DWORD)p[0] << 24) | ((DWORD)p[1] << 16) | ((DWORD)p[2] << 8) | (DWORD)p[3];
}

int UnscrambleMaterial(BYTE* buffer, size_t size)
{
    // The size test comes before the reads, as the two magic words take 8 bytes.
    if (!buffer || size < 8 || ReadBigEndian32(buffer, 0) != MATERIAL_MAGIC) return -1;
    switch (ReadBigEndian32(buffer, 4)) {
    case MATERIAL_MAGIC_KIND1:
        UnscrambleKind1(buffer, size);
        return 1;
    case MATERIAL_MAGIC_KIND2:
        if (size > 8) UnscrambleKind2(buffer, size);
        return 2;
    default:
        return -1;
    }
}

void UnscrambleChunkHeader(const BYTE key[4], BYTE header[8])
{
    // The type was mixed with the stored length, so it is restored while header[0..3] still holds
    // that; swapping the two loops would give a wrong type.
    for (int i = 0; i < 4; ++i) header[4 + i] ^= header[i];
    for (int i = 0; i < 4; ++i) header[i] ^= key[3 - i];
}

void TeaDecryptBlock(const DWORD key[4], BYTE block[8], int rounds, DWORD delta)
{
    const DWORD d = (BYTE)delta;
    DWORD y = ReadLittleEndian32(block), z = ReadLittleEndian32(block + 4);
    // Decryption starts from the sum that encryption ends with. A delta of 631 has the low byte
    // 119, so 16 rounds start at 1904 and the last one uses 119.
    DWORD sum = (DWORD)rounds * d;
    for (int i = 0; i < rounds; ++i) {
        // Encryption changes y and then z, so z is taken back first, while y still has the value
        // it was mixed with.
        z -= ((y << 4) + key[2]) ^ (y + sum) ^ ((y >> 5) + key[3]);
        y -= ((z << 4) + key[0]) ^ (z + sum) ^ ((z >> 5) + key[1]);
        sum -= d;
    }
    WriteLittleEndian32(block, y);
    WriteLittleEndian32(block + 4, z);
}

void DecryptBuffer(const void* key, BYTE* data, size_t length, int rounds, int kind, DWORD delta)
{
    // Blocks are deciphered independently of each other; 20 bytes give two blocks and leave 4 as
    // they are.
    for (size_t off = 0; off + 8 <= length; off += 8) {
        if (kind == 1)
            UnscrambleChunkHeader(static_cast<const BYTE*>(key), data + off);
        else if (kind == 2)
            TeaDecryptBlock(static_cast<const DWORD*>(key), data + off, rounds, delta);
    }
}

unsigned MaterialSegmentStride(unsigned long long a)
{
    // Only the low byte of the sum counts, so each term is taken modulo 256.
    long long sum = TruncLowByte((double)(a / 2) * std::sin((double)(a % 1024)))
                  + TruncLowByte(std::sqrt((double)a))
                  + (long long)(a % 373)
                  + (long long)((a >> 3) & 0xFF);
    // For a = 1024 the sine term is 0 and the others are 32, 278 and 128. Their sum 438 has the
    // low byte 182, and setting 0x800 gives 2230.
    return (unsigned)((sum & 0xFF) | 0x800);
}
