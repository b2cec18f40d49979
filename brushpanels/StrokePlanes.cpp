/*
 * Describes the buffers of pictures as planes without copying, so a plane goes stale when its
 * picture's buffer is replaced.
 */
#include "StrokePlanes.h"

StrokePlane AlphaPlaneOf(const CDibImage& picture)
{
    if (!picture.IsValid() || !picture.AlphaIsValid()) return {};
    // The stride stays 0: alpha rows are taken as packed, one byte a cell.
    return {picture.AlphaGetBits(), int(picture.GetWidth()), int(picture.GetHeight())};
}

StrokePlane PixelPlaneOf(const CDibImage& picture)
{
    if (!picture.IsValid() || picture.GetBpp() < 8) return {};
    return {picture.GetBits(), int(picture.GetWidth()), int(picture.GetHeight()), picture.GetBpp() / 8,
            size_t(picture.GetEffWidth())};
}

std::vector<StrokePlane> CutoutStrokePlanes(bool alphaOnly, const CDibImage& picture, const CDibImage& layer,
                                            const CDibImage& coverage)
{
    if (alphaOnly) return {AlphaPlaneOf(picture)};
    // The order matters, because the history matches planes by index.
    return {PixelPlaneOf(picture), AlphaPlaneOf(picture), PixelPlaneOf(layer), AlphaPlaneOf(layer),
            AlphaPlaneOf(coverage)};
}
