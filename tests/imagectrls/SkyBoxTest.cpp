// The sky-filter preview's box: placed on the fitted picture, moved with
// it, left on the picture after a drag, and read back in picture pixels.
#include "imagectrls/SkyBox.h"

#include "imagectrls/PreviewGeometry.h"
#include "tests/skin/RectPrint.h"

#include <gtest/gtest.h>

namespace {

CRect Truncated(const SkyBoxClient& b) { return CRect(LONG(b.left), LONG(b.top), LONG(b.right), LONG(b.bottom)); }

// A 1000 x 500 picture in a 420 x 320 window: zoom 0.4, 400 x 200 at (10, 60).
constexpr int kPw = 1000, kPh = 500;
const CRect kImage(10, 60, 410, 260);

TEST(SkyBox, FittedPictureAndItsDefaultBox)
{
    const float zoom = SkyFitZoom(kPw, kPh, 420, 320);
    EXPECT_FLOAT_EQ(zoom, 0.4f);
    EXPECT_EQ(CentreImage(kPw, kPh, zoom, 420, 320), kImage);
    EXPECT_FLOAT_EQ(SkyFitZoom(300, 200, 420, 320), 1.0f);
    EXPECT_FLOAT_EQ(SkyFitZoom(300, 200, 15, 320), 0.0f);

    // No sky box yet: the top half of the picture.
    EXPECT_EQ(Truncated(SkyBoxOnPicture({}, kImage, zoom)), CRect(10, 60, 410, 160));
    // A box left in place reports the top half in picture pixels.
    const SkyBoxPixels sky = SkyBoxInPicture({10, 60, 410, 160}, kImage, kPw, kPh);
    EXPECT_FLOAT_EQ(sky.x, 0.0f);
    EXPECT_FLOAT_EQ(sky.y, 0.0f);
    EXPECT_FLOAT_EQ(sky.width, 1000.0f);
    EXPECT_FLOAT_EQ(sky.height, 250.0f);
    // And comes back where it was.
    EXPECT_EQ(Truncated(SkyBoxOnPicture(sky, kImage, zoom)), CRect(10, 60, 410, 160));
}

TEST(SkyBox, DragsLeaveTheBoxOnThePicture)
{
    const SkyBoxClient box = {110, 80, 210, 130};
    struct Case {
        const char* name;
        LayerMatrix drag;
        CRect result;
    };
    const Case cases[] = {
        {"left in place", {}, {110, 80, 210, 130}},
        {"moved", LayerMatrix::Translation(20.4f, -10.6f), {130, 69, 230, 119}},
        // Pushed wholly past an edge: one pixel wide, at that edge.
        {"past the right edge", LayerMatrix::Translation(300, 0), {409, 80, 410, 130}},
        {"scaled past the bottom", {{1, 0, 0, 4, 0, -240}}, {110, 80, 210, 260}},
        {"past the left edge", LayerMatrix::Translation(-500, 0), {10, 80, 11, 130}},
        // Flattened onto its top: one pixel high below the top that stayed.
        {"flattened", {{1, 0, 0, 0, 0, 80}}, {110, 80, 210, 81}},
    };
    for (const Case& c : cases) EXPECT_EQ(DraggedSkyBox(box, c.drag, kImage), c.result) << c.name;
    // The posted box never extends beyond the picture.
    const SkyBoxPixels sky = SkyBoxInPicture(DraggedSkyBox(box, LayerMatrix::Translation(300, 0), kImage), kImage, kPw, kPh);
    EXPECT_LE(sky.x + sky.width, float(kPw));
    EXPECT_GE(sky.width, 1.0f);
}

TEST(SkyBox, ScrollingMovesTheBoxWithThePicture)
{
    const SkyBoxClient box = {110.7f, 80.2f, 210.9f, 130.5f};
    const SkyBoxClient moved = ScrollSkyBox(box, CRect(0, 0, 800, 400), CRect(-50, -30, 750, 370));
    EXPECT_FLOAT_EQ(moved.left, 60.0f);
    EXPECT_FLOAT_EQ(moved.right, 160.0f);
    EXPECT_FLOAT_EQ(moved.top, 50.0f);
    EXPECT_FLOAT_EQ(moved.bottom, 100.0f);
}

TEST(SkyBox, PicturePixelsOfAnEmptyOrDegenerateBox)
{
    const SkyBoxPixels sky = SkyBoxInPicture({0, 0, 0, 0}, kImage, kPw, kPh);
    EXPECT_FLOAT_EQ(sky.x, 0.0f);
    EXPECT_FLOAT_EQ(sky.width, 1.0f);
    EXPECT_FLOAT_EQ(sky.height, 1.0f);
    EXPECT_FALSE(SkyBoxInPicture({10, 60, 20, 70}, CRect(), kPw, kPh).IsSet());
}

}  // namespace
