#include "LayerRender.h"

#include "AffineMatrix.h"
#include "AffineResample.h"
#include "DibImage.h"
#include "ImageCopy.h"

#include <cmath>
#include <memory>

namespace {

// m with its elements put back on the whole numbers that float rounding
// took them off.
LayerMatrix Snapped(const LayerMatrix& m)
{
    LayerMatrix whole;
    SnapToWholeNumbers(m.m, whole.m);
    return whole;
}

// The picture library's exact operation for a matrix of whole numbers that
// turns by quarters or mirrors (a layer that followed a turned photo, or
// one turned with the 15-degree snap), or null for any other matrix.
using ExactTurn = bool (*)(CDibImage& image);

ExactTurn ExactTurnOf(const LayerMatrix& m)
{
    if (m.m[4] != std::trunc(m.m[4]) || m.m[5] != std::trunc(m.m[5])) return nullptr;
    struct Row {
        float m11, m12, m21, m22;
        ExactTurn turn;
    };
    static const Row kRows[] = {
        {0, 1, -1, 0, [](CDibImage& i) { return i.RotateRight(); }},
        {0, -1, 1, 0, [](CDibImage& i) { return i.RotateLeft(); }},
        {-1, 0, 0, -1, [](CDibImage& i) { return i.Rotate180(); }},
        {-1, 0, 0, 1, [](CDibImage& i) { return i.Mirror(); }},
        {1, 0, 0, -1, [](CDibImage& i) { return i.Flip(); }},
    };
    for (const Row& row : kRows)
        if (m.m[0] == row.m11 && m.m[1] == row.m12 && m.m[2] == row.m21 && m.m[3] == row.m22) return row.turn;
    return nullptr;
}

}  // namespace

bool IsWholePixelTranslation(const LayerMatrix& given)
{
    const LayerMatrix m = Snapped(given);
    return m.m[0] == 1.0f && m.m[1] == 0.0f && m.m[2] == 0.0f && m.m[3] == 1.0f &&
           m.m[4] == std::trunc(m.m[4]) && m.m[5] == std::trunc(m.m[5]);
}

void LayerRectBounds(RECT* rect, const LayerMatrix& m) { TransformRectBoundsExact(rect, m.m); }

const CDibImage* ReadAsShown(const CDibImage* src, std::unique_ptr<CDibImage>& copy)
{
    if (src->GetTransIndex() < 0 && !src->AlphaPaletteIsEnabled()) return src;
    copy.reset(TrueColourCopy(src));
    return copy.get();
}

bool ResamplesThrough(const LayerMatrix& given)
{
    const LayerMatrix m = Snapped(given);
    return !IsWholePixelTranslation(m) && !ExactTurnOf(m);
}

bool RenderThroughMatrix(const CDibImage* src, CDibImage* dst, const LayerMatrix& given, int quality)
{
    if (!src || !dst || src == dst || !src->IsValid()) return false;
    // Both roads read colours and an alpha plane: what a colour key or a
    // palette's alpha hides comes into an alpha plane first, or a copy
    // would show the colour a transparent index hides.
    std::unique_ptr<CDibImage> asShown;
    if (!(src = ReadAsShown(src, asShown))) return false;
    const LayerMatrix m = Snapped(given);
    const ExactTurn turn = ExactTurnOf(m);
    if (IsWholePixelTranslation(m) || turn) {
        dst->Copy(*src, true, false, true);
        if (dst->IsValid() && !dst->AlphaIsValid()) {
            dst->AlphaCreate();
            dst->AlphaSet(BYTE(255));
        }
        if (turn && dst->IsValid() && !turn(*dst)) dst->Destroy();
    } else {
        TransformImage(const_cast<CDibImage*>(src), dst, m.m, quality, kAffineGridCentred);
    }
    return dst->IsValid() && dst->AlphaIsValid();
}

bool RenderThroughMatrices(const CDibImage* src, CDibImage* dst, const LayerMatrix& m, int quality,
                           const LayerMatrix& view)
{
    if (!src || !dst || src == dst || !src->IsValid()) return false;
    std::unique_ptr<CDibImage> asShown;
    if (!(src = ReadAsShown(src, asShown))) return false;
    TransformImageThrough(const_cast<CDibImage*>(src), dst, Snapped(m).m, quality, Snapped(view).m);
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
