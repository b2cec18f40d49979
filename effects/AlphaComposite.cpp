// Alpha composites of one picture onto or behind another at an offset,
// weighing by alpha + 1 over 256.
#include "OverRule.h"
#include "PixelLoop.h"

#include <algorithm>

namespace {

// Where a placed picture (pw x ph) lands on a target (tw x th) whose top edge
// lies y rows above the placed picture's top edge and whose column x takes
// the placed picture's left edge: target columns and rows covered.
struct Placement {
    LONG left, right, bottom, top;  // covered target span, right and top exclusive
    LONG dx, dy;                    // placed pixel = target pixel - (dx, dy)
    bool Empty() const { return left >= right || bottom >= top; }
};

Placement Place(const CDibImage& placed, const CDibImage& target, LONG x, LONG y)
{
    const int64_t pw = placed.GetWidth(), ph = placed.GetHeight();
    const int64_t tw = target.GetWidth(), th = target.GetHeight();
    const int64_t rowShift = th - ph - int64_t(y);
    Placement p = {0, 0, 0, 0, 0, 0};
    if (int64_t(x) + pw < 0 || th - int64_t(y) < 0) return p;
    p.left = LONG(std::max<int64_t>(x, 0));
    p.right = LONG(std::clamp<int64_t>(int64_t(x) + pw, 0, tw));
    p.bottom = LONG(std::clamp<int64_t>(rowShift, 0, th));
    p.top = LONG(std::clamp<int64_t>(th - int64_t(y), 0, th));
    p.dx = x;
    p.dy = LONG(std::clamp<int64_t>(rowShift, INT32_MIN, INT32_MAX));
    return p;
}

bool HasPixels(const CDibImage* img) { return img && img->IsValid() && img->GetWidth() && img->GetHeight(); }

// out becomes a copy of base unless it is base; with both planes in use it
// gets an opaque alpha plane when it has none.
bool PrepareOut(const CDibImage& base, CDibImage& out, bool needAlpha)
{
    if (&out != &base) {
        out.Copy(base, true, true, true);
        if (!out.IsValid()) return false;
    }
    if (needAlpha && !out.AlphaIsValid()) {
        out.AlphaCreate();
        if (!out.AlphaIsValid()) return false;
        out.AlphaSet(BYTE(255));
    }
    return true;
}

// Walks the covered span with progress per row, in bands on the worker pool
// when banded: fn(x, y, placedX, placedY) then writes only pixel (x, y).
template <class Fn>
void ForEachCovered(const CEffectProcessor& proc, const Placement& p, bool banded, Fn&& fn)
{
    // Progress counts rows from the span's first.
    const RowProgress progress(proc, p.top - p.bottom);
    RowsInBands(progress, 0, p.top - p.bottom, [&](LONG first, LONG end) {
        for (LONG y = p.bottom + first; y < p.bottom + end; y++)
            for (LONG x = p.left; x < p.right; x++) fn(x, y, x - p.dx, y - p.dy);
    }, banded);
}

}  // namespace

EffectResult CEffectProcessor::AlphaCompositeAt(const CDibImage* top, const CDibImage* bottom, CDibImage* out,
                                                LONG x, LONG y)
{
    if (!HasPixels(top) || !HasPixels(bottom) || !out) return EffectError::NoImage;
    // Copying bottom into out would destroy top before it is read.
    if (out == top && top != bottom) return EffectError::BadParameter;
    const bool topAlpha = top->AlphaIsValid(), bothAlpha = topAlpha && bottom->AlphaIsValid();
    if (!PrepareOut(*bottom, *out, bothAlpha)) return EffectError::NoMemory;
    const Placement place = Place(*top, *out, x, y);
    if (place.Empty()) return EffectResult();
    const PixelReader over(*top);
    PixelWriter under(*out);
    BYTE* outAlpha = out->AlphaGetBits();
    const BYTE* topPlane = top->AlphaGetBits();
    const size_t tw = top->GetWidth(), ow = out->GetWidth();
    // A picture composited onto itself at an offset reads pixels it has
    // written: row by row in order.
    ForEachCovered(*this, place, under.IsRaw() && out != top, [&](LONG ox, LONG oy, LONG tx, LONG ty) {
        const RGBQUAD t = over.Get(tx, ty);
        if (!topAlpha) {
            under.Set(ox, oy, t);
            return;
        }
        const int a = topPlane[size_t(ty) * tw + size_t(tx)];
        BYTE* bAlpha = bothAlpha ? &outAlpha[size_t(oy) * ow + size_t(ox)] : nullptr;
        int b = bAlpha ? *bAlpha : 255;
        if (a == 0) return;
        RGBQUAD u = under.Get(ox, oy);
        LayOver(t, a, u, b);
        under.Set(ox, oy, u);
        if (bAlpha) *bAlpha = BYTE(b);
    });
    return EffectResult();
}

EffectResult CEffectProcessor::CompositeBehindAt(const CDibImage* front, const CDibImage* back, CDibImage* out,
                                                 LONG x, LONG y)
{
    if (!HasPixels(front) || !HasPixels(back) || !out) return EffectError::NoImage;
    if (out == back && back != front) return EffectError::BadParameter;
    const bool frontAlpha = front->AlphaIsValid(), bothAlpha = frontAlpha && back->AlphaIsValid();
    if (!PrepareOut(*front, *out, bothAlpha)) return EffectError::NoMemory;
    const Placement place = Place(*back, *out, x, y);
    if (place.Empty()) return EffectResult();
    const PixelReader behind(*back);
    PixelWriter target(*out);
    BYTE* outAlpha = out->AlphaGetBits();
    const BYTE* backPlane = back->AlphaGetBits();
    const size_t bw = back->GetWidth(), ow = out->GetWidth();
    ForEachCovered(*this, place, target.IsRaw() && out != back, [&](LONG ox, LONG oy, LONG bx, LONG by) {
        const RGBQUAD bc = behind.Get(bx, by);
        if (!frontAlpha) {
            target.Set(ox, oy, bc);
            return;
        }
        BYTE& a8 = outAlpha[size_t(oy) * ow + size_t(ox)];
        const int a = a8;
        // Where the back is opaque, the front lies over it as a layer over
        // an opaque picture.
        if (!bothAlpha) {
            if (a == 0) target.Set(ox, oy, bc);
            else if (a < 255) target.Set(ox, oy, OverOpaque(bc, target.Get(ox, oy), a));
            return;
        }
        const int b = backPlane[size_t(by) * bw + size_t(bx)];
        if (a == 0) {
            if (b != 0) target.Set(ox, oy, bc);
            a8 = BYTE(b);
        } else if (a == 255 || b == 0) {
            // the front covers the back here
        } else if (b == 255) {
            target.Set(ox, oy, OverOpaque(bc, target.Get(ox, oy), a));
            a8 = 255;
        } else {
            a8 = BYTE(255 - (((256 - (b + 1)) * (255 - a)) >> 8));
        }
    });
    return EffectResult();
}
