#include "ImageCopy.h"

#include "DibImage.h"
#include "imagelib/TrueColour.h"
#include "imagelib/WorkerPool.h"

#include <cstring>
#include <new>

namespace {

bool g_copyFails = false;

// CDibImage::Copy with the pixel rows copied in bands on the worker pool: a
// photo's copy mostly lands in fresh memory, whose first touch costs more
// than the copying (a 24 MP picture: about 300 ms on one core), and the
// pool's threads take those first touches side by side. Palette pictures
// are copied whole, as Copy does.
void CopyPicture(const CDibImage& src, CDibImage& copy)
{
    if (src.GetBpp() != 24 || !src.GetDIB()) {
        copy.Copy(src);
        return;
    }
    copy.Copy(src, false, true, true);
    if (!copy.IsValid()) return;
    const BYTE* from = static_cast<const BYTE*>(src.GetDIB());
    BYTE* to = static_cast<BYTE*>(copy.GetDIB());
    // The header as it stands in the source's block, as a whole copy takes it.
    const size_t header = size_t(src.GetBits(0) - from);
    std::memcpy(to, from, header);
    const size_t stride = src.GetEffWidth();
    workerpool::ForEachBand(0, LONG(src.GetHeight()), [&](LONG first, LONG end) {
        std::memcpy(to + header + size_t(first) * stride, from + header + size_t(first) * stride,
                    size_t(end - first) * stride);
        return true;
    });
}

}  // namespace

void SetLayerImageCopyFails(bool fail) { g_copyFails = fail; }

CDibImage* CopyLayerImage(const CDibImage* src)
{
    if (!src || !src->IsValid() || g_copyFails) return nullptr;
    CDibImage* copy = new (std::nothrow) CDibImage();
    if (!copy) return nullptr;
    try {
        CopyPicture(*src, *copy);
    } catch (const std::bad_alloc&) {
        delete copy;
        return nullptr;
    }
    // A buffer that could not be allocated leaves the copy without it.
    const bool complete = copy->IsValid() && copy->AlphaIsValid() == src->AlphaIsValid() &&
                          copy->SelectionIsValid() == src->SelectionIsValid();
    if (!complete) {
        delete copy;
        return nullptr;
    }
    return copy;
}

CDibImage* TrueColourCopy(const CDibImage* src)
{
    CDibImage* copy = CopyLayerImage(src);
    if (copy && !ToTrueColourAsShown(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

CDibImage* TrueColourSource(CDibImage* src, std::unique_ptr<CDibImage>& copy)
{
    if (!src || !src->IsIndexed()) return src;
    copy.reset(TrueColourCopy(src));
    return copy.get();
}
