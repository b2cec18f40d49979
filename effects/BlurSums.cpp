// Plain sums, and AVX2 ones that keep sixteen doubles' or thirty-two
// floats' sums in registers across all rows instead of storing them after
// each.
#include "BlurSums.h"
#include "CpuFeatures.h"
#include "ToneMath.h"

#if TULVANE_X86_PATHS
#include <immintrin.h>
#endif

namespace blursums {

namespace {

// Clears the output first and then adds one whole row at a time, so out must not overlap any of
// the rows. A count of zero leaves zeros.
template <class T>
void SumRowsPlain(const T* const* rows, const T* w, int count, T* out, size_t n)
{
    for (size_t i = 0; i < n; i++) out[i] = T(0);
    for (int k = 0; k < count; k++) {
        const T wk = w[k];
        const T* s = rows[k];
        for (size_t i = 0; i < n; i++) out[i] += wk * s[i];
    }
}

// The level of a blurred sum, or of a level already whole.
inline int Level(double v) { return BlurredLevel(v); }
// The BYTE overload lets the write-back templates below take blurred sums and whole levels through
// the same code.
inline int Level(BYTE v) { return v; }

// The byte the threshold rule leaves: the moved level, or the destination's.
template <class V>
inline int Kept(const BYTE* s, const BYTE* d, const V* v, size_t i, int threshold)
{
    // For a threshold of zero or more a moved level stays between source and blurred value, so -1
    // can only mean "keep". With source 100 and threshold 5, level 120 gives 115, while level 103
    // gives -1 and the destination's byte stays.
    const int moved = ThresholdMove(Level(v[i]), s[i], threshold);
    return moved >= 0 ? moved : d[i];
}

// Also finishes the last few bytes of the AVX2 versions, so both paths must follow the same rule.
template <class V>
void WriteBlurredPlain(const BYTE* s, BYTE* d, const V* v, size_t n, int threshold)
{
    for (size_t i = 0; i < n; i++) d[i] = BYTE(Kept(s, d, v, i, threshold));
}

template <class V>
void WriteSharpenedPlain(const BYTE* s, BYTE* d, const V* v, size_t n, int threshold, double share)
{
    // The destination's byte is read through Kept before it is overwritten. With s[i] 100, a kept
    // byte of 90 and share 0.5, the result is 105.
    for (size_t i = 0; i < n; i++) d[i] = TruncByte(s[i] + share * (s[i] - Kept(s, d, v, i, threshold)));
}

#if TULVANE_X86_PATHS
// A 256-bit register of doubles or of floats, and the few operations the
// sums take.
template <class T>
struct Lanes;

// Each operation carries its own avx2 target, so the rest of the file needs no AVX2 to be enabled.
// Loads and stores are the unaligned kind, as rows may start at any pixel shift.
template <>
struct Lanes<double> {
    using V = __m256d;
    static constexpr size_t kCount = 4;
    __attribute__((target("avx2"))) static V Set(double v) { return _mm256_set1_pd(v); }
    __attribute__((target("avx2"))) static V Load(const double* p) { return _mm256_loadu_pd(p); }
    __attribute__((target("avx2"))) static V Add(V a, V b) { return _mm256_add_pd(a, b); }
    __attribute__((target("avx2"))) static V Mul(V a, V b) { return _mm256_mul_pd(a, b); }
    __attribute__((target("avx2"))) static void Store(double* p, V v) { _mm256_storeu_pd(p, v); }
};

template <>
struct Lanes<float> {
    using V = __m256;
    static constexpr size_t kCount = 8;
    __attribute__((target("avx2"))) static V Set(float v) { return _mm256_set1_ps(v); }
    __attribute__((target("avx2"))) static V Load(const float* p) { return _mm256_loadu_ps(p); }
    __attribute__((target("avx2"))) static V Add(V a, V b) { return _mm256_add_ps(a, b); }
    __attribute__((target("avx2"))) static V Mul(V a, V b) { return _mm256_mul_ps(a, b); }
    __attribute__((target("avx2"))) static void Store(float* p, V v) { _mm256_storeu_ps(p, v); }
};

// 0.0 + x is x for the non-negative products here, so the first product
// starts each sum.
template <class T>
__attribute__((target("avx2"))) void SumRowsAvx2(const T* const* rows, const T* w, int count, T* out, size_t n)
{
    using L = Lanes<T>;
    // Four registers a block: 16 doubles or 32 floats.
    const size_t block = 4 * L::kCount;
    size_t i = 0;
    for (; i + block <= n; i += block) {
        typename L::V a[4];
        // The first row is read before the tap loop, so count must be at least 1 here.
        const typename L::V w0 = L::Set(w[0]);
        for (size_t j = 0; j < 4; j++) a[j] = L::Mul(w0, L::Load(rows[0] + i + L::kCount * j));
        for (int k = 1; k < count; k++) {
            const typename L::V wk = L::Set(w[k]);
            const T* p = rows[k] + i;
            // Multiplication and addition stay separate, in ascending k. A fused operation or
            // another order would round differently from SumRowsPlain.
            for (size_t j = 0; j < 4; j++) a[j] = L::Add(a[j], L::Mul(wk, L::Load(p + L::kCount * j)));
        }
        for (size_t j = 0; j < 4; j++) L::Store(out + i + L::kCount * j, a[j]);
    }
    // The elements left over are summed one by one in the same tap order. For 37 doubles, two
    // blocks cover 0 to 31 and this loop does 32 to 36.
    for (; i < n; i++) {
        T s = 0;
        for (int k = 0; k < count; k++) s += w[k] * rows[k][i];
        out[i] = s;
    }
}

// Four bytes as four 32-bit lanes.
__attribute__((target("avx2"))) inline __m128i Load4(const BYTE* p)
{
    // Copying through an int reads exactly four bytes at any alignment, never past the run's end.
    int word;
    __builtin_memcpy(&word, p, 4);
    return _mm_cvtepu8_epi32(_mm_cvtsi32_si128(word));
}

// Both packs saturate, so a lane below 0 is stored as 0 and one above 255 as 255. Only the low
// four bytes of the packed register are written.
__attribute__((target("avx2"))) inline void Store4(BYTE* p, __m128i lanes)
{
    const int word = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(lanes, lanes), lanes));
    __builtin_memcpy(p, &word, 4);
}

// Four levels of blurred sums, or of levels already whole, as 32-bit lanes.
__attribute__((target("avx2"))) inline __m128i LevelLanes(const double* v)
{
    // Same steps as BlurredLevel: slack first, then the upper limit, then truncation. A sum of
    // 199.9999999999 becomes 200 rather than 199.
    const __m256d slack = _mm256_set1_pd(kLevelSlack);
    return _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_add_pd(_mm256_loadu_pd(v), slack), _mm256_set1_pd(255.0)));
}

// Whole levels need no slack or limit, only widening.
__attribute__((target("avx2"))) inline __m128i LevelLanes(const BYTE* v) { return Load4(v); }

// The threshold rule on four lanes: the moved levels, or d where it keeps.
template <class V>
__attribute__((target("avx2"))) inline __m128i KeptLanes(__m128i s, __m128i d, const V* v, __m128i t)
{
    // Both candidates are computed for every lane and picked by mask, as there is no branch per
    // pixel. The first blend takes level - t where the level is above the source, else level + t.
    const __m128i level = LevelLanes(v);
    const __m128i diff = _mm_sub_epi32(level, s);
    const __m128i moved = _mm_blendv_epi8(_mm_add_epi32(level, t), _mm_sub_epi32(level, t),
                                          _mm_cmpgt_epi32(diff, _mm_setzero_si128()));
    // Strict comparisons on both sides: a difference of exactly t or -t keeps d, as in
    // ThresholdMove.
    const __m128i beyond =
        _mm_or_si128(_mm_cmpgt_epi32(diff, t), _mm_cmplt_epi32(diff, _mm_sub_epi32(_mm_setzero_si128(), t)));
    return _mm_blendv_epi8(d, moved, beyond);
}

template <class V>
__attribute__((target("avx2"))) void WriteBlurredAvx2(const BYTE* s, BYTE* d, const V* v, size_t n,
                                                      int threshold)
{
    const __m128i t = _mm_set1_epi32(threshold);
    size_t i = 0;
    // Source and destination are loaded before the store, so s and d may be the same row.
    for (; i + 4 <= n; i += 4) Store4(d + i, KeptLanes(Load4(s + i), Load4(d + i), v + i, t));
    WriteBlurredPlain(s + i, d + i, v + i, n - i, threshold);
}

// Sixteen bytes as sixteen 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i Load16(const BYTE* p)
{
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// Levels already whole go sixteen at a time, as 16-bit lanes.
template <>
__attribute__((target("avx2"))) void WriteBlurredAvx2<BYTE>(const BYTE* s, BYTE* d, const BYTE* v, size_t n,
                                                            int threshold)
{
    // Differences of bytes lie in -255..255 and fit 16-bit lanes. The threshold must fit a signed
    // 16-bit lane too, or this path would part from the plain one.
    const __m256i t = _mm256_set1_epi16(short(threshold)), zero = _mm256_setzero_si256();
    const __m256i below = _mm256_sub_epi16(zero, t);
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i level = Load16(v + i), diff = _mm256_sub_epi16(level, Load16(s + i));
        const __m256i moved = _mm256_blendv_epi8(_mm256_add_epi16(level, t), _mm256_sub_epi16(level, t),
                                                 _mm256_cmpgt_epi16(diff, zero));
        // AVX2 has only a greater-than comparison for these lanes, so diff < -t is written as
        // below > diff.
        const __m256i beyond = _mm256_or_si256(_mm256_cmpgt_epi16(diff, t), _mm256_cmpgt_epi16(below, diff));
        const __m256i kept = _mm256_blendv_epi8(Load16(d + i), moved, beyond);
        // The 256-bit pack works within each 128-bit half and would leave the bytes out of order,
        // so the two halves are taken apart and packed by the 128-bit instruction.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         _mm_packus_epi16(_mm256_castsi256_si128(kept), _mm256_extracti128_si256(kept, 1)));
    }
    // At most fifteen bytes are left for the plain loop.
    WriteBlurredPlain(s + i, d + i, v + i, n - i, threshold);
}

template <class V>
__attribute__((target("avx2"))) void WriteSharpenedAvx2(const BYTE* s, BYTE* d, const V* v, size_t n,
                                                        int threshold, double share)
{
    const __m128i t = _mm_set1_epi32(threshold);
    const __m256d f = _mm256_set1_pd(share), zero = _mm256_setzero_pd(), top = _mm256_set1_pd(255.0);
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i si = Load4(s + i);
        // b is the byte WriteBlurred would leave, taken from the destination before Store4
        // overwrites it.
        const __m128i b = KeptLanes(si, Load4(d + i), v + i, t);
        // The difference is taken in integers and scaled in doubles, as in the plain version, so
        // both round alike.
        const __m256d x =
            _mm256_add_pd(_mm256_cvtepi32_pd(si), _mm256_mul_pd(f, _mm256_cvtepi32_pd(_mm_sub_epi32(si, b))));
        // Limiting comes before the conversion, so a large share cannot push a value out of the
        // integer range. Source 100, b 180 and share 1.5 give -20, stored as 0.
        Store4(d + i, _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(x, zero), top)));
    }
    WriteSharpenedPlain(s + i, d + i, v + i, n - i, threshold, share);
}

// The AVX2 version of a routine where the processor has it, else the plain
// one; a template's arguments follow the name.
#define BLUR_PATH(name, ...) (cpufeatures::HasAvx2() ? name##Avx2 __VA_ARGS__ : name##Plain __VA_ARGS__)
#else
// Without the x86 paths the plain routine is the only choice, and callers are written the same
// way.
#define BLUR_PATH(name, ...) name##Plain __VA_ARGS__
#endif

} // namespace

// The processor is asked on each call, once for the whole run and not per element.
void SumRows(const double* const* rows, const double* w, int count, double* out, size_t n)
{
    BLUR_PATH(SumRows, <double>)(rows, w, count, out, n);
}

void SumRows(const float* const* rows, const float* w, int count, float* out, size_t n)
{
    BLUR_PATH(SumRows, <float>)(rows, w, count, out, n);
}

void WriteBlurred(const BYTE* s, BYTE* d, const double* v, size_t n, int threshold)
{
    BLUR_PATH(WriteBlurred, <double>)(s, d, v, n, threshold);
}

// On the AVX2 path this reaches the sixteen-lane specialization, not the four-lane template that
// the double version uses.
void WriteBlurred(const BYTE* s, BYTE* d, const BYTE* levels, size_t n, int threshold)
{
    BLUR_PATH(WriteBlurred, <BYTE>)(s, d, levels, n, threshold);
}

void WriteSharpened(const BYTE* s, BYTE* d, const double* v, size_t n, int threshold, double share)
{
    BLUR_PATH(WriteSharpened, <double>)(s, d, v, n, threshold, share);
}

// Sharpening has no sixteen-lane form: whole levels go four at a time through the general
// template, since the share is applied in doubles.
void WriteSharpened(const BYTE* s, BYTE* d, const BYTE* levels, size_t n, int threshold, double share)
{
    BLUR_PATH(WriteSharpened, <BYTE>)(s, d, levels, n, threshold, share);
}

} // namespace blursums
