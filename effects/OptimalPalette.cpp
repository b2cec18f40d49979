#include "OptimalPalette.h"

#include "OctreeQuantizer.h"
#include "imagelib/DibImage.h"

bool ReduceToOptimalPalette(CDibImage& picture, bool errorDiffusion)
{
    if (!picture.IsValid()) return false;
    if (picture.GetBpp() <= 8) return true;
    RGBQUAD palette[256] = {};
    COctreeQuantizer quantizer(256, 7);
    if (!quantizer.ProcessImage(picture.GetDIB())) return false;
    quantizer.GetColorTable(palette);
    const DWORD colors = quantizer.GetLeafCount() < 256 ? quantizer.GetLeafCount() : 256;
    return picture.DecreaseBpp(8, errorDiffusion, palette, colors);
}
