// The sky-filter preview on a real template button: the fitted picture and
// its default box, drags of the box run through the path tracker's modal
// loop by posted mouse messages, the sky box posted to the parent in
// picture pixels, a refused press, and scrolling with the box.
#include "ControlHost.h"

#include "imagectrls/win/AirFilterPreview.h"
#include "tests/skin/RectPrint.h"
#include "win/GdiplusSession.h"

#include <gtest/gtest.h>

namespace {

using ctrltest::Mouse;

constexpr int kPreviewWidth = 420, kPreviewHeight = 320;

class AirFilterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_gdiplus.Ok());
        m_host.Attach(m_preview);
        m_preview.SetPreviewImage(&m_picture, kPictureBorrow);
        m_preview.ZoomToFit();
        ctrltest::PaintAndCapture(m_preview.m_hWnd);
    }
    // A press at `from`, the moves and the release posted first, so that
    // the tracker's loop finds them.
    void Drag(CPoint from, CPoint to)
    {
        const HWND wnd = m_preview.m_hWnd;
        ::PostMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((from.x + to.x) / 2, (from.y + to.y) / 2));
        ::PostMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        ::PostMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        Mouse(m_preview, WM_LBUTTONDOWN, from.x, from.y);
        testsupport::PumpPending();
    }
    size_t Posts() const { return m_host.Messages(WM_SKY_BOX_MOVED).size(); }
    void ExpectSky(float x, float y, float w, float h)
    {
        const SkyBoxPixels& sky = m_preview.GetSkyBox();
        EXPECT_FLOAT_EQ(sky.x, x);
        EXPECT_FLOAT_EQ(sky.y, y);
        EXPECT_FLOAT_EQ(sky.width, w);
        EXPECT_FLOAT_EQ(sky.height, h);
    }

    testsupport::GdiplusSession m_gdiplus;
    ctrltest::CControlHost m_host{kPreviewWidth + 20, kPreviewHeight + 20, CRect(10, 10, 10 + kPreviewWidth, 10 + kPreviewHeight)};
    CAirFilterPreview m_preview;
    // 1000 x 500 fits at 0.4: 400 x 200 at (10, 60).
    CDibImage m_picture = ctrltest::CoordinatePicture(1000, 500);
};

TEST_F(AirFilterFixture, FittedPictureWithTheBoxOverItsTopHalf)
{
    EXPECT_FLOAT_EQ(m_preview.GetZoom(), 0.4f);
    CRect image;
    m_preview.GetImageRect(&image);
    EXPECT_EQ(image, CRect(10, 60, 410, 260));
    EXPECT_EQ(m_preview.GetBoxOnScreen(), CRect(10, 60, 410, 160));
    EXPECT_TRUE(m_preview.Tracker().IsVisible());
    EXPECT_FALSE(m_preview.GetSkyBox().IsSet());
}

TEST_F(AirFilterFixture, DragThatLeavesTheBoxInPlaceReportsTheTopHalf)
{
    Drag({200, 100}, {200, 100});
    EXPECT_EQ(::GetCapture(), nullptr);
    ASSERT_EQ(Posts(), 1u);
    EXPECT_EQ(m_host.Messages(WM_SKY_BOX_MOVED)[0].wParam, WPARAM(ctrltest::kControlId));
    ExpectSky(0, 0, 1000, 250);
}

TEST_F(AirFilterFixture, BoxScaledAndMovedStopsAtThePicturesEdge)
{
    // The right edge's handle pulled in halves the box.
    Drag({410, 110}, {210, 110});
    EXPECT_EQ(m_preview.GetBoxOnScreen(), CRect(10, 60, 210, 160));
    ExpectSky(0, 0, 500, 250);
    // Moved far to the right it stops at the picture's right edge.
    Drag({100, 100}, {600, 100});
    EXPECT_EQ(m_preview.GetBoxOnScreen(), CRect(210, 60, 410, 160));
    ExpectSky(500, 0, 500, 250);
    EXPECT_EQ(Posts(), 2u);
    // The repaint shows the handles where the box went.
    ctrltest::PaintAndCapture(m_preview.m_hWnd);
    EXPECT_EQ(m_preview.Tracker().GetFrameRect().left, 210);
}

TEST_F(AirFilterFixture, PressOffTheBoxIsRefusedAndPostsNothing)
{
    Drag({200, 230}, {250, 240});
    EXPECT_EQ(Posts(), 0u);
    EXPECT_FALSE(m_preview.GetSkyBox().IsSet());
    EXPECT_EQ(m_preview.GetBoxOnScreen(), CRect(10, 60, 410, 160));
}

TEST_F(AirFilterFixture, ZoomedPictureScrollsWithItsBox)
{
    Drag({200, 100}, {200, 100});
    m_preview.SetZoom(1.0f);
    CRect image, visible;
    m_preview.GetImageRect(&image);
    EXPECT_EQ(image, CRect(0, 0, 1000, 500));
    EXPECT_EQ(m_preview.GetBoxOnScreen(), CRect(0, 0, 1000, 250));
    m_preview.SetScrollPos(0, 300, 1);
    m_preview.SetScrollPos(1, 100, 1);
    m_preview.GetVisibleRect(&visible);
    EXPECT_EQ(visible, CRect(300, 100, 720, 420));
    EXPECT_EQ(m_preview.GetBoxOnScreen(), CRect(-300, -100, 700, 150));
    // The picture's pixel (300, 100) shows at the client's corner.
    const testsupport::Capture shot = ctrltest::PaintAndCapture(m_preview.m_hWnd);
    EXPECT_EQ(shot.At(5, 30), uint32_t((305 % 256) << 16 | 130 << 8 | 0x80));
}

}  // namespace
