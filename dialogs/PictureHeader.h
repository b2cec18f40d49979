// The pixel size a picture file claims, read from its header without
// decoding, so the batch conversion can reserve memory before it decodes.
#pragma once

#include "BatchJpegRules.h"

#include <cstddef>

// True with the claimed size for JPEG (3), PNG (4) and BMP (1) data; false
// for other formats and for headers that cannot be read.
bool PeekPictureSize(const BYTE* data, size_t size, int type, PictureSize& picture);
