// The sky-filter panel inside the view: the gradient over the top half at
// 90 degrees against the routines called directly, the dial rendering on
// its release only, the box the preview reports after a drag kept in whole
// pixels, OK's opaque alpha and
// the preview let go, a one-row picture left as it is, and Cancel.
#include "ShellTestApp.h"
#include "SliderPanelFixture.h"

#include "app/shell/win/ProgramPanels.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"
#include "panels/win/DlgAirFilter.h"
#include "win/TestWindow.h"

#include <memory>

namespace {

const COLORREF kPhoto = RGB(90, 140, 60);

using slidertest::SamePixels;

class SkyFilterPanelTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterProgramPanels();
    }
    CDlgAirFilter* OpenOn(int width, int height)
    {
        m_doc = OpenPicture(SolidPicture(width, height, kPhoto));
        if (!m_doc) return nullptr;
        m_view = ViewOf(m_doc);
        m_doc->OpenEffectPanel(395);
        return dynamic_cast<CDlgAirFilter*>(m_view->GetPanel());
    }
    // The source with the gradient laid over the box, as the routines give it.
    CDibImage Expected(LONG x, LONG y, LONG w, LONG h, int angle)
    {
        CEffectProcessor fx;
        CDibImage out(*m_doc->GetBackgroundImage());
        std::unique_ptr<CDibImage> gradient(fx.MakeSkyGradient(int(w), int(h), float(angle)));
        EXPECT_TRUE(gradient && fx.OverlaySkyGradient(gradient.get(), &out, &out, x, y, w, h));
        return out;
    }
    int History() { return m_doc->m_layers.GetHistoryCount(); }

    CDemoDoc* m_doc = nullptr;
    CDemoView* m_view = nullptr;
};

TEST_F(SkyFilterPanelTest, OpensWithTheSkyOverTheTopHalfAndTheDialRendersOnRelease)
{
    CDlgAirFilter* panel = OpenOn(1000, 800);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(1, panel->GetRenderCount());
    EXPECT_TRUE(panel->IsDefaultBox());
    EXPECT_EQ(90, panel->Dial().GetAngle(0));
    EXPECT_TRUE(SamePixels(Expected(0, 0, 1000, 400, 90), *panel->GetPreviewImage()));
    // Rows are stored bottom-up: row 0 is the picture's bottom, untouched.
    const RGBQUAD bottom = panel->GetPreviewImage()->GetPixelColor(500, 10);
    EXPECT_EQ(GetRValue(kPhoto), bottom.rgbRed);
    EXPECT_EQ(GetBValue(kPhoto), bottom.rgbBlue);

    // Turning alone renders nothing; the release renders at the new angle.
    panel->Dial().SetAngle(0, 30);
    EXPECT_EQ(1, panel->GetRenderCount());
    panel->SendMessage(WM_ANGLE_RELEASED, 9999, 0);
    EXPECT_EQ(1, panel->GetRenderCount());
    panel->SendMessage(WM_ANGLE_RELEASED, CDlgAirFilter::kDialId, 0);
    EXPECT_EQ(2, panel->GetRenderCount());
    EXPECT_TRUE(SamePixels(Expected(0, 0, 1000, 400, 30), *panel->GetPreviewImage()));
}

TEST_F(SkyFilterPanelTest, TheBoxADragReportsIsKeptInWholePixels)
{
    CDlgAirFilter* panel = OpenOn(1000, 800);
    ASSERT_NE(nullptr, panel);
    panel->Place(CRect(0, 0, 900, 800));
    panel->Preview().UpdateWindow();
    const CRect box = panel->Preview().GetBoxOnScreen();
    const HWND wnd = panel->Preview().m_hWnd;
    const CPoint from = box.CenterPoint(), to(from.x, from.y + box.Height() / 2);
    ::PostMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x, from.y + 5));
    ::PostMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    ::PostMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    testsupport::Mouse(wnd, WM_LBUTTONDOWN, from.x, from.y);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !panel->IsDefaultBox(); }));
    const SkyBoxPixels& sky = panel->Preview().GetSkyBox();
    ASSERT_TRUE(sky.IsSet());
    const CDibImage expected =
        Expected(LONG(sky.x), LONG(sky.y), LONG(sky.width), LONG(sky.height), panel->Dial().GetAngle(0));
    EXPECT_TRUE(SamePixels(expected, *panel->GetPreviewImage()));
    // A dial release keeps the moved box.
    panel->SendMessage(WM_ANGLE_RELEASED, CDlgAirFilter::kDialId, 0);
    EXPECT_FALSE(panel->IsDefaultBox());
    EXPECT_TRUE(SamePixels(expected, *panel->GetPreviewImage()));
}

TEST_F(SkyFilterPanelTest, OkGivesAnOpaqueAlphaAndLetsThePreviewGo)
{
    CDlgAirFilter* panel = OpenOn(200, 160);
    ASSERT_NE(nullptr, panel);
    const int history = History();
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(history + 1, History());
    CDibImage* photo = m_doc->GetBackgroundImage();
    ASSERT_TRUE(photo->AlphaIsValid());
    int translucent = 0;
    for (LONG y = 0; y < 160; y += 3)
        for (LONG x = 0; x < 200; x += 3) translucent += photo->AlphaGet(x, y) != 255;
    EXPECT_EQ(0, translucent);
    // The bars ask the view for the picture after OK: the panel has none.
    EXPECT_EQ(nullptr, panel->GetPreviewImage());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
}

TEST_F(SkyFilterPanelTest, AOneRowPictureStaysAsItIsAndCancelLeavesIt)
{
    CDlgAirFilter* panel = OpenOn(300, 1);
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(panel->LastRenderSucceeded());
    EXPECT_TRUE(SamePixels(*m_doc->GetBackgroundImage(), *panel->GetPreviewImage()));
    const int history = History();
    panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
    EXPECT_EQ(history, History());
    EXPECT_FALSE(m_doc->GetBackgroundImage()->AlphaIsValid());
}

}  // namespace
