// The before/after panel on a real template button: both pictures painted
// side by side, the source pixel and colour picked at its first and last
// rows and columns, the navigator layout with its view buttons driven by
// the mouse, clicks reaching the owner, and screenshots for a person.
#include "ControlHost.h"

#include "imagectrls/win/DoubleImgPanel.h"
#include "app/win/LangText.h"
#include "tests/skin/RectPrint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ctrltest::CoordinateColour;
using ctrltest::Hex;
using ctrltest::Mouse;

constexpr int kCw = 900, kCh = 500;

// A small landscape for the screenshots: sky, sun and hills; `warm` tones it.
CDibImage Landscape(int w, int h, bool warm)
{
    CDibImage picture(DWORD(w), DWORD(h), 24);
    for (int yTop = 0; yTop < h; ++yTop)
        for (int x = 0; x < w; ++x) {
            const float fx = float(x) / float(w), fy = float(yTop) / float(h);
            float r = 0.45f + 0.3f * fy, g = 0.6f + 0.25f * fy, b = 0.95f - 0.1f * fy;
            if (std::hypot(fx - 0.72f, fy - 0.25f) < 0.08f) r = 1.0f, g = 0.85f, b = 0.3f;
            const float hill = 0.62f + 0.08f * std::sin(fx * 7.0f) + 0.05f * std::sin(fx * 17.0f + 1.0f);
            if (fy > hill) r = 0.25f + 0.2f * fy, g = 0.5f - 0.15f * fy, b = 0.2f;
            if (warm) {
                const float grey = 0.3f * r + 0.59f * g + 0.11f * b;
                r = std::min(1.0f, grey * 1.15f + 0.08f), g = grey * 0.95f + 0.03f, b = grey * 0.7f;
            }
            picture.SetPixelColor(x, h - 1 - yTop, RGBQUAD{BYTE(b * 255), BYTE(g * 255), BYTE(r * 255), 0});
        }
    return picture;
}

class DoubleImgPanelFixture : public ::testing::Test {
protected:
    void SetUp() override { m_host.Attach(m_panel); }
    void Show(CDibImage& left, CDibImage& right)
    {
        m_panel.SetLeftImage(&left, kPictureBorrow);
        m_panel.SetRightImage(&right, kPictureBorrow);
        m_panel.ZoomToFit();
    }
    // The real pointer goes there too: a real move the system reports later
    // (after a release of the capture, say) tells the panel the same point.
    void Move(CPoint p)
    {
        CPoint screen = p;
        m_panel.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        Mouse(m_panel, WM_MOUSEMOVE, p.x, p.y);
    }
    void Click(CPoint p)
    {
        Mouse(m_panel, WM_LBUTTONDOWN, p.x, p.y);
        Mouse(m_panel, WM_LBUTTONUP, p.x, p.y);
    }

    testsupport::PointerKept m_pointer;
    ctrltest::CControlHost m_host{kCw, kCh, CRect(0, 0, kCw, kCh)};
    CDoubleImgPanel m_panel;
};

TEST_F(DoubleImgPanelFixture, PaintsBothPicturesInTheirFramedPanes)
{
    CDibImage source = ctrltest::CoordinatePicture(200, 100, 0x80), effect = ctrltest::CoordinatePicture(200, 100, 0x20);
    Show(source, effect);
    const testsupport::Capture shot = ctrltest::PaintAndCapture(m_panel.m_hWnd);
    const CRect left = m_panel.Model().Left().rect, right = m_panel.Model().Right().rect;
    ASSERT_EQ(left, CRect(131, 200, 331, 300));
    EXPECT_EQ(shot.At(left.left, left.top), Hex(CoordinateColour(0, 0, 0x80)));
    EXPECT_EQ(shot.At(left.right - 1, left.bottom - 1), Hex(CoordinateColour(199, 99, 0x80)));
    EXPECT_EQ(shot.At(right.left + 10, right.top + 5), Hex(CoordinateColour(10, 5, 0x20)));
    // White frames just outside the panes, grey around them.
    EXPECT_EQ(shot.At(47, 250), 0xFFFFFFu);
    EXPECT_EQ(shot.At(m_panel.Model().Pane(2).right, 250), 0xFFFFFFu);
    EXPECT_EQ(shot.At(20, 250), 0xCACACAu);
    // The captions above the panes.
    bool captionInk = false;
    for (int x = 48; x < 414; ++x)
        for (int y = 10; y < 30; ++y) captionInk |= shot.At(x, y) == 0;
    EXPECT_TRUE(captionInk);
}

TEST_F(DoubleImgPanelFixture, PicksTheSourcePixelAndColourAtItsFirstAndLastRowsAndColumns)
{
    constexpr int w = 200, h = 100;
    CDibImage source = ctrltest::CoordinatePicture(w, h, 0x80), effect = ctrltest::CoordinatePicture(w, h, 0x20);
    Show(source, effect);
    const CRect left = m_panel.Model().Left().rect;
    struct Case {
        const char* name;
        CPoint mouse;
        int x, y;
    };
    const Case cases[] = {
        {"top-left", {left.left, left.top}, 0, 0},
        {"top-right", {left.right - 1, left.top}, w - 1, 0},
        {"bottom-left", {left.left, left.bottom - 1}, 0, h - 1},
        {"bottom-right", {left.right - 1, left.bottom - 1}, w - 1, h - 1},
    };
    for (const Case& c : cases) {
        Move(c.mouse);
        int x = -5, y = -5, colour = -5;
        ASSERT_TRUE(m_panel.GetPickedPoint(&x, &y)) << c.name;
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, c.y) << c.name;
        ASSERT_TRUE(m_panel.GetPickedColor(&colour)) << c.name;
        // Blue in the low byte, green next, red in the third: that very pixel.
        EXPECT_EQ(colour, 0x80 | c.y << 8 | c.x << 16) << c.name;
    }
    // Beside the picture in its pane, and over the effect: nothing picked.
    for (CPoint off : {CPoint(left.left - 1, left.top), CPoint(left.left, left.bottom),
                       CPoint(m_panel.Model().Right().rect.left + 3, left.top + 3)}) {
        Move(off);
        int x = 0, y = 0, colour = 7;
        EXPECT_FALSE(m_panel.GetPickedPoint(&x, &y));
        EXPECT_EQ(x, -1);
        EXPECT_EQ(y, -1);
        EXPECT_FALSE(m_panel.GetPickedColor(&colour));
        EXPECT_EQ(colour, 7);
    }
}

TEST_F(DoubleImgPanelFixture, ZoomedInItShowsTheNavigatorAndItsButtonsAnswerTheMouse)
{
    CDibImage source = Landscape(800, 600, false), effect = Landscape(800, 600, true);
    Show(source, effect);
    ctrltest::PaintAndCapture(m_panel.m_hWnd).SaveBmp("double_img_panel.bmp");

    m_panel.SetZoom(1.0f);
    ASSERT_EQ(m_panel.Model().GetLayout(), CDoubleImgModel::kNavigator);
    // Pressed on the view frame (which centres it there) and dragged.
    Mouse(m_panel, WM_LBUTTONDOWN, 90, 400);
    Mouse(m_panel, WM_MOUSEMOVE, 120, 410, MK_LBUTTON);
    Mouse(m_panel, WM_LBUTTONUP, 120, 410);
    const CRect frame = m_panel.Model().ViewFrame();
    EXPECT_EQ(frame, CRect(85, 365, 155, 456));
    Move(CPoint(78, 330));  // over button 3
    const testsupport::Capture shot = ctrltest::PaintAndCapture(m_panel.m_hWnd);
    shot.SaveBmp("double_img_panel_navigator.bmp");
    EXPECT_EQ(m_panel.Model().Face(3), CDoubleImgModel::kFaceHover);
    // The tip names the button, its tail at the middle of the button's top.
    EXPECT_EQ(m_panel.Tip().GetText(), g_messageText.GetText(L"DoubleImgPanel3"));
    EXPECT_FALSE(m_panel.Tip().GetText().IsEmpty());
    CPoint anchor(79, 321);
    ::ClientToScreen(m_panel.m_hWnd, &anchor);
    EXPECT_EQ(m_panel.Tip().GetAnchor(), anchor);
    // The view frame is framed in white, the navigator outside it shaded.
    EXPECT_EQ(shot.At(frame.left - 1, frame.top + 20), 0xFFFFFFu);
    const CRect nav = m_panel.Model().Navigator();
    const uint32_t shaded = shot.At(nav.left + 3, nav.top + 3);
    EXPECT_LT((shaded >> 8 & 0xFF), 0x80u);

    Move(CPoint(300, 200));
    EXPECT_TRUE(m_panel.Tip().GetText().IsEmpty());

    // Button 3 chosen by a click: the effect view, zoomed back to its fit.
    Click(CPoint(78, 330));
    EXPECT_EQ(m_panel.Model().Selected(), 3);
    EXPECT_EQ(m_panel.Model().Face(3), CDoubleImgModel::kFaceSelected);
    m_panel.SetZoom(0.0f);
    EXPECT_FLOAT_EQ(m_panel.GetZoom(), 336.0f / 800.0f);

    // Every click reached the owner as the button's own.
    testsupport::PumpPending();
    const auto commands = m_host.Messages(WM_COMMAND);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(ctrltest::kControlId, BN_CLICKED));
    EXPECT_EQ(commands[1].wParam, MAKEWPARAM(ctrltest::kControlId, BN_CLICKED));
}

TEST_F(DoubleImgPanelFixture, ViewQuestionsFollowTheScrolledSource)
{
    CDibImage source = ctrltest::CoordinatePicture(800, 600), effect = ctrltest::CoordinatePicture(800, 600, 0x20);
    Show(source, effect);
    m_panel.SetZoom(1.0f);
    m_panel.SetScrollPos(0, 100, 1);
    m_panel.SetScrollPos(1, 40, 1);
    CRect visible, image, extent;
    m_panel.GetVisibleRect(&visible);
    m_panel.GetImageRect(&image);
    m_panel.GetImageExtent(&extent);
    EXPECT_EQ(visible, CRect(288, 73, 624, 507));
    EXPECT_EQ(image, CRect(188, 33, 988, 633));
    EXPECT_EQ(extent, CRect(0, 0, 800, 600));
    // The pane's top-left pixel shows source pixel (100, 40).
    const testsupport::Capture shot = ctrltest::PaintAndCapture(m_panel.m_hWnd);
    EXPECT_EQ(shot.At(188, 33), Hex(CoordinateColour(100 % 256, 40)));
    Move(CPoint(188, 33));
    int x = 0, y = 0;
    ASSERT_TRUE(m_panel.GetPickedPoint(&x, &y));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 40);
}

TEST(DoubleImgPanel, BorrowedPicturesOutliveThePanel)
{
    CDibImage source = ctrltest::CoordinatePicture(30, 20), effect = ctrltest::CoordinatePicture(30, 20, 0x20);
    {
        CDoubleImgPanel panel;
        panel.SetLeftImage(&source, kPictureCopy);
        panel.SetLeftImage(&source, kPictureBorrow);
        panel.SetRightImage(&effect, kPictureBorrow);
        panel.EnablePickCursor(1);
    }
    EXPECT_EQ(source.GetWidth(), 30u);
    EXPECT_EQ(effect.GetPixelColor(29, 19).rgbRed, 29);
}

}  // namespace
