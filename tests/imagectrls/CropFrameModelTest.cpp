// The crop frame's geometry without its window: placement by mode, handle
// drags with the lock and the picture's edges, a frame dragged through its
// anchor, the tilt line's rotation and cover scale, the fit zoom, the hit
// test, the cropped pixels straight and turned, and the arithmetic that
// must not overflow or loop on huge input.
#include "imagectrls/CropFrameModel.h"

#include "CoordinatePicture.h"

#include "imagelib/DibImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

CropFrameModel Model(int mode, int w, int h)
{
    CropFrameModel m;
    m.SetMode(mode);
    m.SetPicture(w, h);
    return m;
}

// Drags frame point `handle` (or the inside, 8) by (dx, dy) at zoom 1.
void DragHandle(CropFrameModel& m, int handle, int dx, int dy)
{
    const POINT at = m.FramePoints()[handle];
    m.Press(handle, at, m.FramePoints()[kCropInside]);
    m.Drag(POINT{at.x + dx, at.y + dy}, 1.0f);
    m.Release(POINT{at.x + dx, at.y + dy});
}

void ExpectFrame(const CropFrameModel& m, int x, int y, int w, int h)
{
    EXPECT_EQ(x, m.FramePos().x);
    EXPECT_EQ(y, m.FramePos().y);
    EXPECT_EQ(w, m.FrameSize().cx);
    EXPECT_EQ(h, m.FrameSize().cy);
}

}  // namespace

TEST(CropFrameModelTest, APictureGetsTheCentreHalfOrTheWholeFrameByMode)
{
    CropFrameModel crop = Model(kCropOnly, 400, 300);
    ExpectFrame(crop, 100, 75, 200, 150);
    EXPECT_FLOAT_EQ(400.0f, crop.RatioWidth());
    EXPECT_FLOAT_EQ(300.0f, crop.RatioHeight());
    EXPECT_FLOAT_EQ(4.0f / 3.0f, crop.Aspect());
    // Odd sizes: quarters truncated.
    ExpectFrame(Model(kCropAndRotate, 401, 303), 100, 75, 200, 152);
    ExpectFrame(Model(kTiltCorrect, 400, 300), 0, 0, 400, 300);
}

TEST(CropFrameModelTest, HandleDragsFollowTheLockAndStopAtThePicture)
{
    struct Case {
        const char* name;
        bool lock;
        int handle, dx, dy;
        RECT want;  // x, y, w, h
    } cases[] = {
        {"free right edge", false, 3, 40, 25, {100, 75, 240, 150}},
        {"free corner", false, 4, -20, 30, {100, 75, 180, 180}},
        {"free inside", false, 8, -30, 10, {70, 85, 200, 150}},
        {"the inside stays on the picture", false, 8, 500, -500, {200, 0, 200, 150}},
        {"a free edge stops at the picture", false, 3, 500, 0, {100, 75, 300, 150}},
        {"locked right edge: the height follows", true, 3, 40, 0, {100, 75, 240, 180}},
        {"locked past the edge: the width stops and the height follows again", true, 3, 200, 0, {100, 75, 300, 225}},
        {"locked bottom edge: the width follows", true, 5, 0, 30, {100, 75, 240, 180}},
        {"locked corner: the longer move decides", true, 4, 10, 60, {100, 75, 280, 210}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CropFrameModel m = Model(kCropOnly, 400, 300);
        m.SetLock(c.lock);
        DragHandle(m, c.handle, c.dx, c.dy);
        ExpectFrame(m, c.want.left, c.want.top, c.want.right, c.want.bottom);
        if (c.lock) {
            EXPECT_NEAR(4.0 / 3.0, double(m.FrameSize().cx) / m.FrameSize().cy, 0.01);
        }
    }
}

TEST(CropFrameModelTest, AFrameDraggedThroughItsAnchorIsTurnedBack)
{
    CropFrameModel m = Model(kCropOnly, 400, 300);
    DragHandle(m, 0, 260, 190);  // top-left (100, 75) to (360, 265), past (300, 225)
    ExpectFrame(m, 300, 225, 60, 40);
    const POINT* p = m.FramePoints();
    EXPECT_LT(p[0].x, p[4].x);
    EXPECT_LT(p[0].y, p[4].y);
    // Without the lock the ratio follows the frame.
    EXPECT_FLOAT_EQ(400.0f * 40.0f / 60.0f, m.RatioHeight());
}

TEST(CropFrameModelTest, RatioSettersReshapeWithTheLockAndRefuseNothingSilently)
{
    CropFrameModel m = Model(kCropOnly, 400, 300);
    m.SetRatioWidth(1.0f, false);
    m.SetRatioHeight(1.0f, true);  // square: the longer side, kept on the picture
    EXPECT_EQ(m.FrameSize().cx, m.FrameSize().cy);
    EXPECT_FALSE(m.Lock());
    m.SetRatioHeight(0.0f, false);  // a zero height keeps the width alone as the aspect
    EXPECT_FLOAT_EQ(1.0f, m.RatioHeight());
    EXPECT_FLOAT_EQ(1.0f, m.Aspect());
    m.SetAspect(-3.0f, false);  // negative: the picture's own
    EXPECT_FLOAT_EQ(4.0f / 3.0f, m.Aspect());
    m.SetFrameSize(160, 90, true);
    ExpectFrame(m, 100, 75, 160, 90);
    EXPECT_FLOAT_EQ(160.0f / 90.0f, m.Aspect());
    // Without a picture every setter does nothing.
    CropFrameModel none;
    none.SetFrameSize(10, 10, true);
    none.SetRotation(30.0f);
    EXPECT_EQ(0.0f, none.Rotation());
    CDibImage out;
    EXPECT_FALSE(none.Crop(nullptr, &out));
}

TEST(CropFrameModelTest, ATiltLineLevelsThePictureAndTheTurnedPictureCoversTheFrame)
{
    CropFrameModel m = Model(kTiltCorrect, 400, 300);
    // A line from left to right descending by 10 degrees (y down).
    const POINT from = {50, 100};
    const POINT to = {50 + 200, 100 + int(std::lround(200 * std::tan(10 * 3.14159265 / 180)))};
    m.Press(kCropInside, from, POINT{200, 150});
    m.Drag(to, 1.0f);
    EXPECT_TRUE(m.GuideLine());
    m.Release(to);
    EXPECT_NEAR(10.0f, m.Rotation(), 0.2f);
    EXPECT_FALSE(m.GuideLine());
    // The turned picture covers the frame, and just so.
    const SIZE extent = m.ImageExtent();
    const float s = CoverScale(400, 300, m.Rotation(), 0);
    EXPECT_GE(extent.cx, 400);
    EXPECT_GE(extent.cy, 300);
    EXPECT_NEAR(s, std::fabs(std::cos(m.Rotation() * 3.14159265f / 180)) + 400.0f / 300.0f * std::fabs(std::sin(m.Rotation() * 3.14159265f / 180)), 1e-5);
    EXPECT_NEAR((extent.cx - 400) / 2, m.FramePos().x, 1);
    EXPECT_NEAR((extent.cy - 300) / 2, m.FramePos().y, 1);
    EXPECT_EQ(400, m.FrameSize().cx);
    // A positive angle turns counter-clockwise on screen: the top-left corner goes down.
    EXPECT_EQ(0, m.ImagePolygon()[0].x);
    EXPECT_GT(m.ImagePolygon()[0].y, 0);
}

TEST(CropFrameModelTest, RotationKeepsTheFrameOnItsPicturePointAndCropOnlyIgnoresIt)
{
    CropFrameModel m = Model(kCropAndRotate, 400, 300);
    m.SetRotation(90.0f);
    const SIZE extent = m.ImageExtent();
    // Corners land within a pixel of the turned picture's (the matrix rounding).
    EXPECT_NEAR(300, extent.cx, 1);
    EXPECT_NEAR(400, extent.cy, 1);
    // Still upright and 200 x 150, centred on the picture's centre.
    EXPECT_NEAR(50, m.FramePos().x, 1);
    EXPECT_NEAR(125, m.FramePos().y, 1);
    EXPECT_EQ(200, m.FrameSize().cx);
    EXPECT_EQ(150, m.FrameSize().cy);
    CropFrameModel only = Model(kCropOnly, 400, 300);
    only.SetRotation(30.0f);
    EXPECT_EQ(0.0f, only.Rotation());
}

TEST(CropFrameModelTest, HugeInputNeitherOverflowsNorLoops)
{
    // w squared overflows 32 bits above 46340.
    EXPECT_NEAR(std::sqrt(2.0) * 25000.0, HalfDiagonal(50000, 50000), 1.0);
    EXPECT_NEAR(1.0, HalfDiagonal(2, 1), 1e-9);
    struct Angle {
        float in, out;
    } angles[] = {{30, 30}, {360, 360}, {370, 10}, {720, 360}, {-400, -400}, {3.6e9f, 360}, {1e30f, std::fmod(1e30f, 360.0f)},
                  {std::numeric_limits<float>::infinity(), 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Angle& a : angles) EXPECT_FLOAT_EQ(a.out, ReduceAngle(a.in)) << a.in;
    CropFrameModel m = Model(kCropAndRotate, 400, 300);
    m.SetRotation(1e30f);
    EXPECT_GT(m.Rotation(), 0.0f);
    EXPECT_LE(m.Rotation(), 360.0f);
}

TEST(CropFrameModelTest, FitZoomKeepsTheLastZoomForAnEmptyRoom)
{
    struct Case {
        SIZE extent, client;
        int margin;
        float current, want;
    } cases[] = {
        {{800, 600}, {400, 400}, 0, 1.0f, 0.5f},
        {{800, 600}, {440, 440}, 40, 1.0f, 0.5f},
        {{200, 100}, {400, 400}, 0, 0.7f, 0.7f},  // fits: unchanged
        {{800, 600}, {0, 0}, 0, 0.8f, 0.8f},      // a window without room
        {{800, 600}, {30, 30}, 40, 0.8f, 0.8f},   // smaller than the margin
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.want, FitZoomFor(c.extent, c.client, c.margin, c.current));
}

TEST(CropFrameModelTest, HitTestTakesHandlesThenTheStrictInside)
{
    const POINT display[kCropFramePoints] = {{10, 10}, {60, 10}, {110, 10}, {110, 45}, {110, 80}, {60, 80}, {10, 80}, {10, 45}, {60, 45}};
    struct Case {
        POINT p;
        int hit;
    } cases[] = {{{5, 5}, 0}, {{14, 14}, 0}, {{15, 15}, 8}, {{114, 84}, 4}, {{60, 45}, 8}, {{30, 10}, -1}, {{10, 30}, -1}, {{200, 45}, -1}};
    for (const Case& c : cases) EXPECT_EQ(c.hit, CropFrameHitTest(display, 10, c.p)) << c.p.x << "," << c.p.y;
}

TEST(CropFrameModelTest, AngleBetweenLines)
{
    struct Case {
        int x1, y1, x0, y0, x2, y2;
        float angle;
    } cases[] = {
        {10, 0, 0, 0, 0, 10, -90}, {0, 10, 0, 0, 10, 0, 90}, {-10, 0, 0, 0, 10, 0, 180}, {0, -10, 0, 0, -10, 0, -270}, {5, 5, 0, 0, 5, 5, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.angle, AngleBetweenLines(c.x1, c.y1, c.x0, c.y0, c.x2, c.y2), 1e-3);
}

TEST(CropFrameModelTest, CropCutsTheFramesPixelsStraightAndTurned)
{
    CDibImage picture(40, 30, 24);
    ASSERT_TRUE(picture.IsValid());
    croptest::FillWithCoordinates(picture);
    CropFrameModel m = Model(kCropOnly, 40, 30);
    m.SetFramePos(7, 4);
    m.SetFrameSize(20, 15, false);
    CDibImage out;
    ASSERT_TRUE(m.Crop(&picture, &out));
    ASSERT_EQ(20u, out.GetWidth());
    ASSERT_EQ(15u, out.GetHeight());
    EXPECT_TRUE(croptest::PixelsCameFrom(out, [](LONG i, LONG j) { return POINT{7 + i, 4 + j}; }));

    // The whole picture is a copy.
    m.SetFramePos(0, 0);
    m.SetFrameSize(40, 30, false);
    ASSERT_TRUE(m.Crop(&picture, &out));
    ASSERT_EQ(40u, out.GetWidth());
    EXPECT_TRUE(croptest::PixelsCameFrom(out, [](LONG i, LONG j) { return POINT{i, j}; }));

    // A quarter turn counter-clockwise: the turned picture is 30 wide and 40
    // tall, its point (u, v) the source's (39 - v, u). The resampling fills
    // pixel (u, v) from the turned picture's point (u + 1, v + 1).
    CropFrameModel turned = Model(kCropAndRotate, 40, 30);
    turned.SetRotation(90.0f);
    ASSERT_TRUE(turned.Crop(&picture, &out));
    ASSERT_EQ(20u, out.GetWidth());
    ASSERT_EQ(15u, out.GetHeight());
    const POINT at = turned.FramePos();
    EXPECT_TRUE(croptest::PixelsCameFrom(out, [at](LONG i, LONG j) { return POINT{39 - (at.y + j + 1), at.x + i + 1}; }));

    // Tilt correction at angle 0 keeps the picture as it is, unshifted.
    CropFrameModel level = Model(kTiltCorrect, 40, 30);
    level.SetRotation(0.0f);
    ASSERT_TRUE(level.Crop(&picture, &out));
    ASSERT_EQ(40u, out.GetWidth());
    ASSERT_EQ(30u, out.GetHeight());
    EXPECT_TRUE(croptest::PixelsCameFrom(out, [](LONG i, LONG j) { return POINT{i, j}; }));
}

TEST(CropFrameModelTest, ATiltedPictureIsCroppedInsideItsTurnedPixels)
{
    // Every pixel of the photo's own size comes from the turned picture:
    // none is left transparent at a corner, whatever the angle or the
    // parity of the sides.
    const SIZE sizes[] = {{451, 300}, {300, 451}, {97, 61}};
    const float angles[] = {0.0f, 0.5f, 3.0f, 8.0f, 8.3f, 25.0f, -8.0f, -13.7f, 172.0f};
    for (const SIZE& size : sizes) {
        CDibImage picture(size.cx, size.cy, 24);
        ASSERT_TRUE(picture.IsValid());
        croptest::FillWithCoordinates(picture);
        for (float angle : angles) {
            CropFrameModel m = Model(kTiltCorrect, size.cx, size.cy);
            m.SetRotation(angle);
            CDibImage out;
            ASSERT_TRUE(m.Crop(&picture, &out)) << angle;
            ASSERT_EQ(DWORD(size.cx), out.GetWidth()) << angle;
            ASSERT_EQ(DWORD(size.cy), out.GetHeight()) << angle;
            ASSERT_TRUE(out.AlphaIsValid());
            int clear = 0;
            POINT first = {-1, -1};
            for (LONG y = 0; y < size.cy; ++y)
                for (LONG x = 0; x < size.cx; ++x)
                    if (out.AlphaGet(x, y) != 255 && clear++ == 0) first = POINT{x, size.cy - 1 - y};
            EXPECT_EQ(0, clear) << size.cx << " x " << size.cy << " at " << angle << " degrees, the first at ("
                                << first.x << ", " << first.y << ") from the top left";
        }
    }
}

// The photo stays centred in the client and the frame lies on it where it
// is on the picture: moving the frame moves only the frame. A 400 x 300
// picture at zoom 0.5 on a 500 x 400 client is 200 x 150 at (150, 125).
TEST(CropFrameModelTest, ThePictureStaysCentredAndTheFrameMovesOverIt)
{
    CropFrameModel m = Model(kCropOnly, 400, 300);
    const SIZE client = {500, 400};
    POINT display[kCropFramePoints], polygon[4];
    m.Layout(0.5f, client, display, polygon);
    const RECT picture = BoundsOfPoints(polygon, 4);
    EXPECT_EQ(150, picture.left);
    EXPECT_EQ(125, picture.top);
    EXPECT_EQ(350, picture.right);
    EXPECT_EQ(275, picture.bottom);
    // The frame (100, 75, 200 x 150 on the picture) at half size on it.
    RECT frame = BoundsOfPoints(display, kCropInside);
    EXPECT_EQ(200, frame.left);
    EXPECT_EQ(162, frame.top);
    EXPECT_EQ(300, frame.right);
    EXPECT_EQ(237, frame.bottom);

    m.SetFramePos(0, 0);
    m.Layout(0.5f, client, display, polygon);
    EXPECT_EQ(picture.left, BoundsOfPoints(polygon, 4).left);
    EXPECT_EQ(picture.top, BoundsOfPoints(polygon, 4).top);
    frame = BoundsOfPoints(display, kCropInside);
    EXPECT_EQ(150, frame.left);
    EXPECT_EQ(125, frame.top);
}
