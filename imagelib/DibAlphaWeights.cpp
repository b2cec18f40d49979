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

bool HiddenAs(const CDibImage& img, BYTE neutral, CDibImage& copy)
{
    const DWORD w = img.GetWidth(), h = img.GetHeight();
    if (!dibrows::CreateWithInfo(copy, img, w, h, 24)) return false;
    if (img.SelectionIsValid() && !copy.SelectionCopy(img)) return false;
    // What reads outside the picture is hidden as its fourth byte says: the
    // first pixel's alpha, or the transparent colour's own byte when one
    // is set.
    if (img.GetTransIndex() != -1 && img.GetTransColor().rgbReserved == 0) {
        const RGBQUAD none = {neutral, neutral, neutral, 0};
        copy.SetTransColor(none);
    }
    const BYTE* alpha = img.AlphaGetBits();
    workerpool::ForEachBand(0, LONG(h), [&](LONG first, LONG end) {
        for (LONG y = first; y < end; y++) {
            const BYTE* src = dibrows::Row(img, y);
            BYTE* d = dibrows::Row(copy, y);
            const BYTE* a = alpha + size_t(y) * w;
            for (DWORD x = 0; x < w; x++, src += 3, d += 3) {
                if (a[x]) d[0] = src[0], d[1] = src[1], d[2] = src[2];
                else d[0] = d[1] = d[2] = neutral;
            }
        }
        return true;
    });
    return true;
}

void TakeVisible(const CDibImage& copy, CDibImage& img)
{
    const size_t w = img.GetWidth();
    const BYTE* alpha = img.AlphaGetBits();
    workerpool::ForEachBand(0, LONG(img.GetHeight()), [&](LONG first, LONG end) {
        for (LONG y = first; y < end; y++) {
            const BYTE* src = dibrows::Row(copy, y);
            BYTE* d = dibrows::Row(img, y);
            const BYTE* a = alpha + size_t(y) * w;
            for (size_t x = 0; x < w; x++, src += 3, d += 3)
                if (a[x]) d[0] = src[0], d[1] = src[1], d[2] = src[2];
        }
        return true;
    });
}

} // namespace alphaweights
