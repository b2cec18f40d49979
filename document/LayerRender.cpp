#include "LayerRender.h"

#include "AffineResample.h"
#include "DibImage.h"

#include <cmath>

bool IsWholePixelTranslation(const LayerMatrix& m)
{
    return m.m[0] == 1.0f && m.m[1] == 0.0f && m.m[2] == 0.0f && m.m[3] == 1.0f &&
           m.m[4] == std::trunc(m.m[4]) && m.m[5] == std::trunc(m.m[5]);
}

bool RenderThroughMatrix(const CDibImage* src, CDibImage* dst, const LayerMatrix& m, int quality)
{
    if (!src || !dst || src == dst || !src->IsValid()) return false;
    if (IsWholePixelTranslation(m)) {
        dst->Copy(*src, true, false, true);
        if (dst->IsValid() && !dst->AlphaIsValid()) {
            dst->AlphaCreate();
            dst->AlphaSet(BYTE(255));
        }
    } else {
        TransformImage(const_cast<CDibImage*>(src), dst, m.m, quality);
    }
    return dst->IsValid() && dst->AlphaIsValid();
}

bool ScaleImageAlpha(CDibImage* image, int num, int den)
{
    if (!image || !image->IsValid() || den <= 0) return false;
    if (!image->AlphaIsValid()) {
        // Opaque scaled up stays opaque: no plane needed.
        if (num >= den) return true;
        image->AlphaCreate();
        if (!image->AlphaIsValid()) return false;
        image->AlphaSet(BYTE(255));
    }
    if (num == den) return true;
    BYTE table[256];
    for (int a = 0; a < 256; ++a) {
        const int v = a * num / den;
        table[a] = BYTE(v > 255 ? 255 : v);
    }
    BYTE* alpha = image->AlphaGetBits();
    const size_t count = size_t(image->GetWidth()) * image->GetHeight();
    for (size_t i = 0; i < count; ++i) alpha[i] = table[alpha[i]];
    return true;
}
