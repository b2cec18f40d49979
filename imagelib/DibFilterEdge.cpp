// CDibImage: the edge picture (Contour) and the random displacement of
// pixels (Jitter).
#include "DibAlphaWeights.h"
#include "DibImage.h"
#include "DibFilterRows.h"

#include <cstdint>
#include <vector>

namespace {

bool ContourRows(CDibImage& img)
{
    return filterrows::Guarded([&] {
        return filterrows::RunFilter(img, 1, 1, [&](filterrows::PaddedRows& rows) {
            return [&, bgr = std::vector<BYTE>()](LONG y, LONG x0, LONG x1) mutable {
                // Each channel byte of the run from its nine neighbours, x
                // offset outer, y offset inner: the order decides which rise
                // is kept, since the result takes the neighbour's value.
                const BYTE* q[9];
                for (int j = 0; j < 3; j++) {
                    for (int i = 0; i < 3; i++) q[3 * j + i] = rows.Row(y - 1 + i) + 3 * size_t(x0 + j);
                }
                const BYTE* p = q[4];
                const size_t n = 3 * size_t(x1 - x0);
                bgr.resize(n);
                for (size_t t = 0; t < n; t++) {
                    // q - p > m as q > p + m: 16-bit lanes throughout.
                    int16_t m = 0;
                    for (int s = 0; s < 9; s++) {
                        const int16_t v = q[s][t];
                        m = v > int16_t(p[t] + m) ? v : m;
                    }
                    bgr[t] = BYTE(255 - m);
                }
                filterrows::WriteRun(img, y, x0, x1, bgr.data());
            };
        });
    });
}

} // namespace

bool CDibImage::Contour()
{
    if (!dib) return false;
    // A hidden neighbour takes no part: it reads as 0, which rises above
    // no pixel.
    return alphaweights::PickVisible(*this, 0, ContourRows);
}

bool CDibImage::Jitter(LONG radius)
{
    if (!dib) return false;
    if (radius < 0) return false;
    const LONG w = head.biWidth, h = head.biHeight;
    const bool indexed = head.biClrUsed != 0;
    return filterrows::RunFilterOnCopy(*this, [&](CDibImage& out, LONG y, LONG x0, LONG x1) {
        BYTE* outAlpha = out.AlphaGetBits();
        for (LONG x = x0; x < x1; x++) {
            const double d1 = (pixelwalk::Rand15() / 32767.0 - 0.5) * 2 * double(radius);
            const double d2 = (pixelwalk::Rand15() / 32767.0 - 0.5) * 2 * double(radius);
            int64_t sx = x + int64_t(d1), sy = y + int64_t(d2);
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) {
                sx = x;
                sy = y;
            }
            if (indexed) {
                out.SetPixelIndex(x, y, GetPixelIndex(LONG(sx), LONG(sy)));
            } else {
                const BYTE* s = dibrows::Row(*this, LONG(sy)) + size_t(sx) * 3;
                BYTE* d = dibrows::Row(out, y) + size_t(x) * 3;
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            }
            if (outAlpha && alpha) outAlpha[size_t(y) * w + x] = alpha[size_t(sy) * w + size_t(sx)];
        }
    });
}
