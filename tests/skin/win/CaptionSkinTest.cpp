// The shared caption on a window of its own, with the choices the dialog
// base makes and the frames do not: hidden buttons (drawn disabled beside a
// shown neighbour, and deaf to hover there), and a border without caption.
#include "SkinnedFrameHarness.h"

#include <gtest/gtest.h>

namespace {

using namespace skintest;

constexpr COLORREF kHostActiveBorder = 0x8F3AF4;
// The same colour as kHostActiveBorder in the other byte order: a COLORREF is 0x00BBGGRR, so
// 0x8F3AF4 has red F4, green 3A and blue 8F, while the pixels read back are compared as 0xRRGGBB.
constexpr uint32_t kHostActiveBorderRgb = 0xF43A8F;

const CaptionLook kHostLook = {L"MainFrmTitleBGA.png", L"MainFrmTitleBG.png", kHostActiveBorder, 0xA560E6,
                               CaptionAlign::Left, true, false};

class CSkinHost : public CFrameWnd {
public:
    CSkinHost() : m_caption(*this, kHostLook, [] { return CString(L"host"); }) {}
    CCaptionSkin m_caption;

protected:
    // The default handler is not called, so the system does not draw its own frame over the skin.
    afx_msg void OnNcPaint() { m_caption.Paint(); }
    // Handled without the default, which would draw the standard title bar. The state is set
    // before painting so that the new colours are used, and TRUE lets the change of activation go
    // ahead.
    afx_msg BOOL OnNcActivate(BOOL bActive)
    {
        m_caption.SetActive(bActive != FALSE);
        m_caption.Paint();
        return TRUE;
    }
    afx_msg void OnNcMouseMove(UINT, CPoint point) { m_caption.MouseMove(point); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSkinHost, CFrameWnd)
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_NCMOUSEMOVE()
END_MESSAGE_MAP()

class CaptionSkinTest : public ::testing::Test {
protected:
    CSkinHost* Open(DWORD style, bool close, bool maximize, bool minimize)
    {
        m_host = new CSkinHost;
        // Set before Create, so that even the first non-client paint sees the chosen buttons.
        m_host->m_caption.SetButtonsShown(close, maximize, minimize);
        if (!m_host->Create(nullptr, L"host", style, CRect(60, 60, 360, 260))) return m_host = nullptr;
        m_host->ShowWindow(SW_SHOWNORMAL);
        // Sent directly, so the active look does not depend on the system letting this process
        // take the foreground.
        m_host->SendMessage(WM_NCACTIVATE, TRUE);
        testsupport::PumpPending();
        return m_host;
    }
    void TearDown() override
    {
        if (m_host && ::IsWindow(m_host->m_hWnd)) m_host->DestroyWindow();
        testsupport::PumpPending();
    }

    SkinFolder m_skin;
    CSkinHost* m_host = nullptr;  // deletes itself with its window
};

TEST_F(CaptionSkinTest, HiddenButtonBesideAShownOneIsDrawnDisabledAndIgnoresHover)
{
    struct Case { bool maximize, minimize; int hidden; Strip hiddenStrip; int shown; Strip shownStrip; };
    const Case cases[] = {
        {false, true, kMaximizeButton, kMaximizeStrip, kMinimizeButton, kMinimizeStrip},
        {true, false, kMinimizeButton, kMinimizeStrip, kMaximizeButton, kMaximizeStrip},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Open(WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME, true, c.maximize, c.minimize));
        FrameDriver drive(*m_host, m_host->m_caption);
        EXPECT_EQ(drive.ButtonPixel(c.hidden), StripColour(c.hiddenStrip, kButtonDisabled)) << c.hidden;
        EXPECT_EQ(drive.ButtonPixel(c.shown), StripColour(c.shownStrip, kButtonNormal)) << c.hidden;
        // The close button is lit first. It must still be lit after the move onto the hidden
        // button, which shows that the move was ignored and not taken as leaving the close button.
        drive.Send(WM_NCMOUSEMOVE, drive.ButtonPoint(kCloseButton));
        drive.Send(WM_NCMOUSEMOVE, drive.ButtonPoint(c.hidden));
        EXPECT_EQ(drive.ButtonPixel(kCloseButton), StripColour(kCloseStrip, kButtonHover)) << c.hidden;
        EXPECT_EQ(drive.ButtonPixel(c.hidden), StripColour(c.hiddenStrip, kButtonDisabled)) << c.hidden;
        m_host->DestroyWindow();
    }
}

TEST_F(CaptionSkinTest, NoCloseButtonMeansNoButtonsAtAll)
{
    // Maximize and minimize are asked for here, so their empty rectangles can only come from the
    // missing close button.
    ASSERT_TRUE(Open(WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME, false, true, true));
    for (int id = 0; id < kCaptionButtonCount; ++id)
        EXPECT_TRUE(m_host->m_caption.Buttons()[id].rect.IsRectEmpty()) << id;
    CRect window;
    m_host->GetWindowRect(&window);
    FrameDriver drive(*m_host, m_host->m_caption);
    // Pixel takes window coordinates, hence the subtraction. With a width of 300 and a frame of 4,
    // the offset is 300 - 8 - 4 = 288, at the end where buttons would otherwise cover the caption
    // colour.
    const CPoint rightEnd = drive.CaptionPoint(window.Width() - 2 * ::GetSystemMetrics(SM_CXFRAME) - 4) - window.TopLeft();
    EXPECT_EQ(drive.Pixel(rightEnd), kMainActiveCaption);
}

TEST_F(CaptionSkinTest, ThinBorderWithoutCaptionGetsOnlyTheBorderColour)
{
    // All three buttons are requested, so it is the style without WS_CAPTION that leaves their
    // rectangles empty.
    ASSERT_TRUE(Open(WS_POPUP | WS_BORDER, true, true, true));
    FrameDriver drive(*m_host, m_host->m_caption);
    CRect window;
    m_host->GetWindowRect(&window);
    // The samples lie on the outermost pixels because the border is thin: for 300 by 200 they are
    // (0, 100), (150, 0) and (299, 199).
    EXPECT_EQ(drive.Pixel(CPoint(0, window.Height() / 2)), kHostActiveBorderRgb);
    EXPECT_EQ(drive.Pixel(CPoint(window.Width() / 2, 0)), kHostActiveBorderRgb);
    EXPECT_EQ(drive.Pixel(CPoint(window.Width() - 1, window.Height() - 1)), kHostActiveBorderRgb);
    for (int id = 0; id < kCaptionButtonCount; ++id)
        EXPECT_TRUE(m_host->m_caption.Buttons()[id].rect.IsRectEmpty()) << id;
}

}  // namespace
