// The cut-out and colour pen rules, which walk rows through the pixel bits
// and composite in bands of rows on the worker pool, against the same rules
// written plainly, pixel by pixel through the image's accessors: random
// small pictures, dabs clipped at every border and corner, radius 1 and
// radii larger than the picture, opacities 0 to 100, layers and tops
// transparent, opaque, partial or without a plane, palette outputs; and a
// picture large enough to be worked in bands, on one, a few and more
// threads than bands. Every byte must agree.
#include "brushpanels/CutoutLayers.h"
#include "imagelib/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// ---- the rules, one pixel at a time

namespace plain {

bool HasPixels(const CDibImage* p) { return p && p->IsValid(); }
bool HasAlpha(const CDibImage* p) { return HasPixels(p) && p->AlphaIsValid(); }
bool SameSize(const CDibImage& a, const CDibImage& b)
{
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}
bool Inside(const CDibImage& p, int64_t x, int64_t y)
{
    return x >= 0 && y >= 0 && x < int64_t(p.GetWidth()) && y < int64_t(p.GetHeight());
}
int AlphaOf(const CDibImage& p, LONG x, LONG y) { return p.AlphaIsValid() ? p.AlphaGet(x, y) : 255; }

// fn(x, y, stamp value) for every dab pixel inside the picture.
template <class Fn>
void EachDabPixel(const CDibImage& picture, const CDibImage* stamp, LONG x, LONG y, int r, bool disc, Fn fn)
{
    if (r <= 0 || !HasPixels(stamp) || stamp->GetBpp() != 24) return;
    if (int64_t(stamp->GetWidth()) != 2 * int64_t(r) || int64_t(stamp->GetHeight()) != 2 * int64_t(r)) return;
    for (int row = 0; row < 2 * r; ++row)
        for (int col = 0; col < 2 * r; ++col) {
            const int64_t px = int64_t(x) - r + col, py = int64_t(y) - r + row;
            const double dx = col - r, dy = row - r;
            if (!Inside(picture, px, py) || (disc && int64_t(std::sqrt(dx * dx + dy * dy)) > r)) continue;
            fn(LONG(px), LONG(py), int(stamp->GetPixelColor(col, row).rgbRed));
        }
}

void PaintDab(CDibImage* layer, CDibImage* coverage, const CDibImage* stamp, LONG x, LONG y, int r, RGBQUAD colour,
              int opacity)
{
    if (!HasAlpha(layer) || !HasAlpha(coverage) || !SameSize(*layer, *coverage)) return;
    const int o = std::clamp(opacity, 0, 100);
    EachDabPixel(*layer, stamp, x, y, r, true, [&](LONG px, LONG py, int v) {
        layer->SetPixelColor(px, py, colour, false);
        if (coverage->AlphaGet(px, py) < v) {
            coverage->AlphaSet(px, py, BYTE(v));
            layer->AlphaSet(px, py, BYTE(o * v / 100));
        }
    });
}

void EraseLayerDab(CDibImage* layer, CDibImage* coverage, const CDibImage* stamp, LONG x, LONG y, int r, int opacity)
{
    if (!HasAlpha(layer) || !HasAlpha(coverage) || !SameSize(*layer, *coverage)) return;
    const int o = std::clamp(opacity, 0, 100);
    EachDabPixel(*layer, stamp, x, y, r, true, [&](LONG px, LONG py, int v) {
        if (coverage->AlphaGet(px, py) > v) {
            coverage->AlphaSet(px, py, BYTE(v));
            layer->AlphaSet(px, py, BYTE(o * v / 100));
        }
    });
}

void EraseAlphaDab(CDibImage* target, const CDibImage* stamp, LONG x, LONG y, int r)
{
    if (!HasAlpha(target)) return;
    EachDabPixel(*target, stamp, x, y, r, true, [&](LONG px, LONG py, int v) {
        if (target->AlphaGet(px, py) > v) target->AlphaSet(px, py, BYTE(v));
    });
}

void RevealDab(CDibImage* target, const CDibImage* source, const CDibImage* stamp, LONG x, LONG y, int r)
{
    if (!HasAlpha(target) || !HasPixels(source) || !SameSize(*target, *source)) return;
    EachDabPixel(*target, stamp, x, y, r, false, [&](LONG px, LONG py, int v) {
        const int raised = std::min(v, AlphaOf(*source, px, py));
        if (target->AlphaGet(px, py) < raised) target->AlphaSet(px, py, BYTE(raised));
    });
}

void FillLayerColour(CDibImage& layer, RGBQUAD colour)
{
    for (LONG y = 0; y < LONG(layer.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(layer.GetWidth()); ++x) layer.SetPixelColor(x, y, colour, false);
}

void WeighLayer(CDibImage& layer, const CDibImage& coverage, int opacity)
{
    if (!HasAlpha(&layer) || !HasAlpha(&coverage) || !SameSize(layer, coverage)) return;
    const int o = std::clamp(opacity, 0, 100);
    for (LONG y = 0; y < LONG(layer.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(layer.GetWidth()); ++x) layer.AlphaSet(x, y, BYTE(coverage.AlphaGet(x, y) * o / 100));
}

// fn(x, y) over the box cut to three pictures of one size; out gets an
// opaque plane first.
template <class Fn>
void EachBoxPixel(const CDibImage* a, const CDibImage* b, CDibImage* out, const PixelBox& box, Fn fn)
{
    if (!HasPixels(a) || !HasPixels(b) || !HasPixels(out) || !SameSize(*a, *b) || !SameSize(*a, *out)) return;
    if (!out->AlphaIsValid()) {
        out->AlphaCreate();
        out->AlphaSet(BYTE(255));
    }
    for (int64_t y = box.bottom; y < box.top; ++y)
        for (int64_t x = box.left; x < box.right; ++x)
            if (Inside(*out, x, y)) fn(LONG(x), LONG(y));
}

int SoftLightBlend(int t, int b)
{
    const auto S = [](int i) { return int(std::sqrt(i / 255.0) * 256.0); };
    const auto L = [](int i) { return 2 * i - 255; };
    const auto Q = [](int i) { return ((i + 1) * (i + 1)) >> 8; };
    if (t > 128) return ((L(t) * S(b)) >> 8) + (((255 - t) * b) >> 7);
    if (t < 128) return ((t * b) >> 7) - ((L(t) * Q(b)) >> 8);
    return b;
}

void CompositeSoftLight(const CDibImage* base, const CDibImage* layer, CDibImage* out, const PixelBox& box)
{
    EachBoxPixel(base, layer, out, box, [&](LONG x, LONG y) {
        const RGBQUAD b = base->GetPixelColor(x, y), t = layer->GetPixelColor(x, y);
        const int layerAlpha = AlphaOf(*layer, x, y), baseAlpha = AlphaOf(*base, x, y);
        if (layerAlpha == 0) {
            out->SetPixelColor(x, y, b, false);
            out->AlphaSet(x, y, BYTE(baseAlpha));
            return;
        }
        const int ab = baseAlpha + 1, ap = layerAlpha + 1;
        const int k = ((256 - ab) * ap) >> 8, A = ((256 - ap) * ab) >> 8, C = (ap * ab) >> 8, D = k + ab;
        const auto channel = [&](int tv, int bv) {
            const int f = SoftLightBlend(tv, bv);
            return BYTE(std::clamp(ab == 256 && ap == 256 ? f : (tv * k + bv * A + f * C) / D, 0, 255));
        };
        RGBQUAD o = b;
        o.rgbRed = channel(t.rgbRed, b.rgbRed);
        o.rgbGreen = channel(t.rgbGreen, b.rgbGreen);
        o.rgbBlue = channel(t.rgbBlue, b.rgbBlue);
        out->SetPixelColor(x, y, o, false);
        out->AlphaSet(x, y, BYTE(k + ab - 1));
    });
}

void CompositeOver(const CDibImage* top, const CDibImage* base, CDibImage* out, const PixelBox& box)
{
    EachBoxPixel(top, base, out, box, [&](LONG x, LONG y) {
        const RGBQUAD t = top->GetPixelColor(x, y);
        RGBQUAD o = base->GetPixelColor(x, y);
        const int at = AlphaOf(*top, x, y), ab = AlphaOf(*base, x, y);
        int alpha = ab;
        const auto each = [&](auto mix) {
            o.rgbRed = BYTE(mix(o.rgbRed, t.rgbRed));
            o.rgbGreen = BYTE(mix(o.rgbGreen, t.rgbGreen));
            o.rgbBlue = BYTE(mix(o.rgbBlue, t.rgbBlue));
        };
        const int a = at + 1, e = ab + 1, d = 256 - (((256 - e) * (256 - a)) >> 8);
        if (at == 0) {
            // the base as it is
        } else if (ab == 0 || at == 255) {
            each([](int, int tv) { return tv; });
            alpha = at;
        } else if (ab == 255) {
            each([a](int bv, int tv) { return ((bv * (256 - a)) >> 8) + ((tv * a) >> 8); });
        } else {
            each([a, e, d](int bv, int tv) { return (((bv * ((256 - a) * e)) >> 8) + tv * a) / d; });
            alpha = d - 1;
        }
        out->SetPixelColor(x, y, o, false);
        out->AlphaSet(x, y, BYTE(alpha));
    });
}

}  // namespace plain

// ---- random pictures

enum Plane { kNoPlane, kClear, kOpaquePlane, kRandomPlane, kEdgyPlane };

// A random w x h picture of bpp 24, or 8 with a random palette; the alpha
// plane as asked (kEdgyPlane: mostly 0, 1, 254 and 255).
CDibImage RandomPicture(DWORD w, DWORD h, Plane plane, std::mt19937& random, WORD bpp = 24)
{
    CDibImage p(w, h, bpp);
    if (bpp == 8)
        for (int i = 0; i < 256; ++i) p.SetPaletteColor(BYTE(i), RGBQUAD{BYTE(random()), BYTE(random()), BYTE(random()), 0});
    // Four bytes from each draw: a big picture's draws cost seconds.
    BYTE* bits = p.GetBits(0);
    for (size_t i = 0, n = size_t(p.GetEffWidth()) * h; i < n; i += 4) {
        const uint32_t draw = uint32_t(random());
        std::memcpy(bits + i, &draw, std::min<size_t>(4, n - i));
    }
    if (plane == kNoPlane) return p;
    p.AlphaCreate();
    const BYTE edgy[] = {0, 1, 254, 255, 0, 255, 128};
    BYTE* a = p.AlphaGetBits();
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        switch (plane) {
        case kClear: a[i] = 0; break;
        case kOpaquePlane: a[i] = 255; break;
        case kRandomPlane: a[i] = BYTE(random()); break;
        default: a[i] = random() % 3 ? edgy[random() % 7] : BYTE(random()); break;
        }
    }
    return p;
}

// A sized stamp of radius r with random values (some 0 and 255).
CDibImage RandomStamp(int r, std::mt19937& random)
{
    CDibImage stamp(DWORD(2 * r), DWORD(2 * r), 24);
    for (LONG y = 0; y < 2 * r; ++y)
        for (LONG x = 0; x < 2 * r; ++x) {
            const int pick = int(random() % 5);
            const BYTE v = pick == 0 ? 0 : pick == 1 ? 255 : BYTE(random());
            stamp.SetPixelColor(x, y, RGBQUAD{v, v, v, 0});
        }
    return stamp;
}

// Rows and alpha plane as one run of bytes.
std::vector<BYTE> Bytes(const CDibImage& p)
{
    std::vector<BYTE> out;
    if (!p.IsValid()) return out;
    const BYTE* bits = p.GetBits(0);
    out.assign(bits, bits + size_t(p.GetEffWidth()) * p.GetHeight());
    if (const BYTE* a = p.AlphaGetBits()) out.insert(out.end(), a, a + size_t(p.GetWidth()) * p.GetHeight());
    return out;
}

// Where a dab's box falls on a w x h picture, by its centre.
struct Centre {
    const char* name;
    int xPart, yPart;  // 0 left/bottom border, 1 middle, 2 right/top border, 3 outside beyond, -1 outside before
};

LONG Place(int part, DWORD size, int r)
{
    switch (part) {
    case -1: return LONG(-r - 2);
    case 0: return 0;
    case 1: return LONG(size / 2);
    case 2: return LONG(size);
    default: return LONG(size) + r + 2;
    }
}

struct Picture {
    const char* name;
    DWORD w, h;
    Plane layer, base;  // the colour layer's (also the over's top) and the base's planes
    WORD outBpp;
};

const Picture kPictures[] = {
    {"random planes", 23, 17, kRandomPlane, kRandomPlane, 24},
    {"edgy planes", 19, 21, kEdgyPlane, kEdgyPlane, 24},
    {"transparent layer, opaque base", 16, 12, kClear, kOpaquePlane, 24},
    {"opaque layer, opaque base", 13, 15, kOpaquePlane, kOpaquePlane, 24},
    {"partial layer, base without plane", 17, 9, kEdgyPlane, kNoPlane, 24},
    {"layer without plane, transparent base", 11, 14, kNoPlane, kClear, 24},
    {"one row", 37, 1, kEdgyPlane, kRandomPlane, 24},
    {"one column", 1, 29, kRandomPlane, kEdgyPlane, 24},
    {"palette output", 14, 11, kEdgyPlane, kRandomPlane, 8},
};

const Centre kCentres[] = {
    {"middle", 1, 1},           {"left border", 0, 1},          {"right border", 2, 1},
    {"bottom border", 1, 0},    {"top border", 1, 2},           {"bottom left corner", 0, 0},
    {"top right corner", 2, 2}, {"top left corner", 0, 2},      {"bottom right corner", 2, 0},
    {"outside left", -1, 1},    {"outside above", 1, 3},
};

const int kRadii[] = {1, 2, 5, 40};
const int kOpacities[] = {0, 37, 80, 100};

// The outcome of one operation both ways, by bytes.
void ExpectSame(const CDibImage& fast, const CDibImage& reference, const std::string& what)
{
    const std::vector<BYTE> a = Bytes(fast), b = Bytes(reference);
    ASSERT_EQ(a.size(), b.size()) << what;
    // Compared whole first: a walk byte by byte costs seconds on a big picture.
    if (a == b) return;
    const auto differ = std::mismatch(a.begin(), a.end(), b.begin());
    EXPECT_TRUE(differ.first == a.end()) << what << ": first difference at byte " << (differ.first - a.begin());
}

// Every rule both ways on random pictures of one kind: the dabs at (x, y)
// with radius r, the composites over the dab's box and the whole picture.
void CompareAll(const Picture& pic, LONG x, LONG y, int r, int opacity, std::mt19937& random, const std::string& at)
{
    const CDibImage stamp = RandomStamp(r, random);
    const RGBQUAD colour = {BYTE(random()), BYTE(random()), BYTE(random()), 0};
    const CDibImage layer = RandomPicture(pic.w, pic.h, pic.layer == kNoPlane ? kRandomPlane : pic.layer, random);
    const CDibImage coverage = RandomPicture(pic.w, pic.h, kEdgyPlane, random);
    const CDibImage base = RandomPicture(pic.w, pic.h, pic.base, random);
    const CDibImage source = RandomPicture(pic.w, pic.h, pic.base, random);
    const CDibImage out = RandomPicture(pic.w, pic.h, kRandomPlane, random, pic.outBpp);
    const CDibImage planeless = RandomPicture(pic.w, pic.h, kNoPlane, random);
    {
        CDibImage l1(layer), c1(coverage), l2(layer), c2(coverage);
        PaintDab(&l1, &c1, &stamp, x, y, r, colour, opacity);
        plain::PaintDab(&l2, &c2, &stamp, x, y, r, colour, opacity);
        ExpectSame(l1, l2, at + ": paint dab, layer");
        ExpectSame(c1, c2, at + ": paint dab, coverage");
        EraseLayerDab(&l1, &c1, &stamp, x, y, r, opacity);
        plain::EraseLayerDab(&l2, &c2, &stamp, x, y, r, opacity);
        ExpectSame(l1, l2, at + ": layer eraser, layer");
        ExpectSame(c1, c2, at + ": layer eraser, coverage");
        WeighLayer(l1, c1, 100 - opacity);
        plain::WeighLayer(l2, c2, 100 - opacity);
        ExpectSame(l1, l2, at + ": weighed again");
        FillLayerColour(l1, colour);
        plain::FillLayerColour(l2, colour);
        ExpectSame(l1, l2, at + ": layer colour");
    }
    {
        CDibImage t1(layer), t2(layer);
        EraseAlphaDab(&t1, &stamp, x, y, r);
        plain::EraseAlphaDab(&t2, &stamp, x, y, r);
        ExpectSame(t1, t2, at + ": alpha eraser");
        RevealDab(&t1, &source, &stamp, x, y, r);
        plain::RevealDab(&t2, &source, &stamp, x, y, r);
        ExpectSame(t1, t2, at + ": reveal");
    }
    // The layer as the composites read it: without a plane when the picture says so.
    CDibImage top(layer);
    if (pic.layer == kNoPlane) top.AlphaDelete();
    for (const PixelBox& box : {DabBox(x, y, r), WholeBox(out)}) {
        CDibImage o1(out), o2(out), n1(planeless), n2(planeless);
        CompositeSoftLight(&base, &top, &o1, box);
        plain::CompositeSoftLight(&base, &top, &o2, box);
        ExpectSame(o1, o2, at + ": soft light");
        CompositeOver(&top, &base, &o1, box);
        plain::CompositeOver(&top, &base, &o2, box);
        ExpectSame(o1, o2, at + ": over");
        CompositeSoftLight(&base, &top, &n1, box);
        plain::CompositeSoftLight(&base, &top, &n2, box);
        ExpectSame(n1, n2, at + ": soft light into a picture without a plane");
    }
}

TEST(CutoutRowsReferenceCompare, DabsAndCompositesAgreeByteForByte)
{
    std::mt19937 random(3844);
    for (const Picture& pic : kPictures)
        for (int r : kRadii)
            for (const Centre& centre : kCentres) {
                const int opacity = kOpacities[random() % 4];
                CompareAll(pic, Place(centre.xPart, pic.w, r), Place(centre.yPart, pic.h, r), r, opacity, random,
                           std::string(pic.name) + ", " + centre.name + ", r " + std::to_string(r) + ", opacity " +
                               std::to_string(opacity));
                if (HasFailure()) return;
            }
}

TEST(CutoutRowsReferenceCompare, WholePictureChangesAgreeInBandsOfAnyThreadCount)
{
    // Over a million pixels: the layer's colour and weight and both
    // composites run in bands of rows on the worker pool.
    const DWORD w = 1100, h = 980;
    std::mt19937 random(38);
    const CDibImage layer = RandomPicture(w, h, kEdgyPlane, random), coverage = RandomPicture(w, h, kEdgyPlane, random);
    const CDibImage base = RandomPicture(w, h, kRandomPlane, random), out = RandomPicture(w, h, kRandomPlane, random);
    const RGBQUAD colour = {12, 200, 99, 0};
    const PixelBox pastBorders = {-5, -7, LONG(w) + 3, LONG(h) + 9};
    CDibImage coloured(layer), weighed(layer), softLight(out), over(out);
    plain::FillLayerColour(coloured, colour);
    plain::WeighLayer(weighed, coverage, 37);
    plain::CompositeSoftLight(&base, &layer, &softLight, pastBorders);
    plain::CompositeOver(&layer, &base, &over, pastBorders);
    for (int threads : {1, 3, 64}) {
        workerpool::ScopedThreads forced(threads);
        const std::string at = std::to_string(threads) + " threads";
        CDibImage l1(layer), l2(layer), o1(out), o2(out);
        FillLayerColour(l1, colour);
        ExpectSame(l1, coloured, at + ": layer colour");
        WeighLayer(l2, coverage, 37);
        ExpectSame(l2, weighed, at + ": weighed");
        CompositeSoftLight(&base, &layer, &o1, pastBorders);
        ExpectSame(o1, softLight, at + ": soft light");
        CompositeOver(&layer, &base, &o2, pastBorders);
        ExpectSame(o2, over, at + ": over");
    }
}

TEST(CutoutRowsReferenceCompare, SoftLightOfEveryBytePair)
{
    // Layer value by column, base value by row, both opaque and at partial
    // alphas: every entry of the blend's table is read.
    for (int layerAlpha : {255, 204, 1})
        for (int baseAlpha : {255, 77}) {
            CDibImage base(256, 256, 24), layer(256, 256, 24);
            for (LONG y = 0; y < 256; ++y)
                for (LONG x = 0; x < 256; ++x) {
                    layer.SetPixelColor(x, y, RGBQUAD{BYTE(x), BYTE(255 - x), BYTE(x), 0});
                    base.SetPixelColor(x, y, RGBQUAD{BYTE(y), BYTE(y), BYTE(255 - y), 0});
                }
            base.AlphaCreate();
            base.AlphaSet(BYTE(baseAlpha));
            layer.AlphaCreate();
            layer.AlphaSet(BYTE(layerAlpha));
            CDibImage fast(256, 256, 24), reference(256, 256, 24);
            CompositeSoftLight(&base, &layer, &fast, WholeBox(fast));
            plain::CompositeSoftLight(&base, &layer, &reference, WholeBox(reference));
            ExpectSame(fast, reference,
                       "layer alpha " + std::to_string(layerAlpha) + ", base alpha " + std::to_string(baseAlpha));
        }
}

}  // namespace
