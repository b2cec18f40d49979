// CDibImage: the edge picture (Contour) and the random displacement of
// pixels (Jitter).
#include "DibImage.h"
#include "DibFilterRows.h"

#include <cstdint>
#include <vector>

bool CDibImage::Contour()
{
    if (!dib) return false;
    return filterrows::Guarded([&] {
        return filterrows::RunFilter(*this, 1, 1, [&](filterrows::PaddedRows& rows) {
            return [&, bgr = std::vector<BYTE>()](LONG y, LONG x0, LONG x1) mutable {
                const BYTE* row[3] = {rows.Row(y - 1), rows.Row(y), rows.Row(y + 1)};
                bgr.resize(3 * size_t(x1 - x0));
                BYTE* o = bgr.data();
                for (LONG x = x0; x < x1; x++, o += 3) {
                    const BYTE* p = row[1] + 3 * size_t(x + 1);
                    int m[3] = {0, 0, 0};
                    // x offset outer, y offset inner: the order decides which
                    // rise is kept, since m takes the neighbour's value.
                    for (int j = 0; j < 3; j++) {
                        for (int i = 0; i < 3; i++) {
                            const BYTE* q = row[i] + 3 * size_t(x + j);
                            for (int c = 0; c < 3; c++)
                                if (q[c] - p[c] > m[c]) m[c] = q[c];
                        }
                    }
                    for (int c = 0; c < 3; c++) o[c] = BYTE(255 - m[c]);
                }
                filterrows::WriteRun(*this, y, x0, x1, bgr.data());
            };
        });
    });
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
