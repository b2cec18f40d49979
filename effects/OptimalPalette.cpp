#include "OptimalPalette.h"

#include "OctreeQuantizer.h"
#include "imagelib/DibImage.h"

bool ReduceToOptimalPalette(CDibImage& picture, bool errorDiffusion, unsigned colours)
{
    if (!picture.IsValid()) return false;
    if (picture.GetBpp() <= 8) return true;
    RGBQUAD palette[256] = {};
    if (colours == 0 || colours > 256) colours = 256;
    COctreeQuantizer quantizer(colours, 7);
    if (!quantizer.ProcessImage(picture.GetDIB())) return false;
    quantizer.GetColorTable(palette);
    const DWORD colors = quantizer.GetLeafCount() < colours ? quantizer.GetLeafCount() : colours;
    return picture.DecreaseBpp(8, errorDiffusion, palette, colors);
}
