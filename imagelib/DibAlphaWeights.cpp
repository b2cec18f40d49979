// Splitting a picture into its colours weighed by alpha and its alpha, and
// joining the mixed pair back.
#include "DibAlphaWeights.h"
#include "DibRows.h"

#include <algorithm>

namespace alphaweights {

bool Weighed(const CDibImage& img)
{
    if (!img.IsValid() || img.GetBpp() != 24 || !img.AlphaIsValid()) return false;
    const BYTE* plane = img.AlphaGetBits();
    return std::any_of(plane, plane + dibrows::PlaneSize(img), [](BYTE a) { return a != 255; });
}

bool Split(const CDibImage& img, CDibImage& colours, CDibImage& weights, bool withSelection)
{
    const DWORD w = img.GetWidth(), h = img.GetHeight();
    for (CDibImage* part : {&colours, &weights}) {
        if (!dibrows::CreateWithInfo(*part, img, w, h, 24)) return false;
        if (withSelection && img.SelectionIsValid() && !part->SelectionCopy(img)) return false;
    }
    const BYTE* alpha = img.AlphaGetBits();
    workerpool::ForEachBand(0, LONG(h), [&](LONG first, LONG end) {
        for (LONG y = first; y < end; y++) {
            const BYTE* src = dibrows::Row(img, y);
            BYTE* colour = dibrows::Row(colours, y);
            BYTE* grey = dibrows::Row(weights, y);
            const BYTE* a = alpha + size_t(y) * w;
            for (DWORD x = 0; x < w; x++, src += 3, colour += 3, grey += 3) {
                for (int i = 0; i < 3; i++) colour[i] = Weigh(src[i], a[x]);
                grey[0] = grey[1] = grey[2] = a[x];
            }
        }
        return true;
    });
    return true;
}

void Join(const CDibImage& colours, const CDibImage& weights, CDibImage& out)
{
    const size_t w = out.GetWidth();
    workerpool::ForEachBand(0, LONG(out.GetHeight()), [&](LONG first, LONG end) {
        for (LONG y = first; y < end; y++) {
            const BYTE* c = dibrows::Row(colours, y);
            const BYTE* g = dibrows::Row(weights, y);
            BYTE* d = dibrows::Row(out, y);
            for (size_t x = 0; x < w; x++, c += 3, g += 3, d += 3) Unmix(c, g[0], d);
        }
        return true;
    });
}

} // namespace alphaweights
