// The cut-out and colour pen pixel rules: the stamp for both tools, the
// dabs, the soft-light and over composites, and the cut-outs' crops, on
// small pictures worked by hand.
#include "brushpanels/BrushStamp.h"
#include "brushpanels/CutoutLayers.h"
#include "effects/EffectProcessor.h"

#include <gtest/gtest.h>

#include <random>

namespace {

RGBQUAD Grey(int v) { return RGBQUAD{BYTE(v), BYTE(v), BYTE(v), 0}; }
RGBQUAD Colour(int r, int g, int b) { return RGBQUAD{BYTE(b), BYTE(g), BYTE(r), 0}; }

// A w x h picture of one colour with an alpha plane of one value (none when alpha < 0).
CDibImage PlainPicture(DWORD w, DWORD h, RGBQUAD colour, int alpha)
{
    CDibImage p(w, h, 24);
    for (DWORD y = 0; y < h; ++y)
        for (DWORD x = 0; x < w; ++x) p.SetPixelColor(LONG(x), LONG(y), colour);
    if (alpha >= 0) {
        p.AlphaCreate();
        p.AlphaSet(BYTE(alpha));
    }
    return p;
}

// A sized stamp of radius r holding value v everywhere.
CDibImage Stamp(int r, int v) { return PlainPicture(DWORD(2 * r), DWORD(2 * r), Grey(v), -1); }

int AlphaAt(const CDibImage& p, LONG x, LONG y) { return p.AlphaGet(x, y); }
int RedAt(const CDibImage& p, LONG x, LONG y) { return p.GetPixelColor(x, y).rgbRed; }

TEST(CutoutStamp, HardnessSetsTheCoreAndTheToolTheSign)
{
    struct Case {
        int hardness, x, y, pen;  // the eraser's value is 255 - pen
    };
    const Case cases[] = {
        // Hard disc: full inside distance 257, nothing in the corners, no ramp.
        {100, 256, 256, 255}, {100, 1, 256, 255}, {100, 0, 256, 0}, {100, 0, 0, 0},
        // Linear cone: distance 129 takes 129 x 255 / 257 = 127 away.
        {0, 256, 256, 255}, {0, 128, 256, 128}, {0, 384, 256, 128}, {0, 0, 256, 0},
        // Core 128: distance 129 takes 255 / 129 = 1 away, 200 takes 72 x 255 / 129 = 142.
        {50, 129, 256, 255}, {50, 128, 256, 254}, {50, 57, 256, 113}, {50, 256, 455, 113}, {50, 0, 0, 0},
        // Out-of-range hardness is clamped.
        {-3, 128, 256, 128}, {300, 1, 256, 255},
    };
    CDibImage stamp;
    for (const Case& c : cases)
        for (int tool : {kCutoutPen, kCutoutEraser}) {
            ASSERT_TRUE(FillCutoutStamp(stamp, c.hardness, tool));
            ASSERT_EQ(stamp.GetWidth(), 513u);
            const int want = tool == kCutoutPen ? c.pen : 255 - c.pen;
            EXPECT_EQ(RedAt(stamp, c.x, c.y), want) << "hardness " << c.hardness << " tool " << tool << " at " << c.x
                                                    << "," << c.y;
        }
}

// A colour layer with its coverage, as the canvas keeps them.
struct Layer {
    CDibImage colour, coverage;
    Layer(DWORD w, DWORD h, int alpha = 0) : colour(PlainPicture(w, h, Grey(0), alpha)), coverage(PlainPicture(w, h, Grey(0), alpha)) {}
};

TEST(CutoutDabs, PaintFollowsTheStrongestStampAtTheOpacity)
{
    struct Case {
        const char* name;
        int r, value, opacity, second;  // second: a later dab's value, 0 for none
        LONG x, y;                      // the dab's centre
        LONG px, py;                    // the pixel read
        int alpha, coverage;
        bool coloured;
    };
    const Case cases[] = {
        {"opacity 80 of a full stamp", 2, 255, 80, 0, 3, 3, 3, 3, 204, 255, true},
        {"half stamp", 2, 128, 80, 0, 3, 3, 3, 3, 102, 128, true},
        {"a weaker dab never weakens", 2, 255, 80, 100, 3, 3, 3, 3, 204, 255, true},
        {"a stronger dab strengthens", 2, 100, 50, 200, 3, 3, 3, 3, 100, 200, true},
        {"opacity 0 still covers", 2, 255, 0, 0, 3, 3, 3, 3, 0, 255, true},
        // Radius 1: the box is x - 1 to x by y - 1 to y.
        {"radius 1, lower left of the box", 1, 255, 100, 0, 3, 3, 2, 2, 255, 255, true},
        {"radius 1, outside the box", 1, 255, 100, 0, 3, 3, 4, 3, 0, 0, false},
        // Radius 3: the box's corners lie outside the disc, its edges inside.
        {"radius 3, box corner", 3, 255, 100, 0, 3, 3, 0, 0, 0, 0, false},
        {"radius 3, box edge", 3, 255, 100, 0, 3, 3, 0, 3, 255, 255, true},
        // A dab over the border writes what lies inside only.
        {"border", 2, 255, 100, 0, 0, 0, 0, 0, 255, 255, true},
    };
    const RGBQUAD pen = Colour(10, 20, 30);
    for (const Case& c : cases) {
        Layer layer(8, 8);
        const CDibImage stamp = Stamp(c.r, c.value);
        PaintDab(&layer.colour, &layer.coverage, &stamp, c.x, c.y, c.r, pen, c.opacity);
        if (c.second) {
            const CDibImage again = Stamp(c.r, c.second);
            PaintDab(&layer.colour, &layer.coverage, &again, c.x, c.y, c.r, pen, c.opacity);
        }
        EXPECT_EQ(AlphaAt(layer.colour, c.px, c.py), c.alpha) << c.name;
        EXPECT_EQ(AlphaAt(layer.coverage, c.px, c.py), c.coverage) << c.name;
        EXPECT_EQ(RedAt(layer.colour, c.px, c.py), c.coloured ? 10 : 0) << c.name;
    }
}

TEST(CutoutDabs, OnlyAStampOfTheRadiusMakesADab)
{
    for (int stampRadius : {0, 2, 4}) {
        Layer layer(8, 8);
        CDibImage stamp;
        if (stampRadius) stamp = Stamp(stampRadius, 255);
        PaintDab(&layer.colour, &layer.coverage, &stamp, 4, 4, 3, Grey(9), 100);
        EXPECT_EQ(AlphaAt(layer.colour, 4, 4), 0) << stampRadius;
    }
    Layer layer(8, 8);
    const CDibImage stamp = Stamp(1, 255);
    PaintDab(&layer.colour, &layer.coverage, &stamp, 4, 4, 0, Grey(9), 100);
    EXPECT_EQ(AlphaAt(layer.colour, 4, 4), 0);
}

TEST(CutoutDabs, ErasersLowerAndTheRevealRaisesUpToTheSource)
{
    // The colour layer's eraser lowers the coverage and derives the alpha by
    // the opacity, so a later opacity change agrees with what was erased.
    Layer layer(4, 4);
    const CDibImage full = Stamp(2, 255), weaker = Stamp(2, 200);
    PaintDab(&layer.colour, &layer.coverage, &full, 2, 2, 2, Grey(9), 50);
    EXPECT_EQ(AlphaAt(layer.colour, 2, 2), 127);
    const CDibImage partial = Stamp(2, 100);
    EraseLayerDab(&layer.colour, &layer.coverage, &partial, 2, 2, 2, 50);
    EXPECT_EQ(AlphaAt(layer.coverage, 2, 2), 100);
    EXPECT_EQ(AlphaAt(layer.colour, 2, 2), 50);
    WeighLayer(layer.colour, layer.coverage, 50);
    EXPECT_EQ(AlphaAt(layer.colour, 2, 2), 50);
    // Erasing never strengthens.
    EraseLayerDab(&layer.colour, &layer.coverage, &weaker, 2, 2, 2, 50);
    EXPECT_EQ(AlphaAt(layer.coverage, 2, 2), 100);

    // A picture's own alpha: only ever lowered, to the stamp value.
    CDibImage picture = PlainPicture(4, 4, Grey(50), 255);
    picture.AlphaSet(0, 0, 30);
    const CDibImage hole = Stamp(2, 60);
    EraseAlphaDab(&picture, &hole, 2, 2, 2);
    EXPECT_EQ(AlphaAt(picture, 2, 2), 60);
    EXPECT_EQ(AlphaAt(picture, 0, 0), 30);

    // The reveal covers the whole box (no disc) and stops at the source's alpha.
    struct Case {
        const char* name;
        int sourceAlpha;  // -1: no plane
        int value, before, after;
    };
    const Case cases[] = {
        {"opaque source", 255, 255, 0, 255},
        {"transparent source pixel stays transparent", 0, 255, 0, 0},
        {"half-transparent source caps", 128, 255, 0, 128},
        {"source without alpha reads opaque", -1, 200, 10, 200},
        {"never lowers", 255, 40, 90, 90},
    };
    for (const Case& c : cases) {
        const CDibImage source = PlainPicture(8, 8, Grey(50), c.sourceAlpha);
        CDibImage target = PlainPicture(8, 8, Grey(50), c.before);
        const CDibImage stamp = Stamp(3, c.value);
        RevealDab(&target, &source, &stamp, 3, 3, 3);
        EXPECT_EQ(AlphaAt(target, 3, 3), c.after) << c.name;
        EXPECT_EQ(AlphaAt(target, 0, 0), c.after) << c.name << " (box corner)";
        EXPECT_EQ(AlphaAt(target, 6, 6), c.before) << c.name << " (outside)";
        EXPECT_EQ(source.AlphaIsValid(), c.sourceAlpha >= 0) << c.name << ": the source is never written";
    }
}

TEST(CutoutComposites, SoftLightWeighsLayerAndBase)
{
    struct Case {
        const char* name;
        int t, layerAlpha, b, baseAlpha;
        int out, outAlpha;
    };
    const Case cases[] = {
        {"128 leaves the base", 128, 255, 200, 255, 200, 255},
        {"light layer", 200, 255, 100, 255, 132, 255},
        {"dark layer", 50, 255, 100, 255, 63, 255},
        {"black over white", 0, 255, 255, 255, 255, 255},
        {"the layer alone over a transparent base", 255, 255, 0, 0, 254, 255},
        // A transparent layer pixel leaves the base exact, alpha too.
        {"transparent layer", 255, 0, 201, 255, 201, 255},
        {"transparent layer, partial base", 10, 0, 201, 77, 201, 77},
    };
    for (const Case& c : cases) {
        const CDibImage base = PlainPicture(3, 3, Grey(c.b), c.baseAlpha);
        const CDibImage layer = PlainPicture(3, 3, Grey(c.t), c.layerAlpha);
        CDibImage out = PlainPicture(3, 3, Grey(9), -1);
        CompositeSoftLight(&base, &layer, &out, WholeBox(out));
        EXPECT_EQ(RedAt(out, 1, 1), c.out) << c.name;
        EXPECT_EQ(AlphaAt(out, 1, 1), c.outAlpha) << c.name;
    }
}

TEST(CutoutComposites, OverIsTheWholePictureRuleRunOverTheBoxOnly)
{
    std::mt19937 random(38);
    std::uniform_int_distribution<int> byte(0, 255);
    const int alphas[] = {0, 1, 128, 254, 255};
    CDibImage top(7, 5, 24), base(7, 5, 24);
    top.AlphaCreate();
    base.AlphaCreate();
    for (LONG y = 0; y < 5; ++y)
        for (LONG x = 0; x < 7; ++x) {
            top.SetPixelColor(x, y, Colour(byte(random), byte(random), byte(random)));
            base.SetPixelColor(x, y, Colour(byte(random), byte(random), byte(random)));
            top.AlphaSet(x, y, BYTE(alphas[(x + y) % 5]));
            base.AlphaSet(x, y, BYTE(alphas[(x * 3 + y) % 5]));
        }
    CDibImage whole;
    CEffectProcessor proc;
    ASSERT_TRUE(proc.AlphaCompositeAt(&top, &base, &whole, 0, 0));

    // An odd width: the whole box reaches the last column.
    CDibImage out = PlainPicture(7, 5, Grey(0), -1);
    CompositeOver(&top, &base, &out, WholeBox(out));
    for (LONG y = 0; y < 5; ++y)
        for (LONG x = 0; x < 7; ++x) {
            const RGBQUAD a = out.GetPixelColor(x, y), b = whole.GetPixelColor(x, y);
            if (top.AlphaGet(x, y) || base.AlphaGet(x, y)) {
                EXPECT_EQ(a.rgbRed, b.rgbRed) << x << "," << y;
                EXPECT_EQ(a.rgbBlue, b.rgbBlue) << x << "," << y;
            }
            EXPECT_EQ(AlphaAt(out, x, y), AlphaAt(whole, x, y)) << x << "," << y;
        }

    // A dab's box writes nothing outside it.
    CDibImage dab = PlainPicture(7, 5, Grey(3), 9);
    CompositeOver(&top, &base, &dab, DabBox(3, 2, 1));
    EXPECT_EQ(AlphaAt(dab, 2, 1), AlphaAt(whole, 2, 1));
    EXPECT_EQ(AlphaAt(dab, 3, 2), AlphaAt(whole, 3, 2));
    EXPECT_EQ(AlphaAt(dab, 4, 2), 9);
    EXPECT_EQ(AlphaAt(dab, 1, 1), 9);
    EXPECT_EQ(RedAt(dab, 3, 3), 3);

    // Transparent and opaque tops.
    struct Case {
        int topAlpha, out, outAlpha;
    };
    for (const Case& c : {Case{0, 40, 200}, Case{255, 220, 255}}) {
        const CDibImage t = PlainPicture(2, 2, Grey(220), c.topAlpha), b = PlainPicture(2, 2, Grey(40), 200);
        CDibImage o = PlainPicture(2, 2, Grey(0), -1);
        CompositeOver(&t, &b, &o, WholeBox(o));
        EXPECT_EQ(RedAt(o, 1, 0), c.out) << c.topAlpha;
        EXPECT_EQ(AlphaAt(o, 1, 0), c.outAlpha) << c.topAlpha;
    }
}

TEST(CutoutCrops, CutOutKeepsTheNonTransparentBox)
{
    CDibImage picture = PlainPicture(5, 4, Grey(10), 0);
    picture.SetPixelColor(3, 1, Grey(99));
    picture.AlphaSet(3, 1, 40);
    ASSERT_TRUE(CropToOpaque(picture));
    ASSERT_EQ(picture.GetWidth(), 1u);
    ASSERT_EQ(picture.GetHeight(), 1u);
    EXPECT_EQ(RedAt(picture, 0, 0), 99);
    EXPECT_EQ(AlphaAt(picture, 0, 0), 40);

    // No stroke on an opaque photo, or nothing left: the size stays.
    for (int alpha : {255, 0, -1}) {
        CDibImage whole = PlainPicture(5, 4, Grey(10), alpha);
        ASSERT_TRUE(CropToOpaque(whole)) << alpha;
        EXPECT_EQ(whole.GetWidth(), 5u) << alpha;
        EXPECT_EQ(whole.GetHeight(), 4u) << alpha;
    }
}

TEST(CutoutCrops, MaskCutOutSharesTheSourceAlphaByTheMask)
{
    CDibImage source = PlainPicture(6, 5, Grey(70), 255);
    source.AlphaSet(1, 1, 128);
    Layer mask(6, 5);
    mask.colour.AlphaSet(1, 1, 204);  // full mask over a half-transparent pixel
    mask.colour.AlphaSet(3, 2, 102);  // stamp value 128 over an opaque one
    mask.colour.AlphaSet(2, 1, 255);  // beyond full strength: clamped
    CDibImage out;
    ASSERT_TRUE(MaskCutout(source, mask.colour, out));
    ASSERT_EQ(out.GetWidth(), 3u);
    ASSERT_EQ(out.GetHeight(), 2u);
    EXPECT_EQ(AlphaAt(out, 0, 0), 128);
    EXPECT_EQ(AlphaAt(out, 2, 1), 127);
    EXPECT_EQ(AlphaAt(out, 1, 0), 255);
    EXPECT_EQ(AlphaAt(out, 2, 0), 0);
    EXPECT_EQ(RedAt(out, 2, 1), 70);
    EXPECT_EQ(AlphaAt(source, 1, 1), 128) << "the source is never written";

    // No mask: the source's size, fully transparent; a source without alpha reads opaque.
    const CDibImage plain = PlainPicture(6, 5, Grey(70), -1);
    Layer none(6, 5);
    ASSERT_TRUE(MaskCutout(plain, none.colour, out));
    EXPECT_EQ(out.GetWidth(), 6u);
    EXPECT_EQ(AlphaAt(out, 2, 2), 0);
    EXPECT_FALSE(plain.AlphaIsValid());

    // Sizes that differ commit nothing.
    Layer small(2, 2, 204);
    EXPECT_FALSE(MaskCutout(source, small.colour, out));
    EXPECT_FALSE(out.IsValid());
}

}  // namespace
