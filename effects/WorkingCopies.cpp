// Working pictures the effects build from their source.
#include "WorkingCopies.h"

#include <algorithm>
#include <new>

void CopyPixels(const CDibImage& src, CDibImage& dst)
{
    if (&src == &dst) return;
    std::copy(src.GetBits(0), src.GetBits(0) + size_t(src.GetEffWidth()) * src.GetHeight(), dst.GetBits(0));
    if (src.IsIndexed()) dst.SetPalette(src.GetPalette(), src.GetNumColors());
}

std::unique_ptr<CDibImage> BlurredCopy(CEffectProcessor& proc, const CDibImage& src, double radius)
{
    try {
        auto copy = std::make_unique<CDibImage>(src);
        if (!copy->IsValid()) return nullptr;
        if (proc.GaussianBlur(copy.get(), copy.get(), radius, 0, 1).Error() == EffectError::NoMemory) return nullptr;
        return copy;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
