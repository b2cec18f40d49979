#include "ThumbnailShrink.h"

#include "document/ImagePlacement.h"

#include <algorithm>

namespace {

const int kResampleSmooth = 0;
const int kResampleNearest = 1;

}  // namespace

bool ShrinkIntoBox(const CDibImage& picture, LONG width, LONG height, CDibImage& copy)
{
    if (!picture.IsValid() || width < 1 || height < 1) return false;
    const RECT box = {0, 0, width, height};
    const ImagePlace place = FitImage(LONG(picture.GetWidth()), LONG(picture.GetHeight()), box);
    const int mode = picture.GetBpp() == 1 ? kResampleSmooth : kResampleNearest;
    return picture.ResampleTo(std::max<LONG>(1, place.width), std::max<LONG>(1, place.height), mode, copy);
}
