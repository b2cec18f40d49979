// TransformImage: the inverse mapping walks the destination with integer
// additions only; samples are read straight from the source rows.
#include "AffineResample.h"
#include "AffineMatrix.h"
#include "imagelib/WorkerPool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The source as the samplers read it: colour and alpha of (x, y), y counted
// from the top. Outside the picture the colour is that of stored pixel
// (0, 0) (or the transparent colour) and the alpha 0, as the picture's own
// readers answer.
class Source {
public:
    explicit Source(const CDibImage& img)
        : m_bits(img.GetBits(0)), m_stride(img.GetEffWidth()), m_w(LONG(img.GetWidth())), m_h(LONG(img.GetHeight())),
          m_bpp(img.GetBpp()), m_alpha(img.AlphaGetBits()), m_outside(img.GetPixelColor(-1, -1))
    {
        memset(m_palette, 0, sizeof m_palette);
        if (img.GetNumColors()) memcpy(m_palette, img.GetPalette(), std::min<DWORD>(img.GetNumColors(), 256) * 4);
    }

    LONG Width() const { return m_w; }
    LONG Height() const { return m_h; }
    int Bpp() const { return m_bpp; }
    bool HasAlpha() const { return m_alpha != nullptr; }
    // Stored pixels and alpha of row y counted from the top.
    const BYTE* Row(LONG y) const { return m_bits + size_t(m_h - 1 - y) * m_stride; }
    const BYTE* AlphaRow(LONG y) const { return m_alpha + size_t(m_h - 1 - y) * m_w; }
    bool Inside(LONG x, LONG y) const { return x >= 0 && y >= 0 && x < m_w && y < m_h; }

    // Blue, green, red and alpha of a pixel inside the picture.
    void ReadInside(LONG x, LONG y, int out[4]) const
    {
        const LONG stored = m_h - 1 - y;
        const BYTE* row = m_bits + size_t(stored) * m_stride;
        RGBQUAD c;
        switch (m_bpp) {
        case 24: c = RGBQUAD{row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 0}; break;
        case 8: c = m_palette[row[x]]; break;
        case 4: c = m_palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F]; break;
        default: c = m_palette[(row[x >> 3] >> (7 - (x & 7))) & 1]; break;
        }
        out[0] = c.rgbBlue;
        out[1] = c.rgbGreen;
        out[2] = c.rgbRed;
        out[3] = m_alpha ? m_alpha[size_t(stored) * m_w + x] : 255;
    }
    void Read(LONG x, LONG y, int out[4]) const
    {
        if (Inside(x, y)) return ReadInside(x, y, out);
        out[0] = m_outside.rgbBlue;
        out[1] = m_outside.rgbGreen;
        out[2] = m_outside.rgbRed;
        out[3] = 0;
    }

private:
    const BYTE* m_bits;
    size_t m_stride;
    LONG m_w, m_h;
    int m_bpp;
    const BYTE* m_alpha;
    RGBQUAD m_outside;
    RGBQUAD m_palette[256];
};

int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// A float product truncated toward zero, held inside the int64 range.
int64_t Trunc64(double v)
{
    if (!(v > -9.0e18)) return v != v ? 0 : INT64_MIN;
    if (!(v < 9.0e18)) return INT64_MAX;
    return int64_t(v);
}

void SampleNearest(const Source& s, LONG sx, LONG sy, int, int, int out[4])
{
    s.ReadInside(sx, sy, out);
    if (!s.HasAlpha()) out[3] = 255;
}

// Each axis's weights sum to exactly 1 << kWeightBits for every fraction of
// a pixel, so that a flat picture stays flat; a mix is summed in 64 bits.
constexpr int kWeightBits = 14;
constexpr int kOne = 1 << kWeightBits;

// The weights of the four pixels around a point `fraction` / 256 of a pixel
// past the second of them (cubic convolution, a = -1): each rounded, the
// largest taking what the rounding left over.
const int (*BicubicTaps())[4]
{
    static const struct Table {
        int taps[256][4];
        Table()
        {
            const auto cubic = [](double x) {
                return x <= 1.0 ? x * x * x - 2.0 * x * x + 1.0 : -x * x * x + 5.0 * x * x - 8.0 * x + 4.0;
            };
            for (int f = 0; f < 256; f++) {
                const double t = f / 256.0;
                const double exact[4] = {cubic(1.0 + t), cubic(t), cubic(1.0 - t), cubic(2.0 - t)};
                int sum = 0;
                for (int i = 0; i < 4; i++) sum += taps[f][i] = int(std::lround(exact[i] * kOne));
                taps[f][t < 0.5 ? 1 : 2] += kOne - sum;
            }
        }
    } table;
    return table.taps;
}

// The colour and alpha of Taps x Taps pixels from (x0, y0) mixed with the
// weights wx[i] x wy[j]: the colours times alpha and the alpha in one pass,
// divided once, so that what alpha 0 hides takes no part (nor does the
// outside of the picture, alpha 0 too). A mix of hidden pixels only takes
// the colour of the pixel nearest the point, (nearX, nearY).
template <int Taps>
void Mix(const Source& s, LONG x0, LONG y0, const int (&wx)[Taps], const int (&wy)[Taps], LONG nearX, LONG nearY,
         int out[4])
{
    const int shift = 2 * kWeightBits;
    const int64_t half = int64_t(1) << (shift - 1);
    const bool inside = s.Inside(x0, y0) && s.Inside(x0 + Taps - 1, y0 + Taps - 1);
    int64_t sum[4] = {0, 0, 0, 0};
    if (inside && s.Bpp() == 24 && !s.HasAlpha()) {
        // Opaque throughout: the colours as they are, straight from the
        // rows, each row summed across first.
        for (int j = 0; j < Taps; j++) {
            const BYTE* p = s.Row(y0 + j) + size_t(x0) * 3;
            for (int ch = 0; ch < 3; ch++) {
                int row = 0;
                for (int i = 0; i < Taps; i++) row += wx[i] * p[3 * i + ch];
                sum[ch] += int64_t(wy[j]) * row;
            }
        }
        for (int ch = 0; ch < 3; ch++) out[ch] = Clamp255(int((sum[ch] + half) >> shift));
        out[3] = 255;
        return;
    }
    for (int j = 0; j < Taps; j++) {
        int64_t row[4] = {0, 0, 0, 0};
        for (int i = 0; i < Taps; i++) {
            int c[4];
            if (inside) s.ReadInside(x0 + i, y0 + j, c);
            else s.Read(x0 + i, y0 + j, c);
            for (int ch = 0; ch < 3; ch++) row[ch] += int64_t(wx[i]) * (c[ch] * c[3]);
            row[3] += wx[i] * c[3];
        }
        for (int ch = 0; ch < 4; ch++) sum[ch] += wy[j] * row[ch];
    }
    if (sum[3] <= 0) {
        s.ReadInside(nearX, nearY, out);
        out[3] = 0;
        return;
    }
    const double unit = 1.0 / double(sum[3]);
    for (int ch = 0; ch < 3; ch++) out[ch] = Clamp255(int(std::floor(double(sum[ch]) * unit + 0.5)));
    // A picture without an alpha plane stays opaque up to its edges.
    out[3] = s.HasAlpha() ? Clamp255(int((sum[3] + half) >> shift)) : 255;
}

// The pixel nearest the point s + f / 256 along an axis of `size` pixels.
LONG Nearest(LONG s, int f, LONG size) { return std::min(s + (f >= 128), size - 1); }

void SampleBilinear(const Source& s, LONG sx, LONG sy, int fx, int fy, int out[4])
{
    const int wx[2] = {(256 - fx) << 6, fx << 6}, wy[2] = {(256 - fy) << 6, fy << 6};
    Mix(s, sx, sy, wx, wy, Nearest(sx, fx, s.Width()), Nearest(sy, fy, s.Height()), out);
}

void SampleBicubic(const Source& s, LONG sx, LONG sy, int fx, int fy, int out[4])
{
    const int(&tx)[4] = BicubicTaps()[fx];
    const int(&ty)[4] = BicubicTaps()[fy];
    Mix(s, sx - 1, sy - 1, tx, ty, Nearest(sx, fx, s.Width()), Nearest(sy, fy, s.Height()), out);
}

// The inverse mapping: the source position of destination pixel (i, k) in
// 16.16, row k counted from the top, is row + i * step per row k. A pixel
// is drawn when its position lies in the W x H source; the sampler reads at
// the position less `back`, held to [0, maxX] x [0, maxY].
struct Walk {
    int64_t w, h;
    int64_t x0, y0;            // position of pixel (0, 0)
    int64_t stepX, stepY;      // per column
    int64_t rowX, rowY;        // per row (subtracted)
    int64_t back;
    int64_t maxX, maxY;
    LONG W, H;

    bool Lands(int64_t x16, int64_t y16) const
    {
        return (x16 >> 16) >= 0 && (y16 >> 16) >= 0 && (x16 >> 16) < W && (y16 >> 16) < H;
    }
    // The position of pixel (i, k), as the walk reaches it by additions.
    void At(int64_t i, int64_t k, int64_t* x16, int64_t* y16) const
    {
        *x16 = x0 + i * stepX - k * rowX;
        *y16 = y0 + i * stepY - k * rowY;
    }
};

// The walk of a W x H source through m, with the destination's box; false
// where TransformImage makes nothing.
bool Plan(LONG W, LONG H, const float m[6], int quality, AffineGrid grid, Walk* walk)
{
    if (W <= 0 || H <= 0) return false;
    // The centred grid's box is the exact one where the matrix is of whole
    // numbers: a quarter turn keeps every row and column.
    RECT box = {0, 0, W, H};
    if (grid == kAffineGridCentred) TransformRectBoundsExact(&box, m);
    else TransformRectBounds(&box, m);
    const LONG minX = box.left, minY = box.top;
    const int64_t w = int64_t(box.right) - minX, h = int64_t(box.bottom) - minY;
    if (w < 1 || h < 1 || w > INT32_MAX || h > INT32_MAX) return false;

    const double m11 = m[0], m12 = m[1], m21 = m[2], m22 = m[3];
    const int64_t D = Trunc64((m11 * m22 - m12 * m21) * 65536.0);
    const int64_t D2 = Trunc64((m12 * m21 - m11 * m22) * 65536.0);
    // A singular matrix has no inverse to walk.
    if (D == 0 || D2 == 0) return false;

    const float tx = float(-minX) + m[4], ty = float(-minY) + m[5];
    const double Dd = double(D), D2d = double(D2);
    const int64_t B = Trunc64((double(tx) * m22 - double(ty) * m21) * 65536.0 / Dd * 65536.0);
    const int64_t Cxx = Trunc64(m22 * 65536.0 / Dd * 65536.0);
    const int64_t Exy = Trunc64(m21 * 65536.0 / Dd * 65536.0);
    const int64_t B2 = Trunc64((double(tx) * m12 - double(ty) * m11) * 65536.0 / D2d * 65536.0);
    const int64_t Cyx = Trunc64(m12 * 65536.0 / D2d * 65536.0);
    const int64_t Eyy = Trunc64(m11 * 65536.0 / D2d * 65536.0);

    // Shifted: pixel (0, 0) is point (1, 1), read where it lands. Centred:
    // it is point (0.5, 0.5), and a pixel's middle lies half a pixel past
    // its corner; nearest reads the pixel the point falls in.
    const bool centred = grid == kAffineGridCentred;
    const int64_t half = 1 << 15;
    const int64_t back = centred && quality != kAffineNearest ? half : 0;
    // Centred reads stop at the middle of the edge pixels: an edge pixel
    // shows itself, not a blend with the transparent outside.
    const auto last = [back](LONG size) { return back ? int64_t(size - 1) << 16 : (int64_t(size) << 16) - 1; };
    *walk = {w, h,
             centred ? (Cxx - Exy) / 2 - B : Cxx - Exy - B,
             centred ? (Cyx - Eyy) / 2 - B2 : Cyx - Eyy - B2,
             Cxx, Cyx, Exy, Eyy, back, last(W), last(H), W, H};
    return true;
}

// dst made for the walk's box: black and fully transparent.
bool MakeDestination(CDibImage* dst, const Walk& walk)
{
    if (!dst->Create(DWORD(walk.w), DWORD(walk.h), 24, dst->GetType())) return false;
    dst->Clear(0);
    dst->AlphaCreate();
    return dst->AlphaIsValid();
}

using Sampler = void (*)(const Source&, LONG, LONG, int, int, int[4]);

// The pixel the walk draws at position (x16, y16); false where it lies
// outside the source and the pixel stays black and see-through.
template <Sampler Sample>
bool SampleAt(const Source& s, const Walk& walk, int64_t x16, int64_t y16, int px[4])
{
    if (!walk.Lands(x16, y16)) return false;
    const int64_t x = std::clamp(x16 - walk.back, int64_t(0), walk.maxX);
    const int64_t y = std::clamp(y16 - walk.back, int64_t(0), walk.maxY);
    Sample(s, LONG(x >> 16), LONG(y >> 16), int((x >> 8) & 0xFF), int((y >> 8) & 0xFF), px);
    return true;
}

// Rows are independent: bands of them on the worker pool, each starting
// from its first row's position. read(x16, y16, px) gives the pixel at a
// position of the walk, or false to leave it black and see-through.
template <class Read>
void Resample(const Walk& walk, CDibImage& dst, Read read)
{
    BYTE* alphaPlane = dst.AlphaGetBits();
    workerpool::ForEachBand(0, LONG(walk.h), [&](LONG first, LONG end) {
        int64_t rowX = walk.x0 - first * walk.rowX, rowY = walk.y0 - first * walk.rowY;
        for (int64_t k = first; k < end; k++, rowX -= walk.rowX, rowY -= walk.rowY) {
            const DWORD stored = DWORD(walk.h - 1 - k);
            BYTE* out = dst.GetBits(stored);
            BYTE* outAlpha = alphaPlane + size_t(stored) * size_t(walk.w);
            int64_t x16 = rowX, y16 = rowY;
            for (int64_t i = 0; i < walk.w; i++, x16 += walk.stepX, y16 += walk.stepY, out += 3) {
                int px[4];
                if (!read(x16, y16, px)) continue;
                out[0] = BYTE(px[0]);
                out[1] = BYTE(px[1]);
                out[2] = BYTE(px[2]);
                outAlpha[i] = BYTE(px[3]);
            }
        }
        return true;
    });
}

// dst through walk, or, with a view, through the view (a nearest walk over
// walk's box) of what walk would make: each pixel of that box that the view
// picks is sampled as the whole box would have it, and no other.
template <Sampler Sample>
void Render(const Source& s, const Walk& walk, const Walk* view, CDibImage& dst)
{
    if (!view) {
        Resample(walk, dst, [&](int64_t x16, int64_t y16, int px[4]) { return SampleAt<Sample>(s, walk, x16, y16, px); });
        return;
    }
    Resample(*view, dst, [&](int64_t x16, int64_t y16, int px[4]) {
        if (!view->Lands(x16, y16)) return false;
        int64_t x, y;
        walk.At(x16 >> 16, y16 >> 16, &x, &y);
        return SampleAt<Sample>(s, walk, x, y, px);
    });
}

void RenderWith(int quality, const Source& s, const Walk& walk, const Walk* view, CDibImage& dst)
{
    if (quality == kAffineBicubic) Render<SampleBicubic>(s, walk, view, dst);
    else if (quality == kAffineBilinear) Render<SampleBilinear>(s, walk, view, dst);
    else Render<SampleNearest>(s, walk, view, dst);
}

}  // namespace

void TransformImage(CDibImage* src, CDibImage* dst, const float m[6], int quality, AffineGrid grid)
{
    if (!src || !dst || src == dst || !m || !src->IsValid()) return;
    Walk walk;
    if (!Plan(LONG(src->GetWidth()), LONG(src->GetHeight()), m, quality, grid, &walk)) return;
    if (!MakeDestination(dst, walk)) return;
    RenderWith(quality, Source(*src), walk, nullptr, *dst);
}

void TransformImageThrough(CDibImage* src, CDibImage* dst, const float m[6], int quality, const float view[6])
{
    if (!src || !dst || src == dst || !m || !view || !src->IsValid()) return;
    Walk walk, shown;
    if (!Plan(LONG(src->GetWidth()), LONG(src->GetHeight()), m, quality, kAffineGridCentred, &walk)) return;
    if (!Plan(LONG(walk.w), LONG(walk.h), view, kAffineNearest, kAffineGridCentred, &shown)) return;
    if (!MakeDestination(dst, shown)) return;
    RenderWith(quality, Source(*src), walk, &shown, *dst);
}
