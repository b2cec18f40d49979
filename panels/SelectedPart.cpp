#include "SelectedPart.h"

#include "imagelib/DibImage.h"

#include <algorithm>
#include <memory>
#include <new>

CDibImage* SelectedPart(CDibImage& image)
{
    RECT box;
    image.SelectionGetBox(box);
    const LONG width = LONG(image.GetWidth()), height = LONG(image.GetHeight());
    std::unique_ptr<CDibImage> part(new (std::nothrow) CDibImage);
    // The selection as a grey picture, read a row at a time.
    CDibImage mask;
    if (!part || !image.SelectionSplit(&mask) ||
        !image.Crop(box.left, height - box.top, box.right, height - box.bottom, part.get()))
        return nullptr;
    const LONG w = LONG(part->GetWidth()), h = LONG(part->GetHeight());
    // An empty selection whose box is the whole part (inverting keeps the
    // box), then each row's selected runs added whole. Part pixel (x, y)
    // stands over picture pixel (box.left + x, box.bottom + y); those
    // outside the picture (an empty selection's box) are not selected.
    if (!part->SelectionAddRect(RECT{0, h, w, 0}) || !part->SelectionInvert()) return nullptr;
    const LONG first = std::max<LONG>(0, -box.left), end = std::min<LONG>(w, width - box.left);
    for (LONG y = 0; y < h; ++y) {
        const LONG row = box.bottom + y;
        if (row < 0 || row >= height) continue;
        const BYTE* selected = mask.GetBits(DWORD(row));
        for (LONG x = first; x < end;) {
            while (x < end && !selected[box.left + x]) ++x;
            const LONG run = x;
            while (x < end && selected[box.left + x]) ++x;
            if (x > run) part->SelectionAddRect(RECT{run, y + 1, x, y});
        }
    }
    return part.release();
}
