// Row kernels: plain versions, and SSSE3 versions that work on sixteen
// pixels (48 bytes) at a time with byte shuffles.
#include "DibRowKernels.h"
#include "CpuFeatures.h"

#include <utility>

#if TULVANE_X86_PATHS
// Only builds with the x86 paths compile the SSSE3 kernels; whether they run is still decided on
// each call by HasSsse3.
#define DIB_ROW_SSSE3 1
#include <tmmintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rowkernels {

namespace {

void SwapPixels(BYTE* row, long lo, long hi)
{
    // Both ends are inclusive. The middle pixel of an odd count stays where it is, and hi = -1 for
    // an empty row ends the loop at once.
    for (; lo < hi; lo++, hi--) {
        BYTE* a = row + lo * 3;
        BYTE* b = row + hi * 3;
        std::swap(a[0], b[0]);
        std::swap(a[1], b[1]);
        std::swap(a[2], b[2]);
    }
}

void GreyPlain(const BYTE* s, BYTE* d, long n)
{
    // The weights add up to 1024, so the shift by 10 brings white back to exactly 255. Pixels are
    // stored blue, green, red: pure red gives 255 * 306 = 78030, and 78030 >> 10 = 76.
    for (long x = 0; x < n; x++, s += 3) d[x] = BYTE((s[2] * 306 + s[1] * 601 + s[0] * 117) >> 10);
}

#if DIB_ROW_SSSE3
// Shuffle masks over a block of three 16-byte vectors: out[k] is the OR of
// the three vectors shuffled by mask[k][m]; -128 marks a byte taken from
// another vector.
struct BlockMasks {
    alignas(16) signed char reverse[3][3][16];   // sixteen pixels in reverse order
    alignas(16) signed char channel[3][3][16];   // channel c of the sixteen pixels: [c][m]

    BlockMasks()
    {
        for (int k = 0; k < 3; k++)
            for (int m = 0; m < 3; m++)
                for (int j = 0; j < 16; j++) {
                    const int out = 16 * k + j;
                    // Output byte out belongs to pixel out / 3, which comes from pixel 15 - out /
                    // 3 with its colour order kept. Byte 0 is taken from byte 45, so mask
                    // [0][2][0] is 13 and the masks for the other two vectors hold -128 there.
                    const int src = 3 * (15 - out / 3) + out % 3;
                    reverse[k][m][j] = src / 16 == m ? (signed char)(src % 16) : (signed char)-128;
                    // Channel k of pixel j lies at byte 3 * j + k of the block: green of pixel 5
                    // is byte 16, the first byte of the second vector.
                    const int from = 3 * j + k;
                    channel[k][m][j] = from / 16 == m ? (signed char)(from % 16) : (signed char)-128;
                }
    }
};

const BlockMasks& Masks()
{
    // Built on the first call; the language makes threads that arrive at the same time wait until
    // the tables are complete.
    static const BlockMasks masks;
    return masks;
}

// A mask byte with its top bit set shuffles in a zero, and each output byte has one real source
// among the three vectors, so OR merges them without mixing. The aligned loads rely on the
// alignas(16) of the tables.
__attribute__((target("ssse3"))) inline __m128i Gather(const __m128i v[3], const signed char (*mask)[16])
{
    __m128i r = _mm_shuffle_epi8(v[0], _mm_load_si128(reinterpret_cast<const __m128i*>(mask[0])));
    r = _mm_or_si128(r, _mm_shuffle_epi8(v[1], _mm_load_si128(reinterpret_cast<const __m128i*>(mask[1]))));
    return _mm_or_si128(r, _mm_shuffle_epi8(v[2], _mm_load_si128(reinterpret_cast<const __m128i*>(mask[2]))));
}

__attribute__((target("ssse3"))) void LoadBlock(const BYTE* p, __m128i v[3])
{
    for (int i = 0; i < 3; i++) v[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
}

__attribute__((target("ssse3"))) void StoreReversed(BYTE* p, const __m128i v[3], const BlockMasks& m)
{
    for (int k = 0; k < 3; k++) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16 * k), Gather(v, m.reverse[k]));
}

__attribute__((target("ssse3"))) void Reverse24Ssse3(BYTE* row, long w)
{
    const BlockMasks& m = Masks();
    long lo = 0, hi = w;   // pixels lo..hi-1 are still to be reversed
    // With at least 32 pixels left the two blocks cannot overlap, and both are loaded before
    // either is stored. For w = 40 one round exchanges pixels 0..15 with 24..39 and leaves 16..23
    // to SwapPixels.
    while (hi - lo >= 32) {
        BYTE* a = row + lo * 3;
        BYTE* b = row + (hi - 16) * 3;
        __m128i va[3], vb[3];
        LoadBlock(a, va);
        LoadBlock(b, vb);
        StoreReversed(a, vb, m);
        StoreReversed(b, va, m);
        lo += 16;
        hi -= 16;
    }
    // SwapPixels takes an inclusive upper end, hence hi - 1.
    SwapPixels(row, lo, hi - 1);
}

__attribute__((target("ssse3"))) void Grey24Ssse3(const BYTE* s, BYTE* d, long w)
{
    const BlockMasks& m = Masks();
    const __m128i zero = _mm_setzero_si128();
    // The intrinsic lists the highest lane first, so 117 falls on the blue and 601 on the green of
    // each interleaved pair. The multiply-add then yields B * 117 + G * 601 as a 32-bit sum, which
    // would not fit in 16 bits.
    const __m128i wbg = _mm_set_epi16(601, 117, 601, 117, 601, 117, 601, 117);
    const __m128i wr = _mm_set_epi16(0, 306, 0, 306, 0, 306, 0, 306);
    long x = 0;
    for (; x + 16 <= w; x += 16, s += 48) {
        __m128i v[3];
        LoadBlock(s, v);
        const __m128i b = Gather(v, m.channel[0]), g = Gather(v, m.channel[1]), r = Gather(v, m.channel[2]);
        const __m128i b16[2] = {_mm_unpacklo_epi8(b, zero), _mm_unpackhi_epi8(b, zero)};
        const __m128i g16[2] = {_mm_unpacklo_epi8(g, zero), _mm_unpackhi_epi8(g, zero)};
        const __m128i r16[2] = {_mm_unpacklo_epi8(r, zero), _mm_unpackhi_epi8(r, zero)};
        __m128i sums[4];
        for (int h = 0; h < 2; h++) {
            const __m128i lo = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(b16[h], g16[h]), wbg),
                                             _mm_madd_epi16(_mm_unpacklo_epi16(r16[h], zero), wr));
            const __m128i hi = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(b16[h], g16[h]), wbg),
                                             _mm_madd_epi16(_mm_unpackhi_epi16(r16[h], zero), wr));
            // The four sums hold pixels 0-3, 4-7, 8-11 and 12-15, the order in which the packing
            // below joins them.
            sums[2 * h] = _mm_srli_epi32(lo, 10);
            sums[2 * h + 1] = _mm_srli_epi32(hi, 10);
        }
        // Every value is at most 255 after the shift, so the saturating packs never alter one and
        // the result equals GreyPlain's.
        const __m128i grey = _mm_packus_epi16(_mm_packs_epi32(sums[0], sums[1]), _mm_packs_epi32(sums[2], sums[3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), grey);
    }
    // s has moved on with the loop but d has not, so only d needs the offset x.
    GreyPlain(s, d + x, w - x);
}
#endif

} // namespace

void Reverse24(BYTE* row, long w)
{
#if DIB_ROW_SSSE3
    if (cpufeatures::HasSsse3()) {
        Reverse24Ssse3(row, w);
        return;
    }
#endif
    SwapPixels(row, 0, w - 1);
}

void SwapBytes(BYTE* a, BYTE* b, size_t n)
{
    size_t i = 0;
#if defined(__SSE2__)
    // Both vectors are read before either is written, so no temporary row is needed; the loop
    // below finishes the last n % 16 bytes, or all of them without SSE2.
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(a + i), y);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(b + i), x);
    }
#endif
    for (; i < n; i++) std::swap(a[i], b[i]);
}

void Grey24(const BYTE* src, BYTE* dst, long w)
{
#if DIB_ROW_SSSE3
    if (cpufeatures::HasSsse3()) {
        Grey24Ssse3(src, dst, w);
        return;
    }
#endif
    GreyPlain(src, dst, w);
}

} // namespace rowkernels
