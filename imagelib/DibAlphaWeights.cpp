// Which pictures weigh their colours by alpha, and the hidden pixels of
// the routines that pick among neighbours.
#include "DibAlphaWeights.h"
#include "DibRows.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace alphaweights {

void PremultiplyRow(const BYTE* bgr, const BYTE* alpha, size_t n, float* out)
{
    size_t x = 0;
#if defined(__SSE2__)
    // Blue, green, red and a one times alpha in 16-bit lanes (255 x 255
    // fits), widened and made floats. The last pixel's four bytes would
    // reach past the row: it goes below.
    const __m128i zero = _mm_setzero_si128();
    for (; x + 1 < n; x++, bgr += 3, out += 4) {
        uint32_t word;
        std::memcpy(&word, bgr, 4);
        const __m128i px = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int((word & 0xFFFFFFu) | 0x1000000u)), zero);
        const __m128i times = _mm_mullo_epi16(px, _mm_set1_epi16(short(alpha[x])));
        _mm_storeu_ps(out, _mm_cvtepi32_ps(_mm_unpacklo_epi16(times, zero)));
    }
#endif
    for (; x < n; x++, bgr += 3, out += 4) Premultiply(bgr, alpha[x], out);
}

bool Weighed(const CDibImage& img)
{
    if (!img.IsValid() || img.GetBpp() != 24 || !img.AlphaIsValid()) return false;
    const BYTE* plane = img.AlphaGetBits();
    return std::any_of(plane, plane + dibrows::PlaneSize(img), [](BYTE a) { return a != 255; });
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
