// The non-template parts of the pixel-loop skeleton.
#include "PixelLoop.h"

#include <algorithm>

// Holds the checks and setup a pixel routine needs before its loop: whether two pictures match,
// which rectangle to walk and whether pixels can be reached by pointer.
void CEffectProcessor::ReportProgress(int percent) const { SendEffectProgress(m_hProgressWnd, percent); }

EffectResult CheckFrame(const CDibImage* src, const CDibImage* dst)
{
    if (!src || !dst || !src->IsValid() || !dst->IsValid() || !src->GetWidth() || !src->GetHeight())
        return EffectError::NoImage;
    if (src->GetWidth() != dst->GetWidth() || src->GetHeight() != dst->GetHeight())
        return EffectError::SizeMismatch;
    if (src->GetBpp() != dst->GetBpp()) return EffectError::DepthMismatch;
    return EffectResult();
}

EffectArea VisitArea(const CDibImage& src, Visit visit)
{
    const LONG w = LONG(src.GetWidth()), h = LONG(src.GetHeight());
    EffectArea a = {0, 0, w, h, false, h};
    if (visit == Visit::WholeImage || !src.SelectionIsValid()) return a;
    RECT box;
    src.SelectionGetBox(box);
    // A box reaching past the picture would index outside the mask.
    a.left = std::clamp<LONG>(box.left, 0, w);
    // A box wholly right of the picture ends with left and right both at w, so the walk is empty.
    a.right = std::clamp<LONG>(box.right, 0, w);
    a.bottom = std::clamp<LONG>(box.bottom, 0, h);
    a.top = std::clamp<LONG>(box.top, 0, h);
    a.masked = true;
    // With rows 10 to 19 selected, progress runs from 11 * 100 / 20 = 55 to 100.
    a.progressRows = a.top;
    return a;
}

// Bit and alpha pointers are cached, so the picture must keep its buffers while the reader is
// used.
PixelReader::PixelReader(const CDibImage& img)
    : m_img(&img), m_bits(img.GetBits(0)), m_alpha(img.AlphaGetBits()), m_stride(img.GetEffWidth()),
      m_width(img.GetWidth()), m_height(img.GetHeight()), m_fourth(img.GetTransColor().rgbReserved),
      m_raw(img.IsValid() && img.GetBpp() == 24 && m_bits)
{
}
