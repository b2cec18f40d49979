// The skin generator's rasteriser: coverage of shapes, gradients,
// compositing and the picture it hands to the image library.
#include "Canvas.h"
#include "Shapes.h"

#include "imagelib/DibImage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace shape;

float Coverage(const Shape& s, int x, int y)
{
    Canvas c(8, 8);
    c.Fill(s, Paint::Solid(Hex(0xFFFFFF)));
    return c.At(x, y).a;
}

TEST(Canvas, Coverage)
{
    const struct {
        const char* what;
        Shape shape;
        int x, y;
        float coverage;
    } cases[] = {
        // Edges on pixel boundaries are crisp: full inside, nothing outside.
        {"rect inside", Rect(2, 2, 5, 5), 2, 2, 1.0f},
        {"rect right of its edge", Rect(2, 2, 5, 5), 5, 3, 0.0f},
        {"rect above its edge", Rect(2, 2, 5, 5), 3, 1, 0.0f},
        {"one-pixel line", Rect(0, 3, 8, 4), 6, 3, 1.0f},
        {"next to a one-pixel line", Rect(0, 3, 8, 4), 6, 4, 0.0f},
        // An edge through a pixel's middle covers half of it.
        {"half pixel", Rect(0, 0, 3.5f, 8), 3, 5, 0.5f},
        {"circle centre", Circle(4, 4, 3), 3, 3, 1.0f},
        {"far from a circle", Circle(4, 4, 2), 0, 0, 0.0f},
        {"round corner cut", RoundRect(0, 0, 8, 8, 3), 0, 0, 0.0f},
        {"round corner's side", RoundRect(0, 0, 8, 8, 3), 0, 4, 1.0f},
        {"polygon inside", Polygon({{0, 0}, {8, 0}, {0, 8}}), 1, 1, 1.0f},
        {"polygon outside", Polygon({{0, 0}, {8, 0}, {0, 8}}), 6, 6, 0.0f},
        {"subtracted hole", Subtract(Rect(0, 0, 8, 8), Rect(2, 2, 6, 6)), 3, 3, 0.0f},
        {"outline of a hole", Subtract(Rect(0, 0, 8, 8), Rect(2, 2, 6, 6)), 1, 3, 1.0f},
        {"translated", Translate(Rect(0, 0, 1, 1), 5, 6), 5, 6, 1.0f},
        // An arc that starts at a negative angle and passes the left side.
        {"arc through the left", Arc(4, 4, 3.5f, -3.9f, 1.2f, 2), 0, 3, 1.0f},
        {"arc's gap", Arc(4, 4, 3.5f, -3.9f, 1.2f, 2), 3, 7, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.coverage, Coverage(c.shape, c.x, c.y), 0.01f) << c.what;
}

TEST(Canvas, AntialiasedCircleEdgeIsPartial)
{
    Canvas c(16, 16);
    c.Fill(Circle(8, 8, 5.3f), Paint::Solid(Hex(0xFFFFFF)));
    float area = 0;
    int partial = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            const float a = c.At(x, y).a;
            area += a;
            partial += a > 0.05f && a < 0.95f;
        }
    EXPECT_NEAR(3.14159f * 5.3f * 5.3f, area, 2.0f);
    EXPECT_GT(partial, 8);
}

TEST(Canvas, GradientAndCompositing)
{
    Canvas c(11, 1);
    c.Fill(Rect(0, 0, 11, 1), Paint::Linear(Hex(0x000000), Hex(0xFFFFFF), 0.5f, 0, 10.5f, 0));
    EXPECT_NEAR(0.0f, c.At(0, 0).r, 0.01f);
    EXPECT_NEAR(0.5f, c.At(5, 0).g, 0.01f);
    EXPECT_NEAR(1.0f, c.At(10, 0).b, 0.01f);

    // Half-transparent red over opaque blue.
    Canvas d(1, 1);
    d.Fill(Rect(0, 0, 1, 1), Paint::Solid(Hex(0x0000FF)));
    d.Fill(Rect(0, 0, 1, 1), Paint::Solid(Hex(0xFF0000, 0.5f)));
    const Rgba p = d.At(0, 0);
    EXPECT_NEAR(0.5f, p.r, 0.01f);
    EXPECT_NEAR(0.5f, p.b, 0.01f);
    EXPECT_NEAR(1.0f, p.a, 0.01f);
}

TEST(Canvas, FrameLimitsAndMovesDrawing)
{
    Canvas c(8, 4);
    c.SetFrame(4, 0, 4, 4);
    c.Fill(Rect(0, 0, 100, 100), Paint::Solid(Hex(0xFFFFFF)));
    EXPECT_EQ(0.0f, c.At(3, 1).a);
    EXPECT_EQ(1.0f, c.At(4, 1).a);
    c.Whole();
    c.Fill(Rect(0, 0, 1, 1), Paint::Solid(Hex(0xFFFFFF)));
    EXPECT_EQ(1.0f, c.At(0, 0).a);
}

TEST(Canvas, PictureKeepsTopLeftAndAlpha)
{
    Canvas c(3, 2);
    c.Fill(Rect(0, 0, 1, 1), Paint::Solid(Hex(0xFF0000)));          // top-left red
    c.Fill(Rect(2, 1, 3, 2), Paint::Solid(Hex(0x00FF00, 0.5f)));    // bottom-right half green
    CDibImage image;
    ASSERT_TRUE(c.ToImage(image, true));
    // The library's rows run bottom-up: the top row is row height - 1.
    const RGBQUAD topLeft = image.GetPixelColor(0, 1);
    EXPECT_EQ(255, topLeft.rgbRed);
    EXPECT_EQ(0, topLeft.rgbGreen);
    EXPECT_EQ(255, image.AlphaGet(0, 1));
    EXPECT_EQ(255, image.GetPixelColor(2, 0).rgbGreen);
    EXPECT_EQ(128, image.AlphaGet(2, 0));
    EXPECT_EQ(0, image.AlphaGet(1, 0));

    CDibImage opaque;
    ASSERT_TRUE(c.ToImage(opaque, false));
    EXPECT_FALSE(opaque.AlphaIsValid());
    EXPECT_EQ(128, opaque.GetPixelColor(2, 0).rgbGreen);  // composed over black
}

}  // namespace

// A star's corners alternate between the outer and the inner radius, the
// first straight up, evenly spaced around the centre.
TEST(Shapes, StarCornersAlternateAroundTheCentre)
{
    for (int points : {4, 5, 11}) {
        const std::vector<Point> corners = StarCorners(50, 40, 30, points, 0.4f);
        ASSERT_EQ(size_t(2 * points), corners.size());
        EXPECT_NEAR(50, corners[0].x, 1e-3);
        EXPECT_NEAR(10, corners[0].y, 1e-3);
        for (size_t i = 0; i < corners.size(); ++i) {
            const float radius = std::hypot(corners[i].x - 50, corners[i].y - 40);
            EXPECT_NEAR(i % 2 ? 12.0f : 30.0f, radius, 1e-3) << points << " points, corner " << i;
            const float angle = std::atan2(corners[i].y - 40, corners[i].x - 50);
            const float expected = float(i) * 3.14159265f / float(points) - 3.14159265f / 2;
            EXPECT_NEAR(0, std::remainder(angle - expected, 2 * 3.14159265f), 1e-4) << points << " points, corner " << i;
        }
    }
}
