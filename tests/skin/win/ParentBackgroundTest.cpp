// The controls of a panel strip paint what their parent draws under them,
// whatever the screen held before: a parent with WS_CLIPCHILDREN never
// paints under its controls, so each control's own paint, into a context
// still holding another picture, must leave none of it. A slider moved,
// resized or given a new range shows its new thumb only.
#include "ControlHost.h"
#include "SkinTestApp.h"

#include "skin/win/SkinCheckBox.h"
#include "skin/win/SkinSliderCtrl.h"
#include "skin/win/TransparentStatic.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr uint32_t kHost = 0x339966;
// What the screen held before: a colour no control or parent draws.
constexpr uint32_t kLeftover = 0xFF00FF;
constexpr uint32_t kTrack = 0x2040C0, kThumb = 0xE0A020;
constexpr int kThumbW = 10, kThumbH = 12;

// The control's own paint into a bitmap of its size filled with the
// leftover colour first, as WM_PRINTCLIENT asks for it.
testsupport::Capture PaintOverLeftovers(CWnd& control)
{
    CRect client;
    control.GetClientRect(&client);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.Width(), client.Height());
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    HBRUSH leftover = ::CreateSolidBrush(RGB(kLeftover >> 16, (kLeftover >> 8) & 0xFF, kLeftover & 0xFF));
    ::FillRect(memory, &client, leftover);
    ::DeleteObject(leftover);
    control.SendMessage(WM_PRINTCLIENT, WPARAM(memory), PRF_CLIENT);
    const testsupport::Capture shot = testsupport::CaptureDC(memory, 0, 0, client.Width(), client.Height());
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return shot;
}

int CountColour(const testsupport::Capture& shot, uint32_t colour)
{
    int count = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) count += shot.At(x, y) == colour;
    return count;
}

class ParentBackground : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.WriteStrip("SliderBarBG.png", 20, 5, {kTrack});
        m_folder.WriteStrip("SliderBarButton.png", kThumbW, kThumbH, {kThumb});
        m_folder.WriteStrip("checkbox.png", 13, 13, {0x101010, 0x202020, 0x303030, 0x404040});
        ASSERT_TRUE(m_host.Open(300, 120));
    }

    skintest::SkinFolder m_folder;
    skintest::CControlHost m_host{kHost};
};

TEST_F(ParentBackground, EveryStripControlPaintsTheParentUnderItOverLeftovers)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CWnd>(CWnd& host)> make;
    };
    const Case cases[] = {
        {"label",
         [](CWnd& host) {
             auto label = std::make_unique<CTransparentStatic>();
             EXPECT_TRUE(label->Create(L"亮度：", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(10, 10, 110, 30), &host, 1082));
             return std::unique_ptr<CWnd>(std::move(label));
         }},
        {"slider",
         [](CWnd& host) {
             auto slider = std::make_unique<CSkinSliderCtrl>();
             EXPECT_TRUE(slider->Create(WS_CHILD | WS_VISIBLE, CRect(10, 40, 130, 60), &host, 1235));
             slider->SetRange(0, 100);
             slider->SetPos(30);
             return std::unique_ptr<CWnd>(std::move(slider));
         }},
        {"check box",
         [](CWnd& host) {
             auto box = std::make_unique<CSkinCheckBox>();
             EXPECT_TRUE(box->Create(L"着色", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 70, 110, 86), &host, 1477));
             return std::unique_ptr<CWnd>(std::move(box));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CWnd> control = c.make(m_host);
        testsupport::PumpPending();
        const testsupport::Capture shot = PaintOverLeftovers(*control);
        EXPECT_EQ(0, CountColour(shot, kLeftover)) << "leftover pixels under the " << c.name;
        // The parent's colour where the control draws nothing of its own.
        EXPECT_EQ(kHost, shot.At(shot.width - 2, shot.height / 2));
        control->DestroyWindow();
    }
}

// Each case changes a painted slider showing its thumb at 20 of 0..100 as
// the panels do (the 着色 box gives the hue row a new range): afterwards
// the screen shows one thumb, where the position puts it.
TEST_F(ParentBackground, ASliderShowsOnlyItsNewThumbAfterAChange)
{
    struct Case {
        const char* name;
        std::function<void(CSkinSliderCtrl&)> change;
    };
    const Case cases[] = {
        {"new range", [](CSkinSliderCtrl& s) { s.SetRange(0, 360); }},
        {"resized, then a new position",
         [](CSkinSliderCtrl& s) {
             s.SetWindowPos(nullptr, 0, 0, 116, 20, SWP_NOMOVE | SWP_NOZORDER);
             testsupport::PumpPending();
             s.SetPos(90);
         }},
        {"moved, then a new position",
         [](CSkinSliderCtrl& s) {
             s.SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
             testsupport::PumpPending();
             s.SetPos(90);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSkinSliderCtrl slider;
        ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(20, 30, 130, 50), &m_host, 1324));
        slider.SetRange(0, 100);
        slider.SetPos(20);
        skintest::Redraw(m_host);
        c.change(slider);
        slider.UpdateWindow();
        testsupport::PumpPending();
        const testsupport::Capture shot = testsupport::CaptureClient(slider.m_hWnd);
        const CRect thumb = slider.GetThumbRectShown();
        int outside = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) outside += shot.At(x, y) == kThumb && !thumb.PtInRect(CPoint(x, y));
        EXPECT_EQ(0, outside) << "thumb pixels outside the thumb at " << thumb.left;
        EXPECT_EQ(kThumb, shot.At(thumb.CenterPoint().x, thumb.CenterPoint().y));
        slider.DestroyWindow();
    }
}

}  // namespace
