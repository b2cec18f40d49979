// Key values of the material container. They are derived at run time rather
// than stored as plain constants; the shipped materials are packed with them.
#include "MaterialKeys.h"

namespace {

BYTE NextKeyByte(BYTE previous, int index)
{
    return (BYTE)(previous * 29 + 0x4B + index * 11);
}

}  // namespace

void MaterialChunkKey(BYTE key[4])
{
    BYTE b = 0x3C;
    for (int i = 0; i < 4; ++i) key[i] = b = NextKeyByte(b, i);
}

void MaterialTeaKey(DWORD key[4])
{
    BYTE b = 0xA7;
    for (int w = 0; w < 4; ++w) {
        DWORD word = 0;
        for (int i = 0; i < 4; ++i) {
            b = NextKeyByte(b, w * 4 + i);
            word |= (DWORD)b << (8 * i);  // little-endian, as the reader takes them
        }
        key[w] = word;
    }
}
