// Shared parts of the component-plane codecs.
#include "ComponentImage.h"

#include <new>

const char* const kComponentReadError = "error: cannot load image data";
const char* const kComponentWriteError = "error: cannot encode image\n";

// The returned reference points into image.planes and holds only until the next plane is added,
// which may move the vector's storage.
ComponentPlane& AddPlane(ComponentImage& image, DWORD width, DWORD height, int precision, bool isSigned)
{
    if (width == 0 || height == 0 || precision < 1 || precision > 32) throw kComponentReadError;
    // The same bound as CDibImage::Create puts on a picture.
    if ((unsigned long long)width * height * 24 / 256 > 256000000ull) throw "Can't allocate memory";
    image.planes.emplace_back();
    ComponentPlane& plane = image.planes.back();
    plane.width = width;
    plane.height = height;
    plane.precision = precision;
    plane.isSigned = isSigned;
    try {
        plane.samples.assign((size_t)width * height, 0);
    } catch (const std::bad_alloc&) {
        throw "Can't allocate memory";
    }
    return plane;
}
