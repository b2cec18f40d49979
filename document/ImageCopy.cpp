#include "ImageCopy.h"

#include "DibImage.h"

#include <new>

namespace {
bool g_copyFails = false;
}

void SetLayerImageCopyFails(bool fail) { g_copyFails = fail; }

CDibImage* CopyLayerImage(const CDibImage* src)
{
    if (!src || !src->IsValid() || g_copyFails) return nullptr;
    CDibImage* copy = new (std::nothrow) CDibImage();
    if (!copy) return nullptr;
    try {
        copy->Copy(*src);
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
