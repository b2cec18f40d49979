// Internal to Resample: the four methods, each filling a picture of the new
// size from the source, and the B-spline weight they share.
#pragma once

#include "DibImage.h"

#include <cstdint>
#include <functional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace resample {

struct Job {
    const CDibImage* src;
    CDibImage* dst;         // the new picture, of the new size and the source's depth
    float xScale, yScale;   // source width / new width, source height / new height
    CDibImage* self;        // receives progress, and asks to stop by its escape value
};

// Each returns the destination rows it finished: all of them, unless the
// escape value stopped it.
long Nearest(const Job& job);
long Bicubic(const Job& job);
long Bilinear(const Job& job);
long AreaAverage(const Job& job);   // 24-bit pictures shrinking in both directions

// One axis of a separable method: destination position i mixes the source
// positions pos[i * per + k] (inside the picture) with the weights
// w[i * per + k], k < per.
struct AxisTaps {
    int per = 0;
    std::vector<long> pos;
    std::vector<float> w;
};

// The taps of each method along an axis of n destination positions over
// size source ones: the B-spline's four (rows weigh b3spline(m - a),
// columns b3spline(b - n)), the two of the bilinear blend, and the area's
// share of every source pixel its destination pixel covers.
AxisTaps BicubicTaps(long n, float scale, long size, bool rows);
AxisTaps BilinearTaps(long n, float scale, long size);
AxisTaps AreaTaps(long n, long size);

// The separable mix of src's pixels premultiplied (src: true colour with an
// alpha plane) into destination rows first ... end - 1 of tx's width:
// sink(y, sums) gets each row's sums, four floats a pixel (blue, green and
// red times alpha, and alpha). Each source row is mixed along itself once
// for the rows that share it. Returns the first row not mixed: end, unless
// self's escape value (when self is given) stopped it.
long MixPremultiplied(const AxisTaps& tx, const AxisTaps& ty, const CDibImage& src, long first, long end,
                      const std::function<void(long y, const float* sums)>& sink, const CDibImage* self);

// A method's weighed scale of job.src, a true-colour picture with an alpha
// plane, into job.dst's colours: its colours times alpha and the alpha
// mixed alike, and divided once.
long Weighed(const Job& job, const AxisTaps& tx, const AxisTaps& ty);

// Puts blended colours into the new picture as SetPixelColor does, one
// writer a band of rows. In a palette picture that is each colour's nearest
// entry, found here once per colour: a scan of the palette at every pixel
// took nearly all of an 8-bit resize (7 s for 6000 x 4000), while the blends
// of a few entries that make the pixels come back again and again.
class ColourWriter {
public:
    explicit ColourWriter(CDibImage& dst);
    void Set(LONG x, LONG y, RGBQUAD c);

private:
    CDibImage& m_dst;
    // A direct-mapped cache of colours (0 empty, else 1 + blue, green, red)
    // and their entries.
    std::vector<uint32_t> m_colours;
    std::vector<BYTE> m_entries;
};

// Cubic B-spline weight of distance x.
inline float B3Spline(float x)
{
    const float t[4] = {x + 2.0f, x + 1.0f, x, x - 1.0f};
    float p[4];
    for (int i = 0; i < 4; i++) p[i] = t[i] > 0.0f ? t[i] * t[i] * t[i] : 0.0f;
    return (p[0] - 4.0f * p[1] + 6.0f * p[2] - 4.0f * p[3]) * 0.16666667f;
}

// Starts a destination row: reports progress, and false when asked to stop.
inline bool StartRow(const Job& job, long row, long rows)
{
    job.self->SetProgress(LONG(100 * (long long)row / rows));
    return job.self->GetEscape() == 0;
}

// A mixed level within this below a whole level counts as that level: the
// single-precision sums of weights that add up to one fall short of a flat
// picture's level by some ten-thousandths, and the truncation took a whole
// level off it.
const float kLevelSlack = 1.0f / 1024.0f;

// A mixed level as a byte: truncated, kept to 0..255.
inline BYTE TruncatedLevel(float v)
{
    const int i = int(v + kLevelSlack);
    return BYTE(i < 0 ? 0 : i > 255 ? 255 : i);
}

#if defined(__SSE2__)
// Writes the blue, green and red lanes of v as TruncatedLevel does, as the
// three bytes of a 24-bit pixel.
inline void StoreTruncated(__m128 v, BYTE* d)
{
    const __m128i i = _mm_cvttps_epi32(_mm_add_ps(v, _mm_set1_ps(kLevelSlack)));
    const int px = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(i, i), i));
    d[0] = BYTE(px);
    d[1] = BYTE(px >> 8);
    d[2] = BYTE(px >> 16);
}
#endif

} // namespace resample
