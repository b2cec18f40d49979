// Packing PNG pictures into material containers: the inverse of the reader's
// steps, for shipping materials and for test fixtures.
#pragma once

#include "imagelib/WinTypes.h"

#include <vector>

// TEA encryption of one block, the inverse of TeaDecryptBlock.
void TeaEncryptBlock(const DWORD key[4], BYTE block[8], int rounds, DWORD delta);

// A container of `kind` (1 or 2) holding the PNG stream `png`. Empty when
// `png` does not start with the PNG signature or the kind is unknown.
std::vector<BYTE> PackMaterial(const std::vector<BYTE>& png, int kind);
