// Working pictures the effects build from their source.
#include "WorkingCopies.h"
#include "imagelib/WorkerPool.h"

#include <algorithm>
#include <new>

void CopyPixels(const CDibImage& src, CDibImage& dst)
{
    if (&src == &dst) return;
    // In bands of rows: one thread alone does not reach the memory's speed.
    const size_t stride = src.GetEffWidth();
    const BYTE* from = src.GetBits(0);
    BYTE* to = dst.GetBits(0);
    workerpool::ForEachBand(0, LONG(src.GetHeight()), [&](LONG first, LONG end) {
        std::copy(from + size_t(first) * stride, from + size_t(end) * stride, to + size_t(first) * stride);
        return true;
    });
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
