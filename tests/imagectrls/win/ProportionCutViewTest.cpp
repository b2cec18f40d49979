// The proportional-crop preview on a real button: its first paint, the
// zoom ratio it posts, a corner drag by mouse messages and the crop read
// back, and a refused ratio.
#include "ControlHost.h"

#include "imagectrls/win/ProportionCutView.h"
#include "tests/skin/RectPrint.h"
#include "win/GdiplusSession.h"

#include <gtest/gtest.h>

namespace {

using ctrltest::Mouse;

constexpr int kViewWidth = 420, kViewHeight = 320;

class ProportionCutFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host.Attach(m_view);
        m_view.SetPreviewImage(&m_picture, kPictureBorrow);
        m_shot = ctrltest::PaintAndCapture(m_view.m_hWnd);
        testsupport::PumpPending();
        m_host.Forget();
    }
    CRect Crop()
    {
        CRect r;
        m_view.GetCropRect(&r);
        return r;
    }
    // The zoom ratios posted so far, read through the address each carries.
    std::vector<float> PostedRatios()
    {
        testsupport::PumpPending();
        std::vector<float> ratios;
        for (const auto& m : m_host.Messages(WM_CROP_ZOOM_RATIO)) {
            EXPECT_EQ(m.wParam, WPARAM(ctrltest::kControlId));
            ratios.push_back(*reinterpret_cast<const float*>(m.lParam));
        }
        return ratios;
    }

    testsupport::GdiplusSession m_gdiplus;
    ctrltest::CControlHost m_host{kViewWidth + 20, kViewHeight + 20, CRect(10, 10, 10 + kViewWidth, 10 + kViewHeight)};
    CProportionCutView m_view;
    CDibImage m_picture = ctrltest::CoordinatePicture(800, 600);
    testsupport::Capture m_shot;
};

TEST_F(ProportionCutFixture, FirstPaintFitsThePictureAndDrawsTheFrame)
{
    EXPECT_FLOAT_EQ(m_view.GetZoom(), 0.5f);
    EXPECT_EQ(m_view.Model().Frame(), CRect(103, 10, 317, 309));
    EXPECT_EQ(Crop(), CRect(186, 0, 614, 598));
    EXPECT_EQ(m_shot.At(2, 2), 0x969696u);
    // The frame's top side between the corner circles, white over the picture.
    EXPECT_EQ(m_shot.At(200, 10), 0xFFFFFFu);
    EXPECT_EQ(m_shot.At(103, 150), 0xFFFFFFu);
    EXPECT_NE(m_shot.At(200, 150), 0xFFFFFFu);
}

TEST_F(ProportionCutFixture, ZoomPostsItsRatioToTheParent)
{
    m_view.SetZoom(1.0f);
    m_view.SetZoom(0.0f);
    const std::vector<float> ratios = PostedRatios();
    ASSERT_EQ(ratios.size(), 2u);
    // The address carries the ratio as it is when read: the last one, 0.
    EXPECT_FLOAT_EQ(ratios[1], 0.0f);

    m_host.Forget();
    m_view.SetZoom(1.0f);
    ASSERT_EQ(PostedRatios().size(), 1u);
    EXPECT_FLOAT_EQ(m_view.GetZoomRatio(), 2.0f);
    // The crop stays the same part of the picture.
    EXPECT_EQ(Crop(), CRect(186, 0, 614, 598));

    m_host.Forget();
    m_view.ResetZoomRatio();
    const std::vector<float> reset = PostedRatios();
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_FLOAT_EQ(reset[0], 0.0f);
}

TEST_F(ProportionCutFixture, CornerDragByTheMouseChangesTheCropAndReleasesTheCapture)
{
    Mouse(m_view, WM_LBUTTONDOWN, 317, 309);
    EXPECT_EQ(::GetCapture(), m_view.m_hWnd);
    Mouse(m_view, WM_MOUSEMOVE, 200, 300, MK_LBUTTON);
    Mouse(m_view, WM_LBUTTONUP, 200, 300);
    EXPECT_NE(::GetCapture(), m_view.m_hWnd);
    EXPECT_EQ(m_view.Model().Frame(), CRect(103, 10, 200, 145));
    EXPECT_EQ(Crop(), CRect(186, 0, 380, 270));

    // The repaint shows the frame where it went.
    const testsupport::Capture shot = ctrltest::PaintAndCapture(m_view.m_hWnd);
    EXPECT_EQ(shot.At(150, 145), 0xFFFFFFu);
}

TEST_F(ProportionCutFixture, RatioWithASideOfZeroIsRefused)
{
    EXPECT_FALSE(m_view.SetRatio(0, 7, 1));
    EXPECT_FALSE(m_view.SetRatio(5, 0, 1));
    ctrltest::PaintAndCapture(m_view.m_hWnd);
    EXPECT_EQ(m_view.Model().Frame(), CRect(103, 10, 317, 309));
    EXPECT_TRUE(m_view.SetRatio(1, 1, 0));
    ctrltest::PaintAndCapture(m_view.m_hWnd);
    EXPECT_EQ(m_view.Model().Frame(), CRect(10, 10, 310, 309));
}

}  // namespace
