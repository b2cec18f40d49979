// The marker slider in a window: what it paints for a position and a
// picture, and the position a drag and a page step give, told to the parent.
#include "ControlHost.h"

#include "imagectrls/win/MarkerSlider.h"

#include <gtest/gtest.h>

namespace {

using ctrltest::Mouse;

// 216 x 40: the bar from x 10 to 206 over the top 20 rows, the marker below.
class MarkerSliderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_slider.Create(WS_VISIBLE, CRect(10, 10, 226, 50), &m_host, 1200));
        m_slider.SetRange(0, 100);
        m_slider.SetPageSize(30);
        m_slider.SetPos(50);
    }
    std::vector<WPARAM> Scrolls()
    {
        std::vector<WPARAM> codes;
        for (const auto& m : m_host.Messages(WM_HSCROLL)) {
            EXPECT_EQ(HWND(m.lParam), m_slider.m_hWnd);
            codes.push_back(m.wParam);
        }
        return codes;
    }

    ctrltest::CControlHost m_host{260, 80};
    CMarkerSlider m_slider;
};

TEST_F(MarkerSliderFixture, PaintsTheBarThePictureAndTheMarker)
{
    CDibImage ramp(8, 1, 24);
    for (int x = 0; x < 8; ++x) ramp.SetPixelColor(x, 0, RGBQUAD{0, 0, 0xE0, 0});
    m_slider.SetPicture(&ramp);
    const testsupport::Capture shot = ctrltest::PaintAndCapture(m_slider.m_hWnd);
    EXPECT_EQ(shot.At(10, 0), 0xFFFFFFu);     // the bar's white edge
    EXPECT_EQ(shot.At(100, 10), 0xE00000u);   // the picture inside it
    EXPECT_EQ(shot.At(108, 37), 0x000000u);   // the marker under position 50
    EXPECT_NE(shot.At(20, 37), 0x000000u);
}

TEST_F(MarkerSliderFixture, DragAndPageStepsMoveThePositionWithinTheRange)
{
    Mouse(m_slider, WM_LBUTTONDOWN, 100, 10);
    Mouse(m_slider, WM_MOUSEMOVE, 206, 10, MK_LBUTTON);
    EXPECT_EQ(m_slider.GetPos(), 100);
    // Dragged out of the window it stays at the end of the range.
    Mouse(m_slider, WM_MOUSEMOVE, 400, 10, MK_LBUTTON);
    Mouse(m_slider, WM_MOUSEMOVE, 10, 10, MK_LBUTTON);
    Mouse(m_slider, WM_LBUTTONUP, 10, 10);
    EXPECT_EQ(m_slider.GetPos(), 0);

    Mouse(m_slider, WM_LBUTTONDOWN, 212, 10);
    Mouse(m_slider, WM_LBUTTONUP, 212, 10);
    EXPECT_EQ(m_slider.GetPos(), 30);

    const std::vector<WPARAM> expected = {MAKEWPARAM(SB_THUMBTRACK, 100), MAKEWPARAM(SB_THUMBTRACK, 0),
                                          MAKEWPARAM(SB_THUMBPOSITION, 30)};
    EXPECT_EQ(Scrolls(), expected);
}

}  // namespace
