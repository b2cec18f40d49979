// CDibImage: rotation by any angle (nearest neighbour on an enlarged canvas)
// and skewing inside the selection.
#include "DibImage.h"
#include "DibRows.h"
#include "RotatedCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

using dibrows::RawIndex;
using dibrows::RawSetIndex;
using dibrows::Row;

namespace {

// What a read outside the source gives: its transparent index or colour when
// one is set, else its first pixel.
struct Outside {
    BYTE bgr[3];
    BYTE index;
    explicit Outside(const CDibImage& src)
    {
        const RGBQUAD c = src.GetPixelColor(-1, 0);
        bgr[0] = c.rgbBlue;
        bgr[1] = c.rgbGreen;
        bgr[2] = c.rgbRed;
        index = src.GetPixelIndex(-1, 0);
    }
};

// Copies source pixel sx of srow, or the outside value when srow is null, to
// pixel dx of drow.
template <int BPP>
inline void MovePixel(const BYTE* srow, int64_t sx, BYTE* drow, int64_t dx, const Outside& out)
{
    if (BPP == 24) {
        const BYTE* s = srow ? srow + sx * 3 : out.bgr;
        BYTE* d = drow + dx * 3;
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
    } else if (BPP == 8) {
        drow[dx] = srow ? srow[sx] : out.index;
    } else {
        RawSetIndex(drow, dx, BPP, srow ? RawIndex(srow, sx, BPP) : out.index);
    }
}

struct RotateJob {
    const CDibImage* src;
    CDibImage* dst;
    const BYTE* srcAlpha;
    BYTE* dstAlpha;
    std::vector<double> colC, colS;  // x * cos, x * sin of each canvas column
    int64_t minY;
    double c, s;
};

// Fills canvas rows first <= r < end; returns the first row not done (end
// unless the escape value stopped it).
template <int BPP>
int64_t RotateRows(const RotateJob& job, const CDibImage& self, int64_t first, int64_t end)
{
    const int64_t w = job.src->GetWidth(), h = job.src->GetHeight();
    const int64_t cw = job.dst->GetWidth();
    const BYTE* sbits = job.src->GetBits(0);
    const size_t sstride = job.src->GetEffWidth();
    const Outside out(*job.src);
    for (int64_t r = first; r < end; r++) {
        if (self.GetEscape()) return r;
        const double y = double(job.minY + r);
        const double ys = y * job.s, yc = y * job.c;
        BYTE* drow = Row(*job.dst, r);
        BYTE* darow = job.dstAlpha + size_t(r) * cw;
        for (int64_t q = 0; q < cw; q++) {
            const int64_t sx = int64_t(job.colC[q] + ys - 0.5);
            const int64_t sy = int64_t(yc - job.colS[q] - 0.5);
            if (uint64_t(sx) < uint64_t(w) && uint64_t(sy) < uint64_t(h)) {
                MovePixel<BPP>(sbits + size_t(sy) * sstride, sx, drow, q, out);
                darow[q] = job.srcAlpha[size_t(sy) * w + sx];
            } else {
                MovePixel<BPP>(NULL, 0, drow, q, out);
            }
        }
    }
    return end;
}

} // namespace

bool MeasureRotatedCanvas(int64_t width, int64_t height, float angle, RotatedCanvas* out)
{
    // A turn by no number has no canvas.
    if (!std::isfinite(angle)) return false;
    const double a = -double(angle) * std::acos(0.0) * 0.011111111111111112;
    const double c = std::cos(a), s = std::sin(a);
    const double corners[4][2] = {{0, 0}, {double(width), 0}, {0, double(height)},
                                  {double(width - 1), double(height)}};
    int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
    for (const auto& p : corners) {
        const int64_t x = int64_t(std::floor(p[0] * c - p[1] * s));
        const int64_t y = int64_t(std::floor(p[0] * s + p[1] * c));
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    out->c = c;
    out->s = s;
    out->minX = minX;
    out->minY = minY;
    out->width = maxX - minX + 2;
    out->height = maxY - minY + 2;
    return out->width <= INT32_MAX && out->height <= INT32_MAX;
}

bool CDibImage::Rotate(float angle, CDibImage* dst)
{
    if (!dib) return false;
    RotatedCanvas canvas;
    if (!MeasureRotatedCanvas(head.biWidth, head.biHeight, angle, &canvas)) return false;
    const double c = canvas.c, s = canvas.s;
    const int64_t minX = canvas.minX, minY = canvas.minY, cw = canvas.width, ch = canvas.height;

    CDibImage tmp;
    if (!dibrows::CreateWithInfo(tmp, *this, DWORD(cw), DWORD(ch), head.biBitCount)) return false;
    tmp.AlphaCreate();
    if (!tmp.AlphaIsValid()) return false;
    if (!alpha) {
        // The image keeps this opaque plane, also when the result goes to dst.
        AlphaCreate();
        if (!alpha) return false;
        AlphaSet(BYTE(255));
    }

    RotateJob job;
    job.src = this;
    job.dst = &tmp;
    job.srcAlpha = alpha;
    job.dstAlpha = tmp.AlphaGetBits();
    job.colC.resize(size_t(cw));
    job.colS.resize(size_t(cw));
    for (int64_t q = 0; q < cw; q++) {
        job.colC[q] = double(minX + q) * c;
        job.colS[q] = double(minX + q) * s;
    }
    job.minY = minY;
    job.c = c;
    job.s = s;

    int64_t (*rotateRows)(const RotateJob&, const CDibImage&, int64_t, int64_t);
    switch (head.biBitCount) {
    case 24: rotateRows = RotateRows<24>; break;
    case 8: rotateRows = RotateRows<8>; break;
    case 4: rotateRows = RotateRows<4>; break;
    default: rotateRows = RotateRows<1>; break;
    }
    // Every canvas row is computed alone: bands of rows on the worker pool.
    dibrows::FillRowsInBands(tmp, *this, long(ch), [&](long first, long end) {
        return long(rotateRows(job, *this, first, end));
    });
    dibrows::Deliver(tmp, this, dst);
    return true;
}

namespace {

// trunc(gain * d) as the integer shift of a skew, or false when the product
// is no position at all (beyond the integers): such pixels read outside.
bool SkewShift(float gain, int64_t d, int64_t& shift)
{
    const float p = gain * float(d);
    if (!(std::fabs(p) < 2147483648.0f)) return false;
    shift = int64_t(p);
    return true;
}

// Skews the pixels that mask (null: all) selects inside the walk box.
template <int BPP>
int64_t SkewRows(const CDibImage& src, const BYTE* mask, CDibImage& dst, float xgain, float ygain, LONG xpivot,
                 LONG ypivot, const RECT& walk, CDibImage& self)
{
    const int64_t w = src.GetWidth(), h = src.GetHeight();
    const BYTE* salpha = src.AlphaGetBits();
    BYTE* dalpha = dst.AlphaGetBits();
    const Outside out(src);
    const BYTE* sbits = src.GetBits(0);
    const size_t sstride = src.GetEffWidth();

    std::vector<int64_t> dy(size_t(walk.right > walk.left ? walk.right - walk.left : 0));
    std::vector<char> dyOk(dy.size());
    for (int64_t x = walk.left; x < walk.right; x++)
        dyOk[x - walk.left] = SkewShift(ygain, x - int64_t(xpivot), dy[x - walk.left]);

    for (int64_t y = walk.bottom; y < walk.top; y++) {
        self.SetProgress(LONG(100 * y / h));
        if (self.GetEscape()) return y;
        int64_t dx = 0;
        const bool dxOk = SkewShift(xgain, y - int64_t(ypivot), dx);
        BYTE* drow = Row(dst, y);
        for (int64_t x = walk.left; x < walk.right; x++) {
            if (mask && !mask[size_t(y) * w + x]) continue;
            const int64_t i = x - walk.left;
            const int64_t sx = x + dx, sy = y + dy[i];
            const bool inside = dxOk && dyOk[i] && uint64_t(sx) < uint64_t(w) && uint64_t(sy) < uint64_t(h);
            MovePixel<BPP>(inside ? sbits + size_t(sy) * sstride : NULL, sx, drow, x, out);
            if (dalpha) dalpha[size_t(y) * w + x] = inside ? salpha[size_t(sy) * w + sx] : 0;
        }
    }
    return walk.top;
}

} // namespace

bool CDibImage::Skew(float xgain, float ygain, LONG xpivot, LONG ypivot)
{
    if (!dib) return false;
    // A shear by no number moves pixels nowhere.
    if (!std::isfinite(xgain) || !std::isfinite(ygain)) return false;
    CDibImage tmp(*this, selection != NULL, true, true);
    if (!tmp.IsValid() || (selection && !tmp.SelectionIsValid()) || (alpha && !tmp.AlphaIsValid())) return false;

    RECT walk = {0, head.biHeight, head.biWidth, 0};
    if (selection) {
        walk = info.selectionBox;
        walk.left = std::max<LONG>(walk.left, 0);
        walk.bottom = std::max<LONG>(walk.bottom, 0);
        walk.right = std::min<LONG>(walk.right, head.biWidth);
        walk.top = std::min<LONG>(walk.top, head.biHeight);
    }
    int64_t done;
    switch (head.biBitCount) {
    case 24: done = SkewRows<24>(*this, selection, tmp, xgain, ygain, xpivot, ypivot, walk, *this); break;
    case 8: done = SkewRows<8>(*this, selection, tmp, xgain, ygain, xpivot, ypivot, walk, *this); break;
    case 4: done = SkewRows<4>(*this, selection, tmp, xgain, ygain, xpivot, ypivot, walk, *this); break;
    default: done = SkewRows<1>(*this, selection, tmp, xgain, ygain, xpivot, ypivot, walk, *this); break;
    }
    if (!selection) dibrows::ClearRowsFrom(tmp, long(done));
    Transfer(tmp);
    return true;
}
