#include "CutoutLayers.h"

#include "BrushStamp.h"
#include "effects/OverRule.h"
#include "effects/PixelLoop.h"
#include "imagelib/WorkerPool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

const int kStampBpp = 24;
const int kFullMask = 204;  // the mask cut-out's full strength, 80 % of 255
const BYTE kOpaque = 255;

bool HasPixels(const CDibImage* picture) { return picture && picture->IsValid(); }
bool HasAlpha(const CDibImage* picture) { return HasPixels(picture) && picture->AlphaIsValid(); }
bool SameSize(const CDibImage& a, const CDibImage& b)
{
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

// One alpha value by plane index, 255 for a picture without a plane.
class AlphaPlane {
public:
    explicit AlphaPlane(const CDibImage* picture) : m_plane(picture ? picture->AlphaGetBits() : nullptr) {}
    int operator[](size_t i) const { return m_plane ? m_plane[i] : 255; }

private:
    const BYTE* m_plane;
};

// The layer alpha of each coverage value at one opacity: opacity x v / 100.
struct OpacityScale {
    BYTE of[256];
    explicit OpacityScale(int opacity)
    {
        const int o = std::clamp(opacity, 0, 100);
        for (int v = 0; v < 256; ++v) of[v] = BYTE(o * v / 100);
    }
};

// The largest m with m x m < room, for room > 0.
int64_t RootBelow(int64_t room)
{
    int64_t m = int64_t(std::sqrt(double(room - 1)));
    while (m * m >= room) --m;
    while ((m + 1) * (m + 1) < room) ++m;
    return m;
}

// One row of a dab inside its picture: `count` pixels from (x, y), the first
// at plane index `index`; their stamp values are values[0], values[3], ...
struct DabRun {
    size_t index;
    const BYTE* values;
    LONG x, y, count;
};

// Calls fn(run) for every row of the dab box that lies inside a w x h
// picture, cut to the disc when asked: trunc(sqrt(dx^2 + dy^2)) <= r holds
// where dx^2 < (r + 1)^2 - dy^2. Only a 2r x 2r, 24-bit stamp makes a dab.
template <class Fn>
void ForEachDabRun(const CDibImage* stamp, DWORD w, DWORD h, LONG x, LONG y, int r, bool disc, Fn&& fn)
{
    if (r <= 0 || !HasPixels(stamp) || stamp->GetBpp() != kStampBpp) return;
    const int64_t side = int64_t(r) * 2;
    if (int64_t(stamp->GetWidth()) != side || int64_t(stamp->GetHeight()) != side) return;
    const int64_t reach = (int64_t(r) + 1) * (int64_t(r) + 1);
    const int64_t left = int64_t(x) - r, bottom = int64_t(y) - r;
    const int64_t rowFirst = std::max<int64_t>(0, -bottom), rowEnd = std::min<int64_t>(side, int64_t(h) - bottom);
    const int64_t colFirst = std::max<int64_t>(0, -left), colEnd = std::min<int64_t>(side, int64_t(w) - left);
    for (int64_t row = rowFirst; row < rowEnd; ++row) {
        int64_t first = colFirst, end = colEnd;
        if (disc) {
            const int64_t dy = row - r, half = RootBelow(reach - dy * dy);
            first = std::max(first, r - half);
            end = std::min(end, r + half + 1);
        }
        if (first >= end) continue;
        const int64_t py = bottom + row;
        fn(DabRun{size_t(py) * w + size_t(left + first), stamp->GetBits(DWORD(row)) + first * 3 + 2,
                  LONG(left + first), LONG(py), LONG(end - first)});
    }
}

// `count` pixels of row y from x take the colour, alpha untouched.
void FillRun(PixelWriter& out, LONG x, LONG y, LONG count, RGBQUAD colour)
{
    if (!out.IsRaw()) {
        for (LONG i = 0; i < count; ++i) out.Set(x + i, y, colour);
        return;
    }
    BYTE* p = out.RowAt(x, y);
    for (LONG i = 0; i < count; ++i, p += 3) {
        p[0] = colour.rgbBlue;
        p[1] = colour.rgbGreen;
        p[2] = colour.rgbRed;
    }
}

// Pixels below which rows stay on the calling thread: a dab's box is done
// sooner there than handed out, since a pool thread busy elsewhere would
// hold the whole dab up.
const int64_t kBandedPixels = int64_t(1) << 20;

// Runs rows(first, end) over the rows of a picture, `width` pixels each: in
// bands on the worker pool when its pixels are 24-bit and many, else on the
// calling thread alone (a palette picture's writes share its colour lookup).
template <class Rows>
void RunRows(bool raw, LONG width, LONG first, LONG end, Rows&& rows)
{
    if (!raw || int64_t(width) * (int64_t(end) - first) < kBandedPixels) {
        rows(first, end);
        return;
    }
    workerpool::ForEachBand(first, end, [&](LONG bandFirst, LONG bandEnd) {
        rows(bandFirst, bandEnd);
        return true;
    });
}

// The box clipped to a w x h picture; empty when nothing is left.
PixelBox Clip(const PixelBox& box, DWORD w, DWORD h)
{
    PixelBox c = {std::max<LONG>(box.left, 0), std::max<LONG>(box.bottom, 0),
                  LONG(std::min<int64_t>(box.right, w)), LONG(std::min<int64_t>(box.top, h))};
    if (c.right < c.left) c.right = c.left;
    if (c.top < c.bottom) c.top = c.bottom;
    return c;
}

// One row of a composite's input: B, G, R bytes and alphas, a missing plane
// reading 255 (step 0 over one opaque byte).
struct RowIn {
    const BYTE* bgr;
    const BYTE* alpha;
    size_t alphaStep;
};

// n pixels of row y from x: straight from a 24-bit picture's bits, else
// gathered into `scratch`.
RowIn ReadRow(const PixelReader& in, LONG x, LONG y, LONG n, std::vector<BYTE>& scratch)
{
    RowIn row = {nullptr, in.AlphaAt(x, y), 1};
    if (!row.alpha) row = {nullptr, &kOpaque, 0};
    if (in.IsRaw()) {
        row.bgr = in.RowAt(x, y);
        return row;
    }
    scratch.resize(size_t(n) * 3);
    for (LONG i = 0; i < n; ++i) {
        const RGBQUAD c = in.Get(x + i, y);
        scratch[size_t(i) * 3] = c.rgbBlue;
        scratch[size_t(i) * 3 + 1] = c.rgbGreen;
        scratch[size_t(i) * 3 + 2] = c.rgbRed;
    }
    row.bgr = scratch.data();
    return row;
}

// A composite's frame: three pictures of one size, out given an opaque
// plane when it has none, and the box clipped to them. False: no composite.
bool PrepareComposite(const CDibImage* a, const CDibImage* b, CDibImage* out, const PixelBox& box, PixelBox& clipped)
{
    if (!HasPixels(a) || !HasPixels(b) || !HasPixels(out)) return false;
    if (!SameSize(*a, *b) || !SameSize(*a, *out) || !EnsureOpaquePlane(*out)) return false;
    clipped = Clip(box, out->GetWidth(), out->GetHeight());
    return true;
}

// Calls row(a's row, b's row, out colours, out alphas, n) for every row of
// the box clipped to the three pictures; a row of out that is not 24-bit is
// written pixel by pixel afterwards.
template <class RowFn>
void CompositeRows(const CDibImage* a, const CDibImage* b, CDibImage* out, const PixelBox& box, RowFn row)
{
    PixelBox c;
    if (!PrepareComposite(a, b, out, box, c) || c.right == c.left) return;
    const LONG n = c.right - c.left;
    const PixelReader inA(*a), inB(*b);
    PixelWriter target(*out);
    BYTE* outAlpha = out->AlphaGetBits() + c.left;
    const size_t w = out->GetWidth();
    RunRows(inA.IsRaw() && inB.IsRaw() && target.IsRaw(), n, c.bottom, c.top, [&](LONG first, LONG end) {
        std::vector<BYTE> scratchA, scratchB, written(target.IsRaw() ? 0 : size_t(n) * 3);
        for (LONG y = first; y < end; ++y) {
            const RowIn rowA = ReadRow(inA, c.left, y, n, scratchA), rowB = ReadRow(inB, c.left, y, n, scratchB);
            BYTE* o = target.IsRaw() ? target.RowAt(c.left, y) : written.data();
            row(rowA, rowB, o, outAlpha + size_t(y) * w, n);
            if (target.IsRaw()) continue;
            for (LONG i = 0; i < n; ++i, o += 3) target.Set(c.left + i, y, RGBQUAD{o[0], o[1], o[2], 0});
        }
    });
}

// The soft-light blend f of layer value t onto base value b, by pair:
// with S[i] = trunc(sqrt(i / 255) x 256), L[i] = 2i - 255 and
// Q[i] = (i + 1)^2 >> 8, t > 128 gives (L[t] x S[b] >> 8) + ((255 - t) x b >> 7),
// t < 128 gives (t x b >> 7) - (L[t] x Q[b] >> 8), and 128 leaves b. Every
// pair's f lies in 0..255. Built on first use.
struct SoftLightTable {
    BYTE f[256][256];
    SoftLightTable()
    {
        int S[256], L[256], Q[256];
        for (int i = 0; i < 256; ++i) {
            S[i] = int(std::sqrt(i / 255.0) * 256.0);
            L[i] = 2 * i - 255;
            Q[i] = ((i + 1) * (i + 1)) >> 8;
        }
        for (int t = 0; t < 256; ++t)
            for (int b = 0; b < 256; ++b) {
                int v = b;
                if (t > 128) v = ((L[t] * S[b]) >> 8) + (((255 - t) * b) >> 7);
                else if (t < 128) v = ((t * b) >> 7) - ((L[t] * Q[b]) >> 8);
                f[t][b] = BYTE(v);
            }
    }
};

const SoftLightTable& Blend()
{
    static const SoftLightTable table;
    return table;
}

// One row of the soft-light composite. With ab = base alpha + 1 and
// ap = layer alpha + 1 the layer's own share is k = (256 - ab) x ap >> 8,
// the base's A = (256 - ap) x ab >> 8, the blend's C = ap x ab >> 8; a
// channel is (t x k + b x A + f x C) / (k + ab), never above 255, and the
// alpha k + ab - 1. Over an opaque base k is 0, A is 256 - ap and C is ap.
void SoftLightRow(const RowIn& base, const RowIn& layer, BYTE* out, BYTE* outAlpha, LONG n)
{
    const SoftLightTable& blend = Blend();
    // Copies, so that the writes through out need not be read back.
    const BYTE *const baseBgr = base.bgr, *const layerBgr = layer.bgr;
    const BYTE *const basePlane = base.alpha, *const layerPlane = layer.alpha;
    const size_t baseStep = base.alphaStep, layerStep = layer.alphaStep;
    const auto baseAlpha = [=](LONG i) { return basePlane[size_t(i) * baseStep]; };
    const auto layerAlpha = [=](LONG i) { return layerPlane[size_t(i) * layerStep]; };
    for (LONG i = 0; i < n;) {
        if (layerAlpha(i) == 0) {
            // A transparent layer pixel leaves the base exact: the run of them at once.
            LONG end = i + 1;
            while (end < n && layerAlpha(end) == 0) ++end;
            const size_t run = size_t(end - i);
            std::memmove(out + size_t(i) * 3, baseBgr + size_t(i) * 3, run * 3);
            if (baseStep) std::memmove(outAlpha + i, basePlane + i, run);
            else std::memset(outAlpha + i, *basePlane, run);
            i = end;
            continue;
        }
        const BYTE *b = baseBgr + size_t(i) * 3, *t = layerBgr + size_t(i) * 3;
        BYTE* o = out + size_t(i) * 3;
        const int ab = baseAlpha(i) + 1, ap = layerAlpha(i) + 1;
        if (ab == 256) {
            const int keep = 256 - ap;
            for (int ch = 0; ch < 3; ++ch) o[ch] = BYTE((b[ch] * keep + blend.f[t[ch]][b[ch]] * ap) >> 8);
            outAlpha[i++] = 255;
            continue;
        }
        const int k = ((256 - ab) * ap) >> 8, a = ((256 - ap) * ab) >> 8, c = (ap * ab) >> 8, d = k + ab;
        for (int ch = 0; ch < 3; ++ch) o[ch] = BYTE((t[ch] * k + b[ch] * a + blend.f[t[ch]][b[ch]] * c) / d);
        outAlpha[i++] = BYTE(d - 1);
    }
}

// One row of the over composite, by the shared pixel rule.
void OverRow(const RowIn& top, const RowIn& base, BYTE* out, BYTE* outAlpha, LONG n)
{
    const BYTE *t = top.bgr, *b = base.bgr, *ta = top.alpha, *ba = base.alpha;
    for (LONG i = 0; i < n; ++i, t += 3, b += 3, out += 3, ta += top.alphaStep, ba += base.alphaStep) {
        RGBQUAD mixed = {b[0], b[1], b[2], 0};
        int alpha = *ba;
        LayOver(RGBQUAD{t[0], t[1], t[2], 0}, *ta, mixed, alpha);
        out[0] = mixed.rgbBlue, out[1] = mixed.rgbGreen, out[2] = mixed.rgbRed;
        outAlpha[i] = BYTE(alpha);
    }
}

}  // namespace

bool EnsureOpaquePlane(CDibImage& picture)
{
    if (picture.AlphaIsValid()) return true;
    picture.AlphaCreate();
    if (!picture.AlphaIsValid()) return false;
    picture.AlphaSet(BYTE(255));
    return true;
}

PixelBox DabBox(LONG x, LONG y, int r)
{
    const int64_t lo = int64_t(r);
    auto fit = [](int64_t v) { return LONG(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return {fit(x - lo), fit(y - lo), fit(x + lo), fit(y + lo)};
}

PixelBox WholeBox(const CDibImage& picture)
{
    return {0, 0, LONG(std::min<DWORD>(picture.GetWidth(), INT32_MAX)),
            LONG(std::min<DWORD>(picture.GetHeight(), INT32_MAX))};
}

bool FillCutoutStamp(CDibImage& stamp, int hardness, int tool)
{
    const int core = std::clamp(hardness, 0, kCutoutHardnessMax) * kBrushProfileReach / kCutoutHardnessMax;
    return FillBrushRamp(stamp, core, tool != kCutoutPen);
}

void PaintDab(CDibImage* layer, CDibImage* coverage, const CDibImage* stamp, LONG x, LONG y, int r, RGBQUAD colour,
              int opacity)
{
    if (!HasAlpha(layer) || !HasAlpha(coverage) || !SameSize(*layer, *coverage)) return;
    const OpacityScale scale(opacity);
    BYTE* alpha = layer->AlphaGetBits();
    BYTE* cover = coverage->AlphaGetBits();
    PixelWriter out(*layer);
    ForEachDabRun(stamp, layer->GetWidth(), layer->GetHeight(), x, y, r, true, [&](const DabRun& run) {
        FillRun(out, run.x, run.y, run.count, colour);
        BYTE *a = alpha + run.index, *c = cover + run.index;
        const BYTE* v = run.values;
        for (LONG i = 0; i < run.count; ++i, v += 3)
            if (c[i] < *v) c[i] = *v, a[i] = scale.of[*v];
    });
}

void EraseLayerDab(CDibImage* layer, CDibImage* coverage, const CDibImage* stamp, LONG x, LONG y, int r, int opacity)
{
    if (!HasAlpha(layer) || !HasAlpha(coverage) || !SameSize(*layer, *coverage)) return;
    const OpacityScale scale(opacity);
    BYTE* alpha = layer->AlphaGetBits();
    BYTE* cover = coverage->AlphaGetBits();
    ForEachDabRun(stamp, layer->GetWidth(), layer->GetHeight(), x, y, r, true, [&](const DabRun& run) {
        BYTE *a = alpha + run.index, *c = cover + run.index;
        const BYTE* v = run.values;
        for (LONG i = 0; i < run.count; ++i, v += 3)
            if (c[i] > *v) c[i] = *v, a[i] = scale.of[*v];
    });
}

void EraseAlphaDab(CDibImage* target, const CDibImage* stamp, LONG x, LONG y, int r)
{
    if (!HasAlpha(target)) return;
    BYTE* alpha = target->AlphaGetBits();
    ForEachDabRun(stamp, target->GetWidth(), target->GetHeight(), x, y, r, true, [&](const DabRun& run) {
        BYTE* a = alpha + run.index;
        const BYTE* v = run.values;
        for (LONG i = 0; i < run.count; ++i, v += 3) a[i] = std::min(a[i], *v);
    });
}

void RevealDab(CDibImage* target, const CDibImage* source, const CDibImage* stamp, LONG x, LONG y, int r)
{
    if (!HasAlpha(target) || !HasPixels(source) || !SameSize(*target, *source)) return;
    BYTE* alpha = target->AlphaGetBits();
    const BYTE* capPlane = source->AlphaGetBits();
    ForEachDabRun(stamp, target->GetWidth(), target->GetHeight(), x, y, r, false, [&](const DabRun& run) {
        BYTE* a = alpha + run.index;
        const BYTE* cap = capPlane ? capPlane + run.index : &kOpaque;
        const size_t capStep = capPlane ? 1 : 0;
        const BYTE* v = run.values;
        for (LONG i = 0; i < run.count; ++i, v += 3, cap += capStep) a[i] = std::max(a[i], std::min(*v, *cap));
    });
}

void FillLayerColour(CDibImage& layer, RGBQUAD colour)
{
    if (!layer.IsValid()) return;
    PixelWriter out(layer);
    const LONG w = LONG(layer.GetWidth());
    RunRows(out.IsRaw(), w, 0, LONG(layer.GetHeight()), [&](LONG first, LONG end) {
        for (LONG y = first; y < end; ++y) FillRun(out, 0, y, w, colour);
    });
}

void WeighLayer(CDibImage& layer, const CDibImage& coverage, int opacity)
{
    if (!HasAlpha(&layer) || !HasAlpha(&coverage) || !SameSize(layer, coverage)) return;
    const OpacityScale scale(opacity);
    BYTE* alpha = layer.AlphaGetBits();
    const BYTE* cover = coverage.AlphaGetBits();
    const size_t w = layer.GetWidth();
    RunRows(true, LONG(w), 0, LONG(layer.GetHeight()), [&](LONG first, LONG end) {
        for (size_t i = size_t(first) * w, n = size_t(end) * w; i < n; ++i) alpha[i] = scale.of[cover[i]];
    });
}

void ClearLayer(CDibImage& layer, CDibImage& coverage)
{
    if (layer.AlphaIsValid()) layer.AlphaSet(BYTE(0));
    if (coverage.AlphaIsValid()) coverage.AlphaSet(BYTE(0));
}

void CompositeSoftLight(const CDibImage* base, const CDibImage* layer, CDibImage* out, const PixelBox& box)
{
    CompositeRows(base, layer, out, box, SoftLightRow);
}

void CompositeOver(const CDibImage* top, const CDibImage* base, CDibImage* out, const PixelBox& box)
{
    CompositeRows(top, base, out, box, OverRow);
}

bool NonTransparentBounds(const CDibImage& picture, RECT& topDown)
{
    const LONG w = LONG(picture.GetWidth()), h = LONG(picture.GetHeight());
    if (!picture.IsValid() || w <= 0 || h <= 0) return false;
    LONG left = w, right = -1, bottom = h, top = -1;
    const BYTE* plane = picture.AlphaGetBits();
    if (!plane) {
        left = 0, right = w - 1, bottom = 0, top = h - 1;
    } else {
        for (LONG y = 0; y < h; ++y) {
            const BYTE* row = plane + size_t(y) * size_t(w);
            for (LONG x = 0; x < w; ++x)
                if (row[x]) {
                    left = std::min(left, x), right = std::max(right, x);
                    bottom = std::min(bottom, y), top = std::max(top, y);
                }
        }
        if (right < 0) return false;
    }
    topDown = {left, h - 1 - top, right + 1, h - bottom};
    return true;
}

bool CropToOpaque(CDibImage& picture)
{
    RECT box;
    if (!NonTransparentBounds(picture, box)) return picture.IsValid();
    if (box.left == 0 && box.top == 0 && box.right == LONG(picture.GetWidth()) &&
        box.bottom == LONG(picture.GetHeight()))
        return true;
    return picture.Crop(box);
}

bool MaskCutout(const CDibImage& source, const CDibImage& mask, CDibImage& out)
{
    out.Destroy();
    if (!HasPixels(&source) || !HasPixels(&mask) || !SameSize(source, mask)) return false;
    out.Copy(source, true, true, true);
    if (!out.IsValid()) return false;
    if (!out.AlphaIsValid()) out.AlphaCreate();
    if (!out.AlphaIsValid()) {
        out.Destroy();
        return false;
    }
    const AlphaPlane kept(&source), masked(&mask);
    BYTE* alpha = out.AlphaGetBits();
    const size_t n = size_t(out.GetWidth()) * out.GetHeight();
    for (size_t i = 0; i < n; ++i) alpha[i] = BYTE(std::min(255, kept[i] * masked[i] / kFullMask));
    // The crop follows the mask, not the source's own transparent pixels.
    RECT box;
    if (!NonTransparentBounds(mask, box)) return true;
    if (box.left == 0 && box.top == 0 && box.right == LONG(out.GetWidth()) && box.bottom == LONG(out.GetHeight()))
        return true;
    if (!out.Crop(box)) {
        out.Destroy();
        return false;
    }
    return true;
}
