// The effect preview window on a real template button: fitting, zooming and
// scrolling as the document view drives it, the pixel and colour picked at
// the picture's first and last rows and columns, what it paints, and the
// click that reaches its owner.
#include "ControlHost.h"

#include "imagectrls/win/EffectPreviewWnd.h"
#include "tests/skin/RectPrint.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ctrltest::CoordinateColour;
using ctrltest::Hex;
using ctrltest::Mouse;

constexpr int kClientW = 200, kClientH = 150;
constexpr uint32_t kGrey = 0xCACACA;

class EffectPreviewFixture : public ::testing::Test {
protected:
    // The control has to be attached to its host before a test paints it, sends it mouse messages
    // or reads its rectangles.
    void SetUp() override { m_host.Attach(m_preview); }

    CRect ImageRect()
    {
        CRect r;
        m_preview.GetImageRect(&r);
        return r;
    }
    void Move(int x, int y) { Mouse(m_preview, WM_MOUSEMOVE, x, y); }

    // The host leaves 20 pixels free on each side, so the control gets exactly kClientW x
    // kClientH. The preview is declared after the host and is therefore destroyed first.
    ctrltest::CControlHost m_host{kClientW + 40, kClientH + 40, CRect(20, 20, 20 + kClientW, 20 + kClientH)};
    CEffectPreviewWnd m_preview;
};

TEST_F(EffectPreviewFixture, FitsWithoutEnlargingAndCentres)
{
    struct Case {
        const char* name;
        int w, h;
        float zoom;
        CRect image;
    };
    // The zoom is the smaller of the two side ratios, capped at 1. For 400 x 150 the ratios are
    // 200/400 = 0.5 and 150/150 = 1, so the picture shows as 200 x 75. Its top is (150 - 75) / 2 =
    // 37 in whole pixels and its bottom 37 + 75 = 112.
    const Case cases[] = {
        {"smaller: zoom 1, centred", 100, 50, 1.0f, {50, 50, 150, 100}},
        {"larger: shrunk until both sides fit", 400, 150, 0.5f, {0, 37, 200, 112}},
        {"exactly fitting stays at 1", kClientW, kClientH, 1.0f, {0, 0, kClientW, kClientH}},
    };
    for (const Case& c : cases) {
        CDibImage picture = ctrltest::CoordinatePicture(c.w, c.h);
        // Each picture dies at the end of its pass while the window lives on, hence kPictureCopy
        // and not kPictureBorrow.
        m_preview.SetPreviewImage(&picture, kPictureCopy);
        m_preview.FitImageToWindow(0);
        EXPECT_FLOAT_EQ(m_preview.GetZoom(), c.zoom) << c.name;
        EXPECT_EQ(ImageRect(), c.image) << c.name;
    }
}

TEST_F(EffectPreviewFixture, FirstPaintAndResizeFitAnUnzoomedPicture)
{
    CDibImage picture = ctrltest::CoordinatePicture(400, 300);
    m_preview.SetPreviewImage(&picture, kPictureBorrow);
    // A zoom of 0 means that no fit has been made yet. The paint below makes it without any call
    // to FitImageToWindow: 200/400 and 150/300 both give 0.5.
    EXPECT_FLOAT_EQ(m_preview.GetZoom(), 0.0f);
    ctrltest::PaintAndCapture(m_preview.m_hWnd);
    EXPECT_FLOAT_EQ(m_preview.GetZoom(), 0.5f);

    // A resize keeps the zoom and only recentres.
    m_preview.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FLOAT_EQ(m_preview.GetZoom(), 0.5f);
    // At zoom 0.5 the picture is still 200 x 150, so the margins are (300 - 200) / 2 = 50 and (200
    // - 150) / 2 = 25. A new fit would have raised the zoom to 200/300.
    EXPECT_EQ(ImageRect(), CRect(50, 25, 250, 175));
}

TEST_F(EffectPreviewFixture, ZoomedPictureScrollsAndPicksWhatShows)
{
    CDibImage picture = ctrltest::CoordinatePicture(200, 150);
    m_preview.SetPreviewImage(&picture, kPictureBorrow);
    m_preview.SetZoom(2.0f);
    EXPECT_EQ(ImageRect(), CRect(0, 0, 400, 300));

    // The first argument chooses the direction, 0 for horizontal and 1 for vertical. Positions
    // count zoomed pixels, not picture pixels.
    m_preview.SetScrollPos(0, 50, 1);
    m_preview.SetScrollPos(1, 30, 1);
    CRect view, extent;
    m_preview.GetViewRect(&view);
    m_preview.GetImageExtent(&extent);
    // Scrolling leaves the image rectangle at the origin and moves only the view: 50 + 200 = 250
    // and 30 + 150 = 180.
    EXPECT_EQ(ImageRect(), CRect(0, 0, 400, 300));
    EXPECT_EQ(view, CRect(50, 30, 250, 180));
    EXPECT_EQ(extent, CRect(0, 0, 400, 300));

    // The client's top-left pixel now shows picture pixel (25, 15).
    const testsupport::Capture shot = ctrltest::PaintAndCapture(m_preview.m_hWnd);
    // At zoom 2 the scroll offset (50, 30) is halved to picture pixel (25, 15), counted from the
    // top.
    EXPECT_EQ(shot.At(0, 0), Hex(CoordinateColour(25, 15)));
    Move(0, 0);
    int x = 0, y = 0;
    ASSERT_TRUE(m_preview.GetPickedPoint(&x, &y));
    EXPECT_EQ(x, 25);
    // The picked row counts from the bottom, so row 15 from the top comes back as 134.
    EXPECT_EQ(y, 150 - 1 - 15);
}

TEST_F(EffectPreviewFixture, PicksPointAndColourAtTheFirstAndLastRowsAndColumns)
{
    constexpr int w = 100, h = 50;
    CDibImage picture = ctrltest::CoordinatePicture(w, h);
    m_preview.SetPreviewImage(&picture, kPictureBorrow);
    m_preview.FitImageToWindow(0);
    const CRect image = ImageRect();
    // The mouse positions below derive from this rectangle, so a wrong placement stops the test
    // here.
    ASSERT_EQ(image, CRect(50, 50, 150, 100));
    const testsupport::Capture shot = ctrltest::PaintAndCapture(m_preview.m_hWnd);

    struct Case {
        const char* name;
        int mx, my;
        int x, yFromTop;
    };
    // Right and bottom are exclusive: the last column is under client x 149, which is 149 - 50 =
    // 99 in the picture.
    const Case cases[] = {
        {"top-left", image.left, image.top, 0, 0},
        {"top-right", image.right - 1, image.top, w - 1, 0},
        {"bottom-left", image.left, image.bottom - 1, 0, h - 1},
        {"bottom-right", image.right - 1, image.bottom - 1, w - 1, h - 1},
    };
    for (const Case& c : cases) {
        Move(c.mx, c.my);
        // No valid pick yields -5, so an output that was never written fails the comparisons.
        int x = -5, y = -5, red = -5, green = -5, blue = -5;
        ASSERT_TRUE(m_preview.GetPickedPoint(&x, &y)) << c.name;
        // The point counts rows from the bottom, as the picture stores them.
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, h - 1 - c.yFromTop) << c.name;
        ASSERT_TRUE(m_preview.GetPickedColor(&red, &green, &blue)) << c.name;
        // The expected colour takes the row from the top, unlike the picked y. At the top-left
        // corner y is 49, yet the colour is that of (0, 0).
        const COLORREF expected = CoordinateColour(c.x, c.yFromTop);
        EXPECT_EQ(RGB(red, green, blue), expected) << c.name;
        // The colour picked is the one painted under the mouse.
        EXPECT_EQ(shot.At(c.mx, c.my), Hex(expected)) << c.name;
    }

    // Off the picture: no point, and the colour outputs are left alone.
    for (CPoint outside : {CPoint(image.right, image.top), CPoint(image.left, image.bottom), CPoint(image.left - 1, 60)}) {
        Move(outside.x, outside.y);
        // The two failures differ: a missed point overwrites x and y with -1, while a missed
        // colour must leave 7, 8 and 9 as they were.
        int x = 0, y = 0, red = 7, green = 8, blue = 9;
        EXPECT_FALSE(m_preview.GetPickedPoint(&x, &y));
        EXPECT_EQ(x, -1);
        EXPECT_EQ(y, -1);
        EXPECT_FALSE(m_preview.GetPickedColor(&red, &green, &blue));
        EXPECT_EQ(RGB(red, green, blue), RGB(7, 8, 9));
    }
}

TEST_F(EffectPreviewFixture, PaintsGreyAroundThePictureAndTheCrosshairAtItsCentre)
{
    CDibImage picture = ctrltest::CoordinatePicture(100, 50);
    m_preview.SetPreviewImage(&picture, kPictureCopy);
    m_preview.FitImageToWindow(0);
    m_preview.SetCrosshairMode(1);
    const testsupport::Capture shot = ctrltest::PaintAndCapture(m_preview.m_hWnd);
    EXPECT_EQ(shot.At(0, 0), kGrey);
    EXPECT_EQ(shot.At(kClientW - 1, kClientH - 1), kGrey);
    // Before any mouse move the cross lies at the centre of the picture.
    const CRect image = ImageRect();
    const CPoint centre = image.CenterPoint();
    // The image is (50, 50, 150, 100), so the centre is (100, 75). The samples lie near the far
    // ends of the two arms, and the third one, off both arms, must still show the picture.
    EXPECT_EQ(shot.At(image.left + 3, centre.y), 0xFFFF33u);
    EXPECT_EQ(shot.At(centre.x, image.top + 3), 0xFFFF33u);
    EXPECT_EQ(shot.At(image.left + 3, image.top + 3), Hex(CoordinateColour(3, 3)));

    // Moving over the picture makes it follow the mouse.
    Move(image.left + 10, image.top + 12);
    const testsupport::Capture moved = ctrltest::PaintAndCapture(m_preview.m_hWnd);
    // The mouse is now at (60, 62), and this sample lies 20 pixels to its right on the horizontal
    // arm. The old arm's row, 75, must show picture pixel (30, 25) again.
    EXPECT_EQ(moved.At(image.left + 30, image.top + 12), 0xFFFF33u);
    EXPECT_EQ(moved.At(image.left + 30, centre.y), Hex(CoordinateColour(30, centre.y - image.top)));
}

TEST_F(EffectPreviewFixture, ClickReachesTheOwnerAsTheButtonsOwn)
{
    CDibImage picture = ctrltest::CoordinatePicture(100, 50);
    m_preview.SetPreviewImage(&picture, kPictureCopy);
    m_preview.FitImageToWindow(0);
    Mouse(m_preview, WM_LBUTTONDOWN, 60, 60);
    Mouse(m_preview, WM_LBUTTONUP, 60, 60);
    // Pending messages are pumped before the host's record is read, so that a notification still
    // waiting in the queue is counted.
    testsupport::PumpPending();
    const auto commands = m_host.Messages(WM_COMMAND);
    // One press and release must give exactly one command; a second one would mean that the click
    // was reported twice.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(ctrltest::kControlId, BN_CLICKED));
}

TEST(EffectPreviewWnd, BorrowedPictureOutlivesTheWindow)
{
    // The picture lives outside the inner block, so it can be examined after the preview's
    // destructor has run. No window is created here.
    CDibImage picture = ctrltest::CoordinatePicture(30, 20);
    {
        CEffectPreviewWnd preview;
        preview.SetPreviewImage(&picture, kPictureBorrow);
        CDibImage other = ctrltest::CoordinatePicture(5, 5, 0x10);
        // A copy while borrowing must not land in the borrowed picture.
        preview.SetPreviewImage(&other, kPictureCopy);
        preview.SetPreviewImage(&picture, kPictureBorrow);
        // Borrowing hands back the caller's own object, so the addresses are equal and not just
        // the pixels.
        EXPECT_EQ(preview.GetImage(), &picture);
    }
    // A copy written into the borrowed picture would have left it 5 pixels wide. Red holds the
    // column, hence 29 in the last one.
    EXPECT_EQ(picture.GetWidth(), 30u);
    EXPECT_EQ(picture.GetPixelColor(29, 0).rgbRed, 29);
}

}  // namespace
