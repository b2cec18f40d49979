// The reduced first look of a slow render: for every panel that previews
// reduced, its render on a reduced copy of a photo looks like its full
// render reduced the same way, and the look is only taken where it saves.
#include "panels/ReducedPreview.h"

#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"
#include "Utf8Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testsupport::Narrow;

// Photo-like: smooth shading, a few objects with hard edges, a little grain.
CDibImage Photo(DWORD w, DWORD h)
{
    CDibImage photo;
    photo.Create(w, h, 24);
    unsigned seed = 12345;
    for (DWORD y = 0; y < h; ++y)
        for (DWORD x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int grain = int((seed >> 16) % 9) - 4;
            const double fx = double(x) / w, fy = double(y) / h;
            int r = int(60 + 150 * fx), g = int(80 + 120 * fy), b = int(200 - 120 * fx * fy);
            const double dx = fx - 0.35, dy = fy - 0.55;
            if (dx * dx + dy * dy < 0.03) r = 230, g = 60, b = 40;            // a red disc
            if (fx > 0.6 && fx < 0.85 && fy > 0.2 && fy < 0.45) r = g = b = 30;  // a dark box
            if (std::fmod(fx * 12, 1.0) < 0.08 && fy > 0.7) r = g = b = 245;    // pale posts
            auto clamp = [](int v) { return BYTE(v < 0 ? 0 : v > 255 ? 255 : v); };
            photo.SetPixelColor(LONG(x), LONG(y), RGB(clamp(r + grain), clamp(g + grain), clamp(b + grain)));
        }
    return photo;
}

struct Difference {
    double mean = 0;    // per channel
    double strays = 0;  // share of channels off by more than 40
};

// What each shows over black: a colour under alpha 0 is no colour of the
// picture (a warp leaves the pixels it sampled from outside see-through).
Difference Compare(CDibImage& a, CDibImage& b)
{
    Difference d;
    const LONG w = LONG(a.GetWidth()), h = LONG(a.GetHeight());
    long long sum = 0, strays = 0;
    const auto shown = [](CDibImage& img, LONG x, LONG y, BYTE RGBQUAD::*channel) {
        const int alpha = img.AlphaIsValid() ? img.AlphaGet(x, y) : 255;
        return img.GetPixelColor(x, y).*channel * alpha / 255;
    };
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            for (BYTE RGBQUAD::*channel : {&RGBQUAD::rgbRed, &RGBQUAD::rgbGreen, &RGBQUAD::rgbBlue}) {
                const int c = std::abs(shown(a, x, y, channel) - shown(b, x, y, channel));
                sum += c;
                strays += c > 40;
            }
        }
    d.mean = double(sum) / (3.0 * w * h);
    d.strays = double(strays) / (3.0 * w * h);
    return d;
}

// The panels that preview reduced.
std::vector<const SliderPanelSpec*> ReducingPanels()
{
    std::vector<const SliderPanelSpec*> panels;
    for (const SliderPanelSpec* spec : AllSliderPanelSpecs())
        if (spec->reducedLook != ReducedLook::None) panels.push_back(spec);
    return panels;
}

TEST(ReducedPreviewTest, PanelsOfBothKindsOfLookPreviewReduced)
{
    int alike = 0, textured = 0;
    for (const SliderPanelSpec* spec : ReducingPanels()) ++(spec->reducedLook == ReducedLook::Alike ? alike : textured);
    EXPECT_GE(alike, 10);
    EXPECT_GE(textured, 1);
}

// At the defaults and with every row three quarters up its range, a look
// alike differs from the full render reduced by no more than a photo's
// grain on average, and by more than 40 levels in few places (edges that
// land a pixel apart); a textured look does so once both are reduced four
// times more, where grain drawn at the view's pixels has evened out. Values
// a routine refuses at the reduced size give no look, but every panel gives
// one at its defaults or its high values. One test a panel, as each renders
// a photo in full twice.
class ReducedLookOfPanel : public ::testing::TestWithParam<const SliderPanelSpec*> {};

TEST_P(ReducedLookOfPanel, IsItsFullRenderReduced)
{
    const SliderPanelSpec* spec = GetParam();
    const double scale = 0.25;
    const CDibImage photo = Photo(800, 600);
    SCOPED_TRACE(Narrow(spec->resourceName));
    PanelValues high = spec->Defaults();
    for (size_t i = 0; i < spec->rows.size(); ++i)
        high.positions[i] = spec->rows[i].min + (spec->rows[i].max - spec->rows[i].min) * 3 / 4;
    int looks = 0;
    for (const PanelValues& values : {spec->Defaults(), high}) {
        CEffectProcessor fx;
        CDibImage full(photo);
        ASSERT_TRUE(spec->render(fx, photo, full, values));
        CReducedPreview preview;
        const std::unique_ptr<CDibImage> look = preview.Render(*spec, fx, photo, 1, values, scale);
        looks += look != nullptr;
        if (!look) continue;
        ASSERT_EQ(200u, look->GetWidth());
        ASSERT_EQ(150u, look->GetHeight());
        CDibImage fullReduced;
        ASSERT_TRUE(full.Resample(200, 150, 0, &fullReduced));
        Difference d;
        if (spec->reducedLook == ReducedLook::Alike) {
            d = Compare(*look, fullReduced);
        } else {
            CDibImage lookCoarse, fullCoarse;
            ASSERT_TRUE(look->Resample(50, 37, 0, &lookCoarse));
            ASSERT_TRUE(fullReduced.Resample(50, 37, 0, &fullCoarse));
            d = Compare(lookCoarse, fullCoarse);
        }
        EXPECT_LE(d.mean, spec->reducedLook == ReducedLook::Alike ? 3.0 : 5.0);
        EXPECT_LE(d.strays, 0.025);
    }
    EXPECT_GE(looks, 1) << "the panel gave a reduced look at neither its defaults nor its high values";
}

INSTANTIATE_TEST_SUITE_P(ReducingPanels, ReducedLookOfPanel, ::testing::ValuesIn(ReducingPanels()));

// What the counting render saw last.
const CDibImage* g_seen = nullptr;
double g_seenScale = 0;

// Copies the source, unless the first row is at its lowest.
bool CountingRender(CEffectProcessor&, const CDibImage& src, CDibImage& work, const PanelValues& v)
{
    g_seen = &src;
    g_seenScale = v.scale;
    return v.positions[0] > 0 && CopyIntoWork(src, work);
}

// A panel that reduces alike and renders through CountingRender.
SliderPanelSpec CountingSpec()
{
    SliderPanelSpec spec = *AllSliderPanelSpecs().front();
    spec.reducedLook = ReducedLook::Alike;
    spec.render = CountingRender;
    return spec;
}

// The reduced copy of the source is made once for the values that follow
// at the same scale and source serial, and again for another scale or
// another serial, also of a picture at the same address; the render reads
// the scale; a render that refuses gives no look.
TEST(ReducedPreviewTest, KeepsTheReducedSourceForItsScaleAndSerial)
{
    const CDibImage photo = Photo(400, 300);
    const SliderPanelSpec spec = CountingSpec();
    PanelValues values = spec.Defaults();
    values.positions[0] = 1;
    CEffectProcessor fx;
    CReducedPreview preview;
    std::unique_ptr<CDibImage> look = preview.Render(spec, fx, photo, 1, values, 0.25);
    ASSERT_TRUE(look);
    EXPECT_EQ(100u, look->GetWidth());
    EXPECT_EQ(75u, look->GetHeight());
    EXPECT_EQ(0.25, g_seenScale);
    CDibImage expected;
    ASSERT_TRUE(CDibImage(photo).Resample(100, 75, 0, &expected));
    EXPECT_EQ(0.0, Compare(*look, expected).mean);
    const CDibImage* reduced = g_seen;
    ASSERT_TRUE(preview.Render(spec, fx, photo, 1, values, 0.25));
    EXPECT_EQ(reduced, g_seen);
    look = preview.Render(spec, fx, photo, 1, values, 0.5);
    ASSERT_TRUE(look);
    EXPECT_EQ(200u, g_seen->GetWidth());
    EXPECT_EQ(150u, look->GetHeight());
    values.positions[0] = 0;
    EXPECT_FALSE(preview.Render(spec, fx, photo, 1, values, 0.5));

    // Another picture where the first was: its own look once its serial is new.
    CDibImage place(photo);
    values.positions[0] = 1;
    ASSERT_TRUE(preview.Render(spec, fx, place, 2, values, 0.25));
    place = Photo(300, 400);
    look = preview.Render(spec, fx, place, 3, values, 0.25);
    ASSERT_TRUE(look);
    EXPECT_EQ(75u, look->GetWidth());
    ASSERT_TRUE(CDibImage(place).Resample(75, 100, 0, &expected));
    EXPECT_EQ(0.0, Compare(*look, expected).mean);
}

// The source is the window's picture too while a render apart reduces it:
// it is only read, its progress and escape value included.
TEST(ReducedPreviewTest, OnlyReadsTheSource)
{
    CDibImage photo = Photo(400, 300);
    photo.SetProgress(-7);
    photo.SetEscape(1);
    const SliderPanelSpec spec = CountingSpec();
    PanelValues values = spec.Defaults();
    values.positions[0] = 1;
    CEffectProcessor fx;
    CReducedPreview preview;
    const std::unique_ptr<CDibImage> look = preview.Render(spec, fx, photo, 1, values, 0.25);
    ASSERT_TRUE(look);
    EXPECT_EQ(-7, photo.GetProgress());
    photo.SetEscape(0);
    CDibImage expected;
    ASSERT_TRUE(CDibImage(photo).Resample(100, 75, 0, &expected));
    EXPECT_EQ(0.0, Compare(*look, expected).mean);
}

// Only a large photo without a selection, seen at half its size or less,
// through a panel whose render allows it, previews reduced.
TEST(ReducedPreviewTest, PreviewsReducedOnlyWhereItSaves)
{
    SliderPanelSpec reducing = *AllSliderPanelSpecs().front();
    reducing.reducedLook = ReducedLook::Textured;
    SliderPanelSpec whole = reducing;
    whole.reducedLook = ReducedLook::None;
    CDibImage large;
    large.Create(2000, 1000, 24);
    CDibImage small;
    small.Create(1999, 1000, 24);
    CDibImage selected(large);
    RECT box = {10, 10, 200, 200};
    selected.SelectionAddRect(box);
    struct Case {
        const SliderPanelSpec* spec;
        const CDibImage* source;
        float zoom;
        double scale;
    } cases[] = {
        {&reducing, &large, 0.25f, 0.25}, {&reducing, &large, 0.5f, 0.5},   {&reducing, &large, 0.51f, 0},
        {&reducing, &large, 0.0f, 0},     {&whole, &large, 0.25f, 0},       {&reducing, &small, 0.25f, 0},
        {&reducing, &selected, 0.25f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << " " << c.source->GetWidth());
        EXPECT_DOUBLE_EQ(c.scale, CReducedPreview::ScaleFor(*c.spec, *c.source, c.zoom));
    }
}

}  // namespace
