// Two-image blends, colour-selective effects and brush dabs against their
// plain versions, with the values they are known by and their refusals.
#include "EffectPictures.h"
#include "PlainEffects.h"

#include <gtest/gtest.h>

#include <random>

using namespace effecttest;

namespace {

// Takes the picture over and hands the same one back with alpha. About a quarter of the pixels are
// fully clear, the case in which a blend has to leave the other layer alone.
std::unique_ptr<CDibImage> WithAlpha(std::unique_ptr<CDibImage> img, uint32_t seed)
{
    std::mt19937 rng(seed);
    img->AlphaCreate();
    for (LONG y = 0; y < LONG(img->GetHeight()); y++)
        for (LONG x = 0; x < LONG(img->GetWidth()); x++) img->AlphaSet(x, y, BYTE(rng() % 4 == 0 ? 0 : rng() & 255));
    return img;
}

// One kind of test picture. The flags are filled by position in the table below, selection first
// and then alpha.
struct Variant {
    Kind kind;
    bool selection, alpha;
};

// The palette picture comes without selection or alpha, and several tests skip it, so ScreenLayer
// is the only blend here that meets it.
const Variant kVariants[] = {{Kind::Photo, false, false}, {Kind::Photo, true, false}, {Kind::Noise, false, true},
                             {Kind::Noise, true, true},   {Kind::Palette, false, false}};

// Builds the picture for a variant from a single seed, so the Label in a trace and the order of
// the seeds are enough to find a failing case again.
std::unique_ptr<CDibImage> Make(const Variant& v, DWORD w, DWORD h, uint32_t seed)
{
    auto img = MakePicture(v.kind, w, h, seed);
    // WithAlpha takes its picture by value, so it is moved in and the result put back into img.
    if (v.alpha) img = WithAlpha(std::move(img), seed);
    if (v.selection) AddSelection(*img);
    return img;
}

std::string Label(const Variant& v) { return CaseName(v.kind, v.selection) + (v.alpha ? " alpha" : ""); }

TEST(ScreenAndStrength, MatchPlainVersions)
{
    uint32_t seed = 40;
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(Label(v));
        auto base = Make(v, 50, 40, seed++);
        auto layer = MakePicture(Kind::Noise, 50, 40, seed++);
        // Both outputs start as copies of the base, so pixels that a selection leaves out are
        // equal from the start and any difference comes from the blend.
        CDibImage fast(*base), plainOut(*base);
        CEffectProcessor proc;
        ASSERT_TRUE(proc.ScreenLayer(base.get(), layer.get(), &fast, 100, 0));
        plain::ScreenLayer(*base, *layer, plainOut);
        EXPECT_EQ(ColourDifference(fast, plainOut), "");
        CDibImage processed(*layer), plainMix(*layer);
        // MixByStrength writes over its second picture. Dropping selections from it leaves the one
        // in base as the only one that can limit the mix.
        processed.SelectionDelete(), plainMix.SelectionDelete();
        // Must stay below the ScreenLayer half, which palette pictures do run.
        if (v.kind == Kind::Palette) continue;
        ASSERT_TRUE(proc.MixByStrength(base.get(), &processed, 35));
        plain::MixByStrength(*base, plainMix, 35);
        EXPECT_EQ(ColourDifference(processed, plainMix), "");
    }
}

TEST(ScreenAndStrength, KnownValuesAndRefusals)
{
    CDibImage base(1, 1, 24), layer(1, 1, 24), dst(1, 1, 24);
    base.SetPixelColor(0, 0, Pixel(100, 0, 255), false);
    layer.SetPixelColor(0, 0, Pixel(200, 0, 0), false);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.ScreenLayer(&base, &layer, &dst, 100, 0));
    // 255 - 155 x 55 / 255 is 221.57, expected as 222 and so not simply cut.
    EXPECT_EQ(dst.GetPixelColor(0, 0).rgbRed, 222);
    EXPECT_EQ(dst.GetPixelColor(0, 0).rgbBlue, 255);
    // Any strength but 100 might be taken for a weaker screen; 50 is refused instead.
    EXPECT_EQ(proc.ScreenLayer(&base, &layer, &dst, 50, 0).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.ScreenLayer(&base, nullptr, &dst, 100, 0).Error(), EffectError::NoImage);
    CDibImage src(1, 1, 24), mixed(1, 1, 24);
    src.SetPixelColor(0, 0, Pixel(100, 100, 100), false);
    mixed.SetPixelColor(0, 0, Pixel(200, 200, 200), false);
    ASSERT_TRUE(proc.MixByStrength(&src, &mixed, 50));
    // Halfway from 100 to 200, and it lands in mixed, which is input and output at once.
    EXPECT_EQ(mixed.GetPixelColor(0, 0).rgbGreen, 150);
    EXPECT_EQ(proc.MixByStrength(&src, &mixed, 101).Error(), EffectError::BadParameter);
    // A layer smaller than the area it must cover is refused.
    CDibImage big(10, 10, 24), bigDst(10, 10, 24), small(4, 4, 24);
    // Base and destination agree, so the 4 x 4 layer is the only reason to refuse.
    EXPECT_EQ(proc.ScreenLayer(&big, &small, &bigDst, 100, 0).Error(), EffectError::SizeMismatch);
}

TEST(PlacedBlends, MatchPlainVersions)
{
    struct Place {
        LONG x, y;
    } places[] = {{0, 0}, {-5, 4}, {12, -3}};
    uint32_t seed = 60;
    // Runs each variant at three places for both blends. The second place cuts 5 columns off the
    // top layer, the third 3 rows.
    for (bool soft : {false, true})
        for (const Variant& v : kVariants) {
            if (v.kind == Kind::Palette) continue;
            for (Place p : places) {
                SCOPED_TRACE(Label(v) + (soft ? " soft light" : " multiply"));
                auto bottom = Make(v, 40, 30, seed++);
                // Taken outside the choice below so that both branches use up the same number of
                // seeds. The alpha then uses the next seed, which keeps it apart from the sequence
                // behind the colours.
                const uint32_t topSeed = seed++;
                // Soft light blends a picture with its own copy, while multiply gets a smaller 25
                // x 12 layer with alpha of its own.
                auto top = soft ? std::make_unique<CDibImage>(*bottom) : WithAlpha(MakePicture(Kind::Photo, 25, 12, topSeed), seed);
                CDibImage fast(*bottom), plainOut(*bottom);
                CEffectProcessor proc;
                const LONG h = LONG(top->GetHeight());
                // ASSERT_TRUE expands to an if with an else of its own; gtest wraps it so that the
                // else below still belongs to this if.
                if (soft) ASSERT_TRUE(proc.LightRatioBlend(top.get(), bottom.get(), &fast, p.x, p.y, 0, h));
                else ASSERT_TRUE(proc.OverlaySkyGradient(top.get(), bottom.get(), &fast, p.x, p.y, 0, h));
                plain::PlacedBlend(*top, *bottom, plainOut, p.x, p.y, h, soft);
                EXPECT_EQ(ColourDifference(fast, plainOut), "");
                // Without this the test would also pass if both versions left the picture alone.
                EXPECT_NE(ColourDifference(fast, *bottom), "");
            }
        }
}

TEST(PlacedBlends, KnownValues)
{
    // Soft light of an opaque picture with itself.
    const int in[] = {50, 128, 200, 0, 255}, plainWant[] = {25, 128, 214, 0, 255}, selWant[] = {24, 128, 213, 0, 255};
    // For 50 the formula gives 2 x 50 x 50 / 255 = 19.6 plus 9.8 x 0.61 = 6.0, so 25.6, cut to 25.
    // Under a selection the result is 24, and 200 gives 213 in place of 214, so the two paths need
    // separate lists. 0, 128 and 255 come out unchanged in both.
    for (bool selected : {false, true}) {
        CDibImage img(5, 1, 24);
        for (LONG x = 0; x < 5; x++) img.SetPixelColor(x, 0, Pixel(in[x], in[x], in[x]), false);
        // RECT lists left, top, right, bottom. Rows count upwards here, so the top is the larger
        // number, and this spans the five columns of the single row.
        if (selected) img.SelectionAddRect(RECT{0, 1, 5, 0});
        CDibImage out(img);
        CEffectProcessor proc;
        ASSERT_TRUE(proc.LightRatioBlend(&img, &img, &out, 0, 0, 5, 1));
        for (LONG x = 0; x < 5; x++)
            EXPECT_EQ(out.GetPixelColor(x, 0).rgbRed, selected ? selWant[x] : plainWant[x]) << in[x] << " " << selected;
    }
    // Multiply where both are opaque; a clear gradient pixel leaves the photo.
    CDibImage grad(2, 1, 24), photo(2, 1, 24), out(2, 1, 24);
    // Only pixel 0 is given an alpha below. Pixel 1 keeps what AlphaCreate put there, and the test
    // relies on that being clear.
    grad.AlphaCreate();
    grad.AlphaSet(0, 0, 255);
    grad.SetPixelColor(0, 0, Pixel(0, 162, 255), false);
    grad.SetPixelColor(1, 0, Pixel(0, 162, 255), false);
    photo.SetPixelColor(0, 0, Pixel(80, 90, 100), false);
    photo.SetPixelColor(1, 0, Pixel(80, 90, 100), false);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.OverlaySkyGradient(&grad, &photo, &out, 0, 0, 2, 1));
    // 255 x 100 / 255 leaves the photo's blue at 100, and red 0 x 80 gives 0. In the clear pixel
    // the photo's red of 80 comes through.
    EXPECT_EQ(out.GetPixelColor(0, 0).rgbBlue, 100);
    EXPECT_EQ(out.GetPixelColor(0, 0).rgbRed, 0);
    EXPECT_EQ(out.GetPixelColor(1, 0).rgbRed, 80);
    EXPECT_EQ(proc.OverlaySkyGradient(&grad, nullptr, &out, 0, 0, 2, 1).Error(), EffectError::NoImage);
}

TEST(ColourSelective, MatchPlainVersions)
{
    uint32_t seed = 80;
    // Given to the plain versions as one colour and to the processor as 200, 60, 40; change both
    // together.
    const RGBQUAD picked = Pixel(200, 60, 40);
    for (const Variant& v : kVariants) {
        if (v.kind == Kind::Palette) continue;
        SCOPED_TRACE(Label(v));
        auto src = Make(v, 45, 35, seed++);
        // Kept to show, after all four calls on this source, that neither routine wrote to its
        // input.
        const CDibImage untouched(*src);
        // Feather 0 and feather 4 are both run, so a sharp limit and a soft one are compared.
        for (double feather : {0.0, 4.0}) {
            CDibImage fast(*src), plainOut(*src);
            CEffectProcessor proc;
            ASSERT_TRUE(proc.ReplaceColor(src.get(), &fast, 90, -100, feather, 200, 60, 40));
            plain::ReplaceColor(*src, plainOut, 90, -100, feather, picked);
            EXPECT_EQ(ColourDifference(fast, plainOut), "") << "replace, feather " << feather;
            CDibImage keep(*src), plainKeep(*src);
            ASSERT_TRUE(proc.MyColor(src.get(), &keep, 70, 90, feather, 200, 60, 40));
            plain::MyColor(*src, plainKeep, 70, 90, feather, picked);
            EXPECT_EQ(ColourDifference(keep, plainKeep), "") << "keep, feather " << feather;
            // A picture with no pixel far enough from the picked colour would pass without testing
            // anything.
            EXPECT_NE(ColourDifference(keep, *src), "");
        }
        EXPECT_EQ(ColourDifference(*src, untouched), "") << "the source changed";
    }
}

TEST(ColourSelective, KnownBehaviour)
{
    auto src = MakePicture(Kind::Photo, 30, 20, 5);
    CEffectProcessor proc;
    // Strength 0 keeps every colour.
    CDibImage kept(*src);
    ASSERT_TRUE(proc.MyColor(src.get(), &kept, 30, 0, 4, 10, 200, 30));
    for (LONG y = 0; y < 20; y++)
        for (LONG x = 0; x < 30; x++) ASSERT_EQ(kept.GetPixelColor(x, y).rgbRed, src->GetPixelColor(x, y).rgbRed);
    // The result has to carry an alpha layer even when the strength of 0 leaves the colours alone.
    EXPECT_TRUE(kept.AlphaIsValid());
    // Strength 100, tolerance 0, feather 0: all grey but the exact match.
    auto two = Solid(2, 1, Pixel(10, 200, 30));
    two->SetPixelColor(1, 0, Pixel(200, 10, 30), false);
    CDibImage greyed(*two);
    ASSERT_TRUE(proc.MyColor(two.get(), &greyed, 0, 100, 0, 10, 200, 30));
    // Pixel 0 is exactly the picked colour, so it keeps its green although tolerance and feather
    // are both 0. The other pixel must end with three equal channels.
    EXPECT_EQ(greyed.GetPixelColor(0, 0).rgbGreen, 200);
    const RGBQUAD g = greyed.GetPixelColor(1, 0);
    EXPECT_EQ(g.rgbRed, g.rgbGreen);
    EXPECT_EQ(g.rgbGreen, g.rgbBlue);
    // The picked colour itself takes the whole hue shift; hue 0 shift keeps it.
    auto red = Solid(3, 3, Pixel(200, 20, 20));
    CDibImage turned(*red);
    ASSERT_TRUE(proc.ReplaceColor(red.get(), &turned, 40, 120, 0, 200, 20, 20));
    // Turning the hue of 200, 20, 20 by 120 degrees moves the strong channel from red to green, so
    // green rises from 20 to near 200.
    EXPECT_GT(turned.GetPixelColor(1, 1).rgbGreen, 150);
    // Shared by the three refusals and compared once at the end, so a write by any of them shows.
    CDibImage refusals(*red);
    EXPECT_EQ(proc.ReplaceColor(red.get(), &refusals, 201, 0, 0, 1, 2, 3).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.ReplaceColor(red.get(), &refusals, 20, 0, -1, 1, 2, 3).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.MyColor(red.get(), &refusals, 20, 0, 1, 256, 2, 3).Error(), EffectError::BadParameter);
    EXPECT_EQ(ColourDifference(refusals, *red), "");
}

// The picture is 60 x 50. The first dab lies inside it, the second reaches past the low edges (3 -
// 10 = -7), the third past the high ones (58 + 20 = 78) at strength 0, and the last has the
// smallest radius in the set.
TEST(Dabs, MatchPlainVersions)
{
    struct DabCase {
        LONG x, y;
        int radius, strength;
    } cases[] = {{30, 25, 12, 40}, {3, 4, 10, 100}, {58, 47, 20, 0}, {30, 25, 1, 70}};
    uint32_t seed = 90;
    for (const DabCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " r " << c.radius << " s " << c.strength);
        auto src = MakePicture(Kind::Photo, 60, 50, seed++);
        CEffectProcessor proc;
        // Each of the three dabs gets a new pair of copies, so one result never feeds the next and
        // a failure names the right routine.
        CDibImage white(*src), plainWhite(*src);
        ASSERT_TRUE(proc.WhitenDab(src.get(), &white, c.x, c.y, c.radius, c.strength));
        plain::WhitenDab(*src, plainWhite, c.x, c.y, c.radius, c.strength);
        EXPECT_EQ(ColourDifference(white, plainWhite), "") << "whiten";
        CDibImage big(*src), plainBig(*src);
        ASSERT_TRUE(proc.MagnifyDab(src.get(), &big, c.x, c.y, c.radius, c.strength));
        plain::MagnifyDab(*src, plainBig, c.x, c.y, c.radius, c.strength);
        EXPECT_EQ(ColourDifference(big, plainBig), "") << "magnify";
        CDibImage small(*src), plainSmall(*src);
        ASSERT_TRUE(proc.ShrinkDab(src.get(), &small, c.x, c.y, c.radius, c.strength));
        plain::ShrinkDab(*src, plainSmall, c.x, c.y, c.radius, c.strength);
        EXPECT_EQ(ColourDifference(small, plainSmall), "") << "shrink";
    }
}

TEST(Dabs, KnownValues)
{
    auto src = Solid(40, 40, Pixel(100, 100, 100));
    // Five pixels from the centre of a dab of radius 10, so it lies well inside the disc.
    src->SetPixelColor(20, 25, Pixel(0, 0, 0), false);
    CDibImage dst(*src);
    CEffectProcessor proc;
    ASSERT_TRUE(proc.WhitenDab(src.get(), &dst, 20, 20, 10, 30));
    // The factor falls a little short of one third, so 30 x 0.3333 = 9.999 is cut to 9 and 100
    // becomes 109; an exact third would give 110.
    EXPECT_EQ(dst.GetPixelColor(20, 20).rgbRed, 109);  // trunc(30 x 0.3333)
    EXPECT_EQ(dst.GetPixelColor(20, 25).rgbRed, 0);    // black stays black
    // 11 pixels from the centre, one more than the radius.
    EXPECT_EQ(dst.GetPixelColor(20, 31).rgbRed, 100);  // beyond the disc
    CDibImage none(*src);
    ASSERT_TRUE(proc.WhitenDab(src.get(), &none, 20, 20, 10, 0));
    EXPECT_EQ(ColourDifference(none, *src), "");
    // A shrink whose square touches the edge changes nothing.
    auto photo = MakePicture(Kind::Photo, 60, 60, 3);
    CDibImage edge(*photo);
    // The disc spans only columns 5 to 15, so the square that touches the edge is larger than the
    // disc. A dab can therefore be skipped although its circle fits the picture.
    ASSERT_TRUE(proc.ShrinkDab(photo.get(), &edge, 10, 30, 5, 100));
    CDibImage opaque(*photo);
    // Even a dab that moves nothing gives its output an opaque alpha layer, so the expected
    // picture needs one too.
    opaque.AlphaCreate(), opaque.AlphaSet(BYTE(255));
    EXPECT_EQ(ColourDifference(edge, opaque), "");
    EXPECT_EQ(proc.MagnifyDab(photo.get(), &edge, 10, 10, 301, 10).Error(), EffectError::BadParameter);
    EXPECT_EQ(proc.WhitenDab(photo.get(), &edge, 10, 10, 5, 101).Error(), EffectError::BadParameter);
    // The centre still fits a 32-bit LONG, but doubling or squaring it would overflow, so it has
    // to be refused before such arithmetic.
    EXPECT_EQ(proc.ShrinkDab(photo.get(), &edge, 2000000000, 10, 5, 10).Error(), EffectError::BadParameter);
}

}  // namespace
