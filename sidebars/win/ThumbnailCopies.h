// Small copies of the pictures the layer list and the picture pool show as
// thumbnails, so that a paint never shrinks a full photo: a copy is made
// once per layer and change and kept until a sweep finds it unused.
#pragma once

#include "framework/Afx.h"
#include "imagelib/DibImage.h"

#include <map>
#include <memory>

class CThumbnailCopies {
public:
    // The picture shrunk into `box` (proportions kept), or the picture itself
    // when it fits; owner and tick name the layer and its change, so that a
    // changed or replaced layer gets a new copy. Null for a null picture.
    CDibImage* Get(const void* owner, DWORD tick, CDibImage* picture, CSize box);
    // Drops the copies not asked for since the last sweep.
    void Sweep();
    int Count() const { return int(m_entries.size()); }

private:
    struct Entry {
        DWORD tick = 0;
        const CDibImage* picture = nullptr;
        CSize box;
        std::unique_ptr<CDibImage> copy;
        bool used = false;
    };
    std::map<const void*, Entry> m_entries;
};
