// The angle dial on a captioned window: where the knob shows for an angle,
// what a drag reports to the parent and in which order, the knob slots it
// refuses, and the number of knobs drawn.
#include "ControlHost.h"
#include "SkinTestApp.h"

#include "res/resource.h"
#include "skin/win/AngleSliderCtrl.h"
#include "skin/win/SkinPicture.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using skintest::Mouse;

using skintest::kHost;
constexpr uint32_t kPlate = 0x3050D0, kKnob = 0xF0C020;
constexpr int kDialId = 1252;
// An 80 x 80 dial with a 10-pixel knob and a 56-pixel plate: the knob's
// centre runs 35 pixels from (40, 40).
constexpr int kSize = 80, kKnobSize = 10;

class AngleDial : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.WriteStrip("AnglePlate.png", 56, 56, {kPlate});
        m_folder.WriteStrip("Contact.png", kKnobSize, kKnobSize, {kKnob});
        ASSERT_TRUE(m_host.Open(200, 120));
        m_dial = std::make_unique<CAngleSliderCtrl>();
        ASSERT_TRUE(m_dial->Create(WS_CHILD | WS_VISIBLE, CRect(10, 4, 10 + kSize, 4 + kSize), &m_host, kDialId));
        m_dial->SetKnobCount(1);
        m_dial->SetAngle(0, 90);
        skintest::Redraw(m_host);
        m_host.Clear();
    }

    uint32_t Pixel(int x, int y) { return testsupport::CaptureClient(m_dial->m_hWnd).At(x, y); }

    skintest::SkinFolder m_folder;
    skintest::CControlHost m_host{kHost};
    std::unique_ptr<CAngleSliderCtrl> m_dial;
};

TEST_F(AngleDial, KnobStandsWhereTheAngleSays)
{
    struct Case {
        int angle;
        CPoint knob;
        int readBack;
    };
    const Case cases[] = {
        {90, CPoint(40, 5), 90}, {0, CPoint(75, 40), 0},   {180, CPoint(5, 40), 180},
        {270, CPoint(40, 75), 270}, {500, CPoint(14, 18), 140}, {-10, CPoint(74, 46), 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ASSERT_TRUE(m_dial->SetAngle(0, c.angle));
        EXPECT_EQ(c.readBack, m_dial->GetAngle(0));
        const CPoint knob = m_dial->GetKnobCentre();
        EXPECT_NEAR(c.knob.x, knob.x, 1);
        EXPECT_NEAR(c.knob.y, knob.y, 1);
        EXPECT_EQ(kKnob, Pixel(knob.x, knob.y));
        // The plate inside the knob's circle, away from the centre text, and
        // the host's colour in the dial's corner.
        EXPECT_EQ(kPlate, Pixel(knob.x < 40 ? 60 : 20, 40));
        EXPECT_EQ(kHost, Pixel(1, 78));
    }
}

TEST_F(AngleDial, DragReportsEveryMoveAndTheReleaseOnce)
{
    const CPoint knob = m_dial->GetKnobCentre();
    // A press away from the knob does nothing.
    Mouse(*m_dial, WM_LBUTTONDOWN, 40, 40);
    EXPECT_FALSE(m_dial->IsDragging());
    Mouse(*m_dial, WM_LBUTTONUP, 40, 40);
    EXPECT_TRUE(m_host.Take({WM_HSCROLL, WM_ANGLE_RELEASED}).empty());

    Mouse(*m_dial, WM_LBUTTONDOWN, knob.x, knob.y);
    Mouse(*m_dial, WM_MOUSEMOVE, 70, 40, MK_LBUTTON);
    Mouse(*m_dial, WM_MOUSEMOVE, 40, 78, MK_LBUTTON);
    Mouse(*m_dial, WM_LBUTTONUP, 40, 78);
    EXPECT_FALSE(m_dial->IsDragging());
    EXPECT_EQ(270, m_dial->GetAngle(0));
    EXPECT_EQ(kKnob, Pixel(40, 75));

    // The system trackbar underneath may add notifications of its own (its
    // end of tracking for the press passed on above); the dial's are these.
    std::vector<skintest::Received> got;
    for (const auto& r : m_host.Take({WM_HSCROLL, WM_ANGLE_RELEASED}))
        if (r.message != WM_HSCROLL || LOWORD(r.wParam) == SB_THUMBTRACK) got.push_back(r);
    ASSERT_EQ(5u, got.size());
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(UINT(WM_HSCROLL), got[i].message) << i;
        EXPECT_EQ(SB_THUMBTRACK, LOWORD(got[i].wParam)) << i;
        EXPECT_EQ((LPARAM)m_dial->m_hWnd, got[i].lParam) << i;
    }
    EXPECT_EQ(UINT(WM_ANGLE_RELEASED), got[4].message);
    EXPECT_EQ(WPARAM(kDialId), got[4].wParam);
    EXPECT_EQ(0, got[4].lParam);
}

TEST_F(AngleDial, KnobCursorOverTheKnob)
{
    const HCURSOR knobCursor = LoadSkinCursor(IDC_OPEN_HAND);
    ASSERT_NE(nullptr, knobCursor);
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    Mouse(*m_dial, WM_MOUSEMOVE, 40, 40);
    EXPECT_EQ(arrow, ::GetCursor());
    const CPoint knob = m_dial->GetKnobCentre();
    Mouse(*m_dial, WM_MOUSEMOVE, knob.x, knob.y);
    EXPECT_EQ(knobCursor, ::GetCursor());
}

TEST_F(AngleDial, KnobsOutsideTheSlotsAreRefused)
{
    m_dial->SetAngle(0, 30);
    for (int knob : {-1, 16, 17, -2147483647 - 1}) {
        EXPECT_FALSE(m_dial->SetAngle(knob, 200)) << knob;
        EXPECT_EQ(0, m_dial->GetAngle(knob)) << knob;
    }
    EXPECT_TRUE(m_dial->SetAngle(15, 200));
    EXPECT_EQ(200, m_dial->GetAngle(15));
    EXPECT_EQ(30, m_dial->GetAngle(0));
}

TEST_F(AngleDial, KnobCountWrapsAtSixteen)
{
    m_dial->SetAngle(0, 90);
    m_dial->SetAngle(1, 0);  // at (75, 40)
    struct Case {
        int count;
        bool secondShown;
    };
    const Case cases[] = {{2, true}, {17, false}, {18, true}, {1, false}};
    for (const Case& c : cases) {
        m_dial->SetKnobCount(c.count);
        EXPECT_EQ(c.secondShown ? kKnob : kHost, Pixel(75, 40)) << c.count;
        EXPECT_EQ(kKnob, Pixel(40, 5)) << c.count;
    }
}

TEST_F(AngleDial, LeavesNoGdiObjects)
{
    // The skin's pictures are loaded once and kept: the count starts after a
    // first dial drew, whichever test ran before.
    const auto drawAndDestroyADial = [&] {
        CAngleSliderCtrl dial;
        ASSERT_TRUE(dial.Create(WS_CHILD | WS_VISIBLE, CRect(100, 4, 180, 84), &m_host, kDialId + 1));
        dial.SetAngle(0, 45);
        skintest::Redraw(m_host);
        dial.DestroyWindow();
        testsupport::PumpPending();
    };
    drawAndDestroyADial();
    const DWORD before = testsupport::GdiObjectCount();
    drawAndDestroyADial();
    EXPECT_EQ(before, testsupport::GdiObjectCount());
}

}  // namespace
