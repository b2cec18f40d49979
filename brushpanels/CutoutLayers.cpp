#include "CutoutLayers.h"

#include "BrushStamp.h"
#include "effects/OverRule.h"
#include "effects/PixelLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace {

const int kStampBpp = 24;
const int kFullMask = 204;  // the mask cut-out's full strength, 80 % of 255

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

// Calls fn(plane index, stamp value[, x, y]) for every pixel of the dab box that
// lies inside a w x h picture, and inside the disc when asked. Only a
// 2r x 2r, 24-bit stamp makes a dab.
template <class Fn>
void ForEachDabPixel(const CDibImage* stamp, DWORD w, DWORD h, LONG x, LONG y, int r, bool disc, Fn&& fn)
{
    if (r <= 0 || !HasPixels(stamp) || stamp->GetBpp() != kStampBpp) return;
    const int64_t side = int64_t(r) * 2;
    if (int64_t(stamp->GetWidth()) != side || int64_t(stamp->GetHeight()) != side) return;
    const int64_t reach = (int64_t(r) + 1) * (int64_t(r) + 1);  // trunc(sqrt(d2)) <= r
    const int64_t left = int64_t(x) - r, bottom = int64_t(y) - r;
    const int64_t rowFirst = std::max<int64_t>(0, -bottom), rowEnd = std::min<int64_t>(side, int64_t(h) - bottom);
    const int64_t colFirst = std::max<int64_t>(0, -left), colEnd = std::min<int64_t>(side, int64_t(w) - left);
    for (int64_t row = rowFirst; row < rowEnd; ++row) {
        const BYTE* values = stamp->GetBits(DWORD(row));
        const int64_t dy = row - r, py = bottom + row;
        for (int64_t col = colFirst; col < colEnd; ++col) {
            const int64_t dx = col - r;
            if (disc && dx * dx + dy * dy >= reach) continue;
            if constexpr (std::is_invocable_v<Fn, size_t, int, LONG, LONG>)
                fn(size_t(py) * w + size_t(left + col), values[col * 3 + 2], LONG(left + col), LONG(py));
            else
                fn(size_t(py) * w + size_t(left + col), values[col * 3 + 2]);
        }
    }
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


// A composite's frame: three pictures of one size, out given an opaque
// plane when it has none, and the box clipped to them. False: no composite.
bool PrepareComposite(const CDibImage* a, const CDibImage* b, CDibImage* out, const PixelBox& box, PixelBox& clipped)
{
    if (!HasPixels(a) || !HasPixels(b) || !HasPixels(out)) return false;
    if (!SameSize(*a, *b) || !SameSize(*a, *out) || !EnsureOpaquePlane(*out)) return false;
    clipped = Clip(box, out->GetWidth(), out->GetHeight());
    return true;
}

// Soft-light tables, built on first use.
struct SoftLightTables {
    int S[256], L[256], Q[256];
    SoftLightTables()
    {
        for (int i = 0; i < 256; ++i) {
            S[i] = int(std::sqrt(i / 255.0) * 256.0);
            L[i] = 2 * i - 255;
            Q[i] = ((i + 1) * (i + 1)) >> 8;
        }
    }
};

const SoftLightTables& Tables()
{
    static const SoftLightTables tables;
    return tables;
}

// Layer value t blended onto base value b, each weighed: k the layer's own
// share, a the base's, c the blend's, d their sum.
inline BYTE SoftLightChannel(const SoftLightTables& tb, int t, int b, int k, int a, int c, int d)
{
    int f = b;
    if (t > 128) f = ((tb.L[t] * tb.S[b]) >> 8) + (((255 - t) * b) >> 7);
    else if (t < 128) f = ((t * b) >> 7) - ((tb.L[t] * tb.Q[b]) >> 8);
    if (d == 256 && k == 0 && a == 0) return BYTE(std::clamp(f, 0, 255));  // both opaque: the blend alone
    return BYTE(std::clamp((t * k + b * a + f * c) / d, 0, 255));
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
    const int o = std::clamp(opacity, 0, 100);
    const DWORD w = layer->GetWidth();
    BYTE* alpha = layer->AlphaGetBits();
    BYTE* cover = coverage->AlphaGetBits();
    PixelWriter out(*layer);
    ForEachDabPixel(stamp, w, layer->GetHeight(), x, y, r, true, [&](size_t i, int v, LONG px, LONG py) {
        out.Set(px, py, colour);
        if (cover[i] < v) {
            cover[i] = BYTE(v);
            alpha[i] = BYTE(o * v / 100);
        }
    });
}

void EraseLayerDab(CDibImage* layer, CDibImage* coverage, const CDibImage* stamp, LONG x, LONG y, int r, int opacity)
{
    if (!HasAlpha(layer) || !HasAlpha(coverage) || !SameSize(*layer, *coverage)) return;
    const int o = std::clamp(opacity, 0, 100);
    BYTE* alpha = layer->AlphaGetBits();
    BYTE* cover = coverage->AlphaGetBits();
    ForEachDabPixel(stamp, layer->GetWidth(), layer->GetHeight(), x, y, r, true, [&](size_t i, int v) {
        if (cover[i] > v) {
            cover[i] = BYTE(v);
            alpha[i] = BYTE(o * v / 100);
        }
    });
}

void EraseAlphaDab(CDibImage* target, const CDibImage* stamp, LONG x, LONG y, int r)
{
    if (!HasAlpha(target)) return;
    BYTE* alpha = target->AlphaGetBits();
    ForEachDabPixel(stamp, target->GetWidth(), target->GetHeight(), x, y, r, true, [&](size_t i, int v) {
        if (alpha[i] > v) alpha[i] = BYTE(v);
    });
}

void RevealDab(CDibImage* target, const CDibImage* source, const CDibImage* stamp, LONG x, LONG y, int r)
{
    if (!HasAlpha(target) || !HasPixels(source) || !SameSize(*target, *source)) return;
    BYTE* alpha = target->AlphaGetBits();
    const AlphaPlane cap(source);
    ForEachDabPixel(stamp, target->GetWidth(), target->GetHeight(), x, y, r, false, [&](size_t i, int v) {
        const int raised = std::min(v, cap[i]);
        if (alpha[i] < raised) alpha[i] = BYTE(raised);
    });
}

void FillLayerColour(CDibImage& layer, RGBQUAD colour)
{
    if (!layer.IsValid()) return;
    PixelWriter out(layer);
    const LONG w = LONG(layer.GetWidth()), h = LONG(layer.GetHeight());
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) out.Set(x, y, colour);
}

void WeighLayer(CDibImage& layer, const CDibImage& coverage, int opacity)
{
    if (!HasAlpha(&layer) || !HasAlpha(&coverage) || !SameSize(layer, coverage)) return;
    const int o = std::clamp(opacity, 0, 100);
    BYTE* alpha = layer.AlphaGetBits();
    const BYTE* cover = coverage.AlphaGetBits();
    const size_t n = size_t(layer.GetWidth()) * layer.GetHeight();
    for (size_t i = 0; i < n; ++i) alpha[i] = BYTE(cover[i] * o / 100);
}

void ClearLayer(CDibImage& layer, CDibImage& coverage)
{
    if (layer.AlphaIsValid()) layer.AlphaSet(BYTE(0));
    if (coverage.AlphaIsValid()) coverage.AlphaSet(BYTE(0));
}

void CompositeSoftLight(const CDibImage* base, const CDibImage* layer, CDibImage* out, const PixelBox& box)
{
    PixelBox c;
    if (!PrepareComposite(base, layer, out, box, c)) return;
    const DWORD w = out->GetWidth();
    const SoftLightTables& tb = Tables();
    const PixelReader under(*base), over(*layer);
    PixelWriter target(*out);
    const AlphaPlane baseAlpha(base), layerAlpha(layer);
    BYTE* outAlpha = out->AlphaGetBits();
    const bool raw = under.IsRaw() && over.IsRaw() && target.IsRaw();
    for (LONG y = c.bottom; y < c.top; ++y)
        for (LONG x = c.left; x < c.right; ++x) {
            const size_t i = size_t(y) * w + size_t(x);
            const int layerA = layerAlpha[i];
            if (layerA == 0) {
                // A transparent layer pixel leaves the base exact.
                if (raw) std::copy_n(under.RowAt(x, y), 3, target.RowAt(x, y));
                else target.Set(x, y, under.Get(x, y));
                outAlpha[i] = BYTE(baseAlpha[i]);
                continue;
            }
            const RGBQUAD b = under.Get(x, y), t = over.Get(x, y);
            const int ab = baseAlpha[i] + 1, ap = layerA + 1;
            const int k = ((256 - ab) * ap) >> 8, a = ((256 - ap) * ab) >> 8, m = (ap * ab) >> 8, d = k + ab;
            RGBQUAD o = b;
            o.rgbRed = SoftLightChannel(tb, t.rgbRed, b.rgbRed, k, a, m, d);
            o.rgbGreen = SoftLightChannel(tb, t.rgbGreen, b.rgbGreen, k, a, m, d);
            o.rgbBlue = SoftLightChannel(tb, t.rgbBlue, b.rgbBlue, k, a, m, d);
            target.Set(x, y, o);
            outAlpha[i] = BYTE(k + ab - 1);
        }
}

void CompositeOver(const CDibImage* top, const CDibImage* base, CDibImage* out, const PixelBox& box)
{
    PixelBox c;
    if (!PrepareComposite(top, base, out, box, c)) return;
    const DWORD w = out->GetWidth();
    const PixelReader over(*top), under(*base);
    PixelWriter target(*out);
    const AlphaPlane topAlpha(top), baseAlpha(base);
    BYTE* outAlpha = out->AlphaGetBits();
    for (LONG y = c.bottom; y < c.top; ++y)
        for (LONG x = c.left; x < c.right; ++x) {
            const size_t i = size_t(y) * w + size_t(x);
            RGBQUAD b = under.Get(x, y);
            int ab = baseAlpha[i];
            LayOver(over.Get(x, y), topAlpha[i], b, ab);
            target.Set(x, y, b);
            outAlpha[i] = BYTE(ab);
        }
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
