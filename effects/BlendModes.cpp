// The 24 layer blend modes of the layer merge: a blend value per channel or
// per pixel, composited with both alpha planes over the placed overlap.
#include "BlendModes.h"
#include "LayerPlacement.h"
#include "PixelLoop.h"
#include "ToneMath.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Per-channel modes are looked up in a 256 x 256 table [t][b], built once.
using ChannelTableSet = std::array<std::unique_ptr<BYTE[]>, 25>;

const BYTE* ChannelTableOf(int mode)
{
    static const ChannelTableSet tables = [] {
        ChannelTableSet set;
        for (int m = 0; m < 25; m++) {
            if (blend::ChannelValue(m, 0, 0) < 0) continue;
            set[size_t(m)].reset(new BYTE[65536]);
            for (int t = 0; t < 256; t++)
                for (int b = 0; b < 256; b++) set[size_t(m)][size_t(t) * 256 + size_t(b)] = BYTE(blend::ChannelValue(m, t, b));
        }
        return set;
    }();
    return tables[size_t(mode)].get();
}

// The compositing weights of every (top alpha, bottom alpha) pair.
const blend::Weights& WeightsOf(int topAlpha, int bottomAlpha)
{
    static const std::vector<blend::Weights> table = [] {
        std::vector<blend::Weights> w(65536);
        for (int a = 0; a < 256; a++)
            for (int b = 0; b < 256; b++) w[size_t(a) * 256 + size_t(b)] = blend::WeightsFor(a, b);
        return w;
    }();
    return table[size_t(topAlpha) * 256 + size_t(bottomAlpha)];
}

bool Dissolve(int mode) { return mode == 1; }

// Where both layers are opaque a per-channel mode's result is its blend
// value itself: such runs go through a span of bytes at once, as plain
// arithmetic the compiler can vectorise, or through the table for the modes
// that divide by the top value or take roots.
using OpaqueSpan = void (*)(const BYTE* top, const BYTE* bottom, BYTE* out, size_t n, const BYTE* table);

template <int Mode>
void FormulaSpan(const BYTE* top, const BYTE* bottom, BYTE* out, size_t n, const BYTE*)
{
    // out may be bottom: each chunk of bottom is read into a buffer first.
    BYTE buffer[768];
    for (size_t start = 0; start < n; start += sizeof buffer) {
        const size_t m = std::min(sizeof buffer, n - start);
        std::copy(bottom + start, bottom + start + m, buffer);
        const BYTE* t = top + start;
        BYTE* o = out + start;
        for (size_t i = 0; i < m; i++) o[i] = BYTE(blend::ChannelValue(Mode, t[i], buffer[i]));
    }
}

void TableSpan(const BYTE* top, const BYTE* bottom, BYTE* out, size_t n, const BYTE* table)
{
    for (size_t i = 0; i < n; i++) out[i] = table[size_t(top[i]) * 256 + bottom[i]];
}

OpaqueSpan OpaqueSpanOf(int mode)
{
    switch (mode) {
    case 2: return FormulaSpan<2>;
    case 3: return FormulaSpan<3>;
    case 5: return FormulaSpan<5>;
    case 7: return FormulaSpan<7>;
    case 8: return FormulaSpan<8>;
    case 10: return FormulaSpan<10>;
    case 12: return FormulaSpan<12>;
    case 14: return FormulaSpan<14>;
    case 16: return FormulaSpan<16>;
    case 17: return FormulaSpan<17>;
    case 18: return FormulaSpan<18>;
    case 19: return FormulaSpan<19>;
    case 20: return FormulaSpan<20>;
    case 4:
    case 9:
    case 13:
    case 15: return TableSpan;
    default: return nullptr;
    }
}

enum class ValueKind { Dissolve, Table, Pixel };

// One pixel: the blend value of top over bottom composited with both alphas.
// Bytes are blue, green, red; the result goes to o and its alpha is returned.
template <ValueKind Kind>
inline BYTE BlendPixel(int mode, const BYTE* table, const blend::Weights* weights, const BYTE* t, const BYTE* b,
                       int at, int ab, BYTE* o)
{
    BYTE v[3];
    if (Kind == ValueKind::Dissolve) {
        at = std::rand() % 255 < at ? 255 : 0;
        v[0] = t[0], v[1] = t[1], v[2] = t[2];
    } else if (Kind == ValueKind::Table) {
        v[0] = table[size_t(t[0]) * 256 + b[0]];
        v[1] = table[size_t(t[1]) * 256 + b[1]];
        v[2] = table[size_t(t[2]) * 256 + b[2]];
    } else {
        const RGBQUAD p = blend::PixelValue(mode, Rgb(t[2], t[1], t[0]), Rgb(b[2], b[1], b[0]));
        v[0] = p.rgbBlue, v[1] = p.rgbGreen, v[2] = p.rgbRed;
    }
    const blend::Weights& w = weights[size_t(at) * 256 + size_t(ab)];
    if (w.pure) {
        o[0] = v[0], o[1] = v[1], o[2] = v[2];
        return 255;
    }
    for (int c = 0; c < 3; c++) o[c] = blend::Compose(w, t[c], v[c], b[c]);
    return w.none ? 0 : w.alpha;
}

// The overlap row by row, straight through the bytes of 24-bit rows and
// through the pixel accessors otherwise.
template <ValueKind Kind>
void BlendRows(int mode, const BYTE* table, const CDibImage& top, const CDibImage& bottom, CDibImage& out,
               const LayerPlacement& p)
{
    const blend::Weights* weights = &WeightsOf(0, 0);
    const OpaqueSpan span = Kind == ValueKind::Table ? OpaqueSpanOf(mode) : nullptr;
    const BYTE* topAlpha = top.AlphaGetBits();
    const BYTE* bottomAlpha = bottom.AlphaGetBits();
    BYTE* outAlpha = out.AlphaGetBits();
    const size_t tw = top.GetWidth(), bw = bottom.GetWidth();
    const bool raw = top.GetBpp() == 24 && bottom.GetBpp() == 24 && out.GetBpp() == 24;
    const PixelReader over(top), under(bottom);
    PixelWriter target(out);
    const auto rows = [&](LONG first, LONG end) {
        for (LONG row = first; row < end; row++) {
            const LONG tRow = row - p.dy;
            const BYTE* ta = topAlpha ? topAlpha + size_t(tRow) * tw : nullptr;
            const BYTE* ba = bottomAlpha ? bottomAlpha + size_t(row) * bw : nullptr;
            BYTE* oa = outAlpha ? outAlpha + size_t(row) * bw : nullptr;
            if (raw) {
                const BYTE* tp = top.GetBits(DWORD(tRow));
                const BYTE* bp = bottom.GetBits(DWORD(row));
                BYTE* op = out.GetBits(DWORD(row));
                for (LONG col = p.left; col < p.right; col++) {
                    const size_t tx = size_t(col - p.dx);
                    if (span && ta && ba && ta[tx] == 255 && ba[col] == 255) {
                        LONG end = col + 1;
                        while (end < p.right && ta[size_t(end - p.dx)] == 255 && ba[end] == 255) end++;
                        span(tp + tx * 3, bp + size_t(col) * 3, op + size_t(col) * 3, size_t(end - col) * 3, table);
                        if (oa) std::fill(oa + col, oa + end, BYTE(255));
                        col = end - 1;
                        continue;
                    }
                    const BYTE a = BlendPixel<Kind>(mode, table, weights, tp + tx * 3, bp + size_t(col) * 3,
                                                    ta ? ta[tx] : 0, ba ? ba[col] : 0, op + size_t(col) * 3);
                    if (oa) oa[col] = a;
                }
                continue;
            }
            for (LONG col = p.left; col < p.right; col++) {
                const size_t tx = size_t(col - p.dx);
                const RGBQUAD tc = over.Get(LONG(tx), tRow), bc = under.Get(col, row);
                const BYTE t[3] = {tc.rgbBlue, tc.rgbGreen, tc.rgbRed}, b[3] = {bc.rgbBlue, bc.rgbGreen, bc.rgbRed};
                BYTE o[3];
                const BYTE a = BlendPixel<Kind>(mode, table, weights, t, b, ta ? ta[tx] : 0, ba ? ba[col] : 0, o);
                target.Set(col, row, Rgb(o[2], o[1], o[0]));
                if (oa) oa[col] = a;
            }
        }
    };
    // Rows in bands on the worker pool when every row is written from what
    // no other row writes: not when the layer is also the result (an offset
    // would read pixels another band writes), not for dissolve (one random
    // series) and not through a palette's shared colour lookup.
    if (!raw || Kind == ValueKind::Dissolve || &out == &top) {
        rows(p.bottom, p.top);
        return;
    }
    workerpool::ForEachBand(p.bottom, p.top, [&](LONG first, LONG end) {
        rows(first, end);
        return true;
    });
}

EffectResult Blend(int mode, const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, LONG y)
{
    if (!HasPixels(top) || !HasPixels(bottom) || !HasPixels(out)) return EffectError::NoImage;
    if (out->GetWidth() != bottom->GetWidth() || out->GetHeight() != bottom->GetHeight())
        return EffectError::SizeMismatch;
    const LayerPlacement p = PlaceLayer(LONG(top->GetWidth()), LONG(top->GetHeight()), LONG(bottom->GetWidth()),
                                        LONG(bottom->GetHeight()), x, y);
    if (p.Empty()) return EffectResult();
    if (Dissolve(mode)) BlendRows<ValueKind::Dissolve>(mode, nullptr, *top, *bottom, *out, p);
    else if (const BYTE* table = ChannelTableOf(mode)) BlendRows<ValueKind::Table>(mode, table, *top, *bottom, *out, p);
    else BlendRows<ValueKind::Pixel>(mode, nullptr, *top, *bottom, *out, p);
    return EffectResult();
}

}  // namespace

EffectResult CEffectProcessor::BlendLayers(int mode, const CDibImage* top, const CDibImage* bottom, CDibImage* out,
                                           LONG x, LONG y)
{
    if (mode < 1 || mode > 24) return AlphaCompositeAt(top, bottom, out, x, y);
    return Blend(mode, top, bottom, out, x, y);
}

#define TULVANE_BLEND_MODE(name, index)                                                                   \
    EffectResult CEffectProcessor::name(const CDibImage* top, const CDibImage* bottom, CDibImage* out, LONG x, \
                                        LONG y)                                                           \
    {                                                                                                     \
        return Blend(index, top, bottom, out, x, y);                                                      \
    }

TULVANE_BLEND_MODE(BlendDissolve, 1)
TULVANE_BLEND_MODE(BlendDarken, 2)
TULVANE_BLEND_MODE(BlendMultiply, 3)
TULVANE_BLEND_MODE(BlendColorBurn, 4)
TULVANE_BLEND_MODE(BlendLinearBurn, 5)
TULVANE_BLEND_MODE(BlendDarkerColor, 6)
TULVANE_BLEND_MODE(BlendLighten, 7)
TULVANE_BLEND_MODE(BlendScreen, 8)
TULVANE_BLEND_MODE(BlendColorDodge, 9)
TULVANE_BLEND_MODE(BlendLinearDodge, 10)
TULVANE_BLEND_MODE(BlendLighterColor, 11)
TULVANE_BLEND_MODE(BlendOverlay, 12)
TULVANE_BLEND_MODE(BlendSoftLight, 13)
TULVANE_BLEND_MODE(BlendHardLight, 14)
TULVANE_BLEND_MODE(BlendVividLight, 15)
TULVANE_BLEND_MODE(BlendLinearLight, 16)
TULVANE_BLEND_MODE(BlendPinLight, 17)
TULVANE_BLEND_MODE(BlendHardMix, 18)
TULVANE_BLEND_MODE(BlendDifference, 19)
TULVANE_BLEND_MODE(BlendExclusion, 20)
TULVANE_BLEND_MODE(BlendHue, 21)
TULVANE_BLEND_MODE(BlendSaturation, 22)
TULVANE_BLEND_MODE(BlendColor, 23)
TULVANE_BLEND_MODE(BlendLuminosity, 24)
