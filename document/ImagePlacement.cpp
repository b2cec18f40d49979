// Fitting and part mapping of a picture onto a rectangle.
#include "ImagePlacement.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

LONG ToLong(int64_t v) { return LONG(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// One axis of the part mapping: the position and size of the whole picture
// so that [srcLo, srcHi) lands on [destLo, destLo + destSize).
void MapAxis(int64_t imageSize, int64_t srcLo, int64_t srcHi, int64_t destLo, int64_t destSize, LONG* at, LONG* size)
{
    const int64_t S = srcHi - srcLo;
    if (destSize == S) {
        *at = ToLong(destLo - srcLo);
        *size = ToLong(imageSize);
        return;
    }
    const int64_t s = destSize * 65536 / S;
    *at = ToLong(destLo - ((srcLo * s) >> 16));
    *size = ToLong((imageSize * s) >> 16);
}

}  // namespace

ImagePlace FitImage(LONG imageWidth, LONG imageHeight, const RECT& rect)
{
    const int64_t w = imageWidth, h = imageHeight;
    const int64_t W = int64_t(rect.right) - rect.left, H = int64_t(rect.bottom) - rect.top;
    int64_t fw = w, fh = h;
    if ((w > W || h > H) && W > 0 && H > 0) {
        const int64_t rw = w * 65536 / W, rh = h * 65536 / H;
        if (rw > rh) {
            fw = W;
            fh = h * 65536 / rw;
        } else {
            fw = w * 65536 / rh;
            fh = H;
        }
    }
    return ImagePlace{ToLong(rect.left + ((W - fw) >> 1)), ToLong(rect.top + ((H - fh) >> 1)), ToLong(fw), ToLong(fh)};
}

bool MapImagePart(LONG imageWidth, LONG imageHeight, LONG srcLeft, LONG srcTop, LONG srcRight, LONG srcBottom,
                  const RECT& dest, ImagePlace* place)
{
    // Right and bottom compare as unsigned numbers: negative ones are
    // beyond the picture too.
    const int64_t left = std::max<LONG>(srcLeft, 0), top = std::max<LONG>(srcTop, 0);
    const int64_t right = DWORD(srcRight) > DWORD(imageWidth) ? imageWidth : srcRight;
    const int64_t bottom = DWORD(srcBottom) > DWORD(imageHeight) ? imageHeight : srcBottom;
    if (right <= left || bottom <= top) return false;
    MapAxis(imageWidth, left, right, dest.left, int64_t(dest.right) - dest.left, &place->x, &place->width);
    MapAxis(imageHeight, top, bottom, dest.top, int64_t(dest.bottom) - dest.top, &place->y, &place->height);
    return true;
}
