// The material container (".dct", "pfw"): a PNG stream whose bytes are
// scrambled in one of two kinds; reading it back in place.
#pragma once

#include "imagelib/WinTypes.h"

#include <cstddef>

const DWORD MATERIAL_MAGIC = 0x4678B2CA;
const DWORD MATERIAL_MAGIC_KIND1 = 0xD3B01A0A;  // chunk headers scrambled
const DWORD MATERIAL_MAGIC_KIND2 = 0xD3B01A0B;  // segments enciphered
const int MATERIAL_TEA_ROUNDS = 16;
const DWORD MATERIAL_TEA_DELTA = 631;
const size_t MATERIAL_SEGMENT = 512;

// The 32-bit big-endian value at `offset`; the caller keeps offset + 4 within the bytes.
DWORD ReadBigEndian32(const BYTE* bytes, size_t offset);

// Identifies a container and turns it back into PNG bytes in place: 1 (kind 1,
// the PNG is the whole buffer), 2 (kind 2, the PNG starts at offset 8) or -1
// (not a container, nothing changed). Never reads or writes past `size`.
int UnscrambleMaterial(BYTE* buffer, size_t size);

// Kind 1's step on one 8-byte chunk header (stored length, stored type).
void UnscrambleChunkHeader(const BYTE key[4], BYTE header[8]);

// TEA decryption of one block of two little-endian words; `delta` is taken as a byte.
void TeaDecryptBlock(const DWORD key[4], BYTE block[8], int rounds, DWORD delta);

// kind 1: UnscrambleChunkHeader, kind 2: TeaDecryptBlock on each whole 8-byte
// block of `data` (length / 8 blocks; a shorter tail stays as it is).
// `key` is 4 bytes for kind 1, four DWORDs for kind 2.
void DecryptBuffer(const void* key, BYTE* data, size_t length, int rounds, int kind, DWORD delta);

// Distance between enciphered segments of kind 2 for `a` bytes after the
// magic words: 2048 to 2303.
unsigned MaterialSegmentStride(unsigned long long a);
