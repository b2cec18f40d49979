// The composition panels' window-free arithmetic: the buttons' places, the
// zoom fit with the buttons' margins, centring and scrolling on the canvas,
// a drag kept on the material, the fit of photo and material, the photo put
// behind the material with the map its layers follow, and the alpha a
// material without transparency gets from its overlay mode.
#include "sidebars/CompositionLayout.h"

#include "imagelib/DibImage.h"
#include "LayoutCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

// The composition page's names, for this source's tests alone.
namespace compositiontest {

namespace {

using namespace composition;

const CRect kClient(0, 0, 800, 600);

TEST(CompositionLayout, TheButtonsSitAtTheBottomCentreAndTheTopRight)
{
    EXPECT_EQ("285,515-515,575", Print(OkButtonRect(kClient)));
    EXPECT_EQ("742,15-785,59", Print(CloseButtonRect(kClient)));
    // An odd spare width rounds the OK button's left edge down.
    EXPECT_EQ("285,515-515,575", Print(OkButtonRect(CRect(0, 0, 801, 600))));
}

TEST(CompositionLayout, TheZoomFitsTheCompositionAndKeepsRoomForTheButtonsOnlyWhenNeeded)
{
    const struct {
        const char* what;
        CRect client, photo, material;
        float zoom;
    } cases[] = {
        {"fits, clear of the margins", kClient, {50, 50, 150, 150}, {0, 0, 200, 200}, 1.0f},
        // 0.8 would touch the left and top edges: the box loses 28 + 28 in
        // width and 46 in height, so 744 / 1000.
        {"wider than the canvas", kClient, {0, 0, 1000, 500}, {0, 0, 1000, 500}, 0.744f},
        // Top and bottom within the margins: the height is 600 - 74.
        {"taller than the canvas", kClient, {0, 0, 400, 1000}, {0, 0, 400, 1000}, 0.526f},
        // Fits at 1.0 but reaches the top margin: shrunk only when it no
        // longer fits the reduced box.
        {"near the top, still fits", kClient, {100, 10, 300, 110}, {100, 10, 300, 110}, 1.0f},
        {"near the top and too tall", CRect(0, 0, 800, 120), {0, 0, 100, 100}, {0, 0, 100, 100}, 46.0f / 100.0f},
        {"photo only (no material yet)", kClient, {0, 0, 1600, 300}, {0, 0, 0, 0}, 744.0f / 1600.0f},
        {"nothing to show", kClient, {}, {}, 1.0f},
        {"a canvas without room", CRect(0, 0, 0, 0), {0, 0, 100, 100}, {0, 0, 100, 100}, 1.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.zoom, FitZoom(c.client, c.photo, c.material)) << c.what;
}

TEST(CompositionLayout, TheCanvasCentresOnTheAxesThatFitAndScrollsOnTheOthers)
{
    const struct {
        const char* what;
        CRect photo, material;
        float zoom;
        CPoint scroll;
        const char* photoShown;
        const char* materialShown;
        CPoint offset;
    } cases[] = {
        {"both axes fit", {50, 25, 150, 75}, {0, 0, 200, 100}, 1.0f, {0, 0}, "350,275-450,325", "300,250-500,350",
         {0, 0}},
        {"wider: scrolled on x", {0, 0, 1000, 100}, {0, 0, 1000, 100}, 1.0f, {100, 0}, "-100,250-900,350",
         "-100,250-900,350", {-100, 0}},
        {"the zoom truncates", {0, 0, 201, 101}, {0, 0, 201, 101}, 0.5f, {0, 0}, "350,275-450,325",
         "350,275-450,325", {0, 0}},
        {"photo beyond the material", {-100, 0, 100, 100}, {0, 0, 200, 100}, 1.0f, {0, 0}, "250,250-450,350",
         "350,250-550,350", {0, 0}},
        {"no material", {0, 0, 100, 100}, {}, 1.0f, {0, 0}, "350,250-450,350", "350,250-350,250", {0, 0}},
    };
    for (const auto& c : cases) {
        const DisplayRects shown = PlaceOnCanvas(kClient, c.photo, c.material, c.zoom, c.scroll);
        EXPECT_EQ(c.photoShown, Print(shown.photo)) << c.what;
        EXPECT_EQ(c.materialShown, Print(shown.material)) << c.what;
        EXPECT_EQ(c.offset, shown.scrollOffset) << c.what;
    }
}

LayerMatrix Translate(float dx, float dy) { return LayerMatrix::Translation(dx, dy); }

TEST(CompositionLayout, ADragMovesThePhotoInImagePixelsAndNeverLosesIt)
{
    const CRect photo(0, 0, 100, 100);
    const CSize material(200, 200);
    const struct {
        const char* what;
        LayerMatrix drag;
        const char* bounds;
    } cases[] = {
        // At zoom 0.5 a canvas pixel is two image pixels.
        {"within the material", Translate(20, 10), "40,20-140,120"},
        {"far right: the left edge on the right edge", Translate(500, 0), "200,0-300,100"},
        {"far left: the right edge on the left edge", Translate(-500, 0), "-100,0-0,100"},
        {"far down", Translate(0, 400), "0,200-100,300"},
        {"far up and right", Translate(300, -400), "200,-100-300,0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bounds, Print(MappedBounds(photo, ApplyDrag(LayerMatrix(), c.drag, 0.5f, photo, material))))
            << c.what;

    // The drag follows the matrix the photo had.
    LayerMatrix scaled;
    scaled.PrependScale(2.0f, 2.0f);
    EXPECT_EQ("20,0-220,200", Print(MappedBounds(photo, ApplyDrag(scaled, Translate(10, 0), 0.5f, photo, material))));
}

TEST(CompositionLayout, TheFitScalesThePhotoOrTheMaterialAndCentresThePhoto)
{
    const struct {
        const char* what;
        int mode;
        CRect photo;
        CSize material;
        CSize fitted;
        const char* bounds;
    } cases[] = {
        // Mapped coordinates round with the matrices' rule: negative ones
        // move up by one (-49.5 gives -49).
        {"photo fits the frame", 0, {50, 75, 150, 125}, {200, 200}, {200, 200}, "0,50-200,150"},
        {"photo larger than the frame", 0, {-152, -152, 248, 248}, {100, 100}, {100, 100}, "0,0-99,99"},
        // A frame twice the photo's size is halved; the photo keeps its size.
        {"frame fits the photo", 1, {50, 25, 150, 75}, {200, 100}, {100, 50}, "0,0-100,50"},
        {"frame fits a narrower photo", 1, {50, 0, 150, 200}, {200, 200}, {100, 100}, "0,-49-100,150"},
        {"no photo", 0, {0, 0, 0, 0}, {200, 200}, {200, 200}, "0,0-0,0"},
    };
    for (const auto& c : cases) {
        LayerMatrix m;
        EXPECT_EQ(c.fitted, FitPhotoAndMaterial(c.mode, c.photo, c.material, m)) << c.what;
        EXPECT_EQ(c.bounds, Print(MappedBounds(c.photo, m))) << c.what;
    }
}

const RGBQUAD kBlack = {0, 0, 0, 0};
const RGBQUAD kWhite = {255, 255, 255, 0};

// Rows as given from the bottom of the picture (the library's row 0) up.
CDibImage Picture(const std::vector<std::vector<RGBQUAD>>& rows)
{
    CDibImage image;
    image.Create(DWORD(rows[0].size()), DWORD(rows.size()), 24);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) image.SetPixelColor(LONG(x), LONG(y), rows[y][x]);
    return image;
}

std::vector<std::vector<int>> AlphaOf(const CDibImage& image)
{
    std::vector<std::vector<int>> rows(image.GetHeight(), std::vector<int>(image.GetWidth()));
    for (LONG y = 0; y < LONG(image.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(image.GetWidth()); ++x) rows[y][x] = image.AlphaGet(x, y);
    return rows;
}

TEST(CompositionLayout, TheOverlayModesKeyAMaterialWithoutTransparency)
{
    const RGBQUAD blue = {255, 0, 0, 0};  // RGBQUAD is blue, green, red
    const RGBQUAD orange = {0, 100, 200, 0};
    const RGBQUAD nearBlack = {35, 35, 35, 0};
    const RGBQUAD darkRed = {0, 0, 36, 0};
    const RGBQUAD nearWhite = {220, 220, 220, 0};
    const RGBQUAD light = {255, 255, 219, 0};
    using Rows = std::vector<std::vector<RGBQUAD>>;
    using Alpha = std::vector<std::vector<int>>;
    const struct {
        const char* what;
        int mode;
        Rows picture;
        Alpha alpha;
    } cases[] = {
        {"smooth black: the larger of red and green, blue ignored", 0, {{blue, orange}}, {{0, 200}}},
        {"smooth white: the inverse", 1, {{blue, orange}}, {{255, 55}}},
        // The bottom row has nothing opaque below it: its kept pixels get 64.
        {"black keyed under an opaque pixel softens it", 2,
         {{kWhite, kWhite}, {kWhite, kWhite}, {kBlack, kWhite}},
         {{64, 64}, {64, 255}, {0, 64}}},
        {"black keyed right of a kept pixel softens that one", 2,
         {{kWhite, kWhite}, {kWhite, kBlack}},
         {{64, 64}, {64, 0}}},
        {"the black threshold", 2, {{kWhite, kWhite}, {nearBlack, darkRed}}, {{64, 64}, {0, 64}}},
        {"white keyed, the same edges", 3,
         {{kBlack, kBlack}, {kBlack, kBlack}, {kWhite, kBlack}},
         {{64, 64}, {64, 255}, {0, 64}}},
        {"the white threshold", 3, {{kBlack, kBlack}, {nearWhite, light}}, {{64, 64}, {0, 64}}},
        // A keyed first pixel of a row after a kept one: the kept pixel
        // lies in the row below and is left alone.
        {"no edge across the row start", 2, {{kWhite}, {kBlack}}, {{64}, {0}}},
        {"an unknown mode leaves it transparent", 7, {{kWhite, kBlack}}, {{0, 0}}},
    };
    for (const auto& c : cases) {
        CDibImage image = Picture(c.picture);
        KeyMaterialAlpha(&image, c.mode);
        ASSERT_TRUE(image.AlphaIsValid()) << c.what;
        EXPECT_EQ(c.alpha, AlphaOf(image)) << c.what;
    }
}

TEST(CompositionLayout, AMaterialWithItsOwnTransparencyIsNeverKeyed)
{
    for (int mode = 0; mode < 4; ++mode) {
        CDibImage image = Picture({{kBlack, kWhite}});
        image.AlphaCreate();
        image.AlphaSet(BYTE(128));
        KeyMaterialAlpha(&image, mode);
        EXPECT_EQ((std::vector<std::vector<int>>{{128, 128}}), AlphaOf(image)) << mode;
    }
    KeyMaterialAlpha(nullptr, 0);
    CDibImage empty;
    KeyMaterialAlpha(&empty, 0);
    EXPECT_FALSE(empty.AlphaIsValid());
}

// A photo with a red block towards its top-left corner and a blue one
// towards its bottom-right (100 x 80 each, an eighth of the width and a
// quarter of the height in from the corners, so that a frame fitted to a
// portrait photo, which cuts its top and bottom, keeps them), placed behind a
// see-through material as the frame panel's OK does it: each block lands
// where the map that the layers follow puts it.
struct Block {
    const char* name;
    COLORREF colour;
    CRect at;
};

CDibImage MarkedPhoto(LONG w, LONG h, const Block (&blocks)[2])
{
    CDibImage photo;
    photo.Create(DWORD(w), DWORD(h), 24);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            COLORREF c = RGB(128, 128, 128);
            for (const Block& b : blocks)
                if (b.at.PtInRect(CPoint(x, y))) c = b.colour;
            photo.SetPixelColor(x, h - 1 - y, c);
        }
    return photo;
}

// The box of the pixels close to the colour (rows from the top).
CRect BoxOf(const CDibImage& picture, COLORREF colour)
{
    const LONG w = LONG(picture.GetWidth()), h = LONG(picture.GetHeight());
    CRect box(w, h, 0, 0);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            const RGBQUAD p = picture.GetPixelColor(x, h - 1 - y);
            if (picture.AlphaGet(x, h - 1 - y) < 128 ||
                std::abs(p.rgbRed - GetRValue(colour)) + std::abs(p.rgbGreen - GetGValue(colour)) +
                        std::abs(p.rgbBlue - GetBValue(colour)) >
                    100)
                continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    return box;
}

// The box of a rectangle's corners through the map.
CRect MappedBox(const ContentMap& map, const CRect& r)
{
    float xs[4] = {float(r.left), float(r.right), float(r.left), float(r.right)};
    float ys[4] = {float(r.top), float(r.top), float(r.bottom), float(r.bottom)};
    for (int i = 0; i < 4; ++i) map.Apply(&xs[i], &ys[i]);
    return CRect(LONG(std::lround(*std::min_element(xs, xs + 4))), LONG(std::lround(*std::min_element(ys, ys + 4))),
                 LONG(std::lround(*std::max_element(xs, xs + 4))), LONG(std::lround(*std::max_element(ys, ys + 4))));
}

TEST(CompositionLayout, ThePhotoPlacedBehindAMaterialTakesItsCornersWhereTheMapPutsThem)
{
    // A landscape and a portrait photo in a 640 x 480 frame, fitted either
    // way, and one turned by a drag. A map of the whole canvas (640 / 900 by
    // 480 / 600) puts the blue block of the first 14 pixels too low; a map
    // that only centres the photo (no scale) puts it 70 and more pixels off;
    // the photo resampled half a pixel apart from the layers where the frame
    // only moves it (a frame fitted to the photo) puts its edges a pixel off.
    // The slack is that of bicubic edges: within a pixel for a scaled photo,
    // two for the box of a turned block; none where the photo keeps its
    // size and is only moved (a frame fitted to the photo), as a copy.
    const struct {
        const char* what;
        CSize photo;
        int fit;
        float turn;
        int slack;
    } cases[] = {
        {"landscape, photo fits the frame", {900, 600}, 0, 0.0f, 1},
        {"portrait, photo fits the frame", {600, 900}, 0, 0.0f, 1},
        {"landscape, frame fits the photo", {900, 600}, 1, 0.0f, 0},
        {"portrait, frame fits the photo", {600, 900}, 1, 0.0f, 0},
        {"landscape, turned by a drag", {900, 600}, 0, 30.0f, 2},
    };
    const CSize frame(640, 480);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LONG w = c.photo.cx, h = c.photo.cy;
        const Block blocks[2] = {{"red", RGB(230, 20, 20), CRect(w / 8, h / 4, w / 8 + 100, h / 4 + 80)},
                                 {"blue", RGB(20, 20, 230), CRect(w * 7 / 8 - 100, h * 3 / 4 - 80, w * 7 / 8, h * 3 / 4)}};
        CDibImage photo = MarkedPhoto(w, h, blocks);
        // The panel's photo starts centred on the material.
        const CRect base(CPoint((frame.cx - w) / 2, (frame.cy - h) / 2), c.photo);
        LayerMatrix m;
        const CSize fitted = FitPhotoAndMaterial(c.fit, base, frame, m);
        if (c.turn != 0.0f) {
            LayerMatrix drag = LayerMatrix::Translation(-320.0f, -240.0f);
            drag.AppendRotate(c.turn);
            drag.AppendTranslate(320.0f, 240.0f);
            m = ApplyDrag(m, drag, 1.0f, base, fitted);
        }
        const CPoint corner = MappedBounds(base, m).TopLeft();
        CDibImage material;
        material.Create(DWORD(fitted.cx), DWORD(fitted.cy), 24);
        material.AlphaCreate();
        material.AlphaSet(BYTE(0));
        ASSERT_TRUE(PlacePhotoBehind(&material, &photo, m, corner));
        const ContentMap map = PlacedPhotoMap(c.photo, m, corner);
        EXPECT_NEAR(c.turn, map.degrees, 0.01f);
        for (const Block& b : blocks) {
            // Of a block reaching past the material, the part on it.
            CRect wanted = MappedBox(map, b.at);
            wanted &= CRect(CPoint(0, 0), fitted);
            const CRect found = BoxOf(material, b.colour);
            ASSERT_FALSE(found.IsRectEmpty()) << b.name << " is not in the picture";
            EXPECT_NEAR(wanted.left, found.left, c.slack) << b.name << " " << Print(found) << " " << Print(wanted);
            EXPECT_NEAR(wanted.top, found.top, c.slack) << b.name << " " << Print(found) << " " << Print(wanted);
            EXPECT_NEAR(wanted.right, found.right, c.slack) << b.name << " " << Print(found) << " " << Print(wanted);
            EXPECT_NEAR(wanted.bottom, found.bottom, c.slack) << b.name << " " << Print(found) << " " << Print(wanted);
        }
    }
}

}  // namespace

}  // namespace compositiontest
