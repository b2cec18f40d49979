// The keys of the material container, built byte by byte at run time; shared
// by the reader and the writer so that shipped materials match.
#pragma once

#include "imagelib/WinTypes.h"

void MaterialChunkKey(BYTE key[4]);
void MaterialTeaKey(DWORD key[4]);
