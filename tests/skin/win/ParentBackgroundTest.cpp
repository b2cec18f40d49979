// The controls of a panel strip paint what their parent draws under them,
// whatever the screen held before: a parent with WS_CLIPCHILDREN never
// paints under its controls, so each control's own paint, into a context
// still holding another picture, must leave none of it. A slider moved,
// resized or given a new range shows its new thumb only. A parent that
// draws anew shows its new look under them, whatever order the repaints
// come in.
#include "ControlHost.h"
#include "SkinTestApp.h"

#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/SkinSliderCtrl.h"
#include "skin/win/TransparentStatic.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using skintest::kHost;
// What the screen held before: a colour no control or parent draws.
constexpr uint32_t kLeftover = 0xFF00FF;
using skintest::kSliderThumb;
using skintest::kSliderThumbH;
using skintest::kSliderThumbW;
using skintest::kSliderTrack;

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

// The pictures of the slider's track and thumb and of the check box.
void WriteStripSkins(skintest::SkinFolder& folder)
{
    folder.WriteStrip("SliderBarBG.png", 20, 5, {kSliderTrack});
    folder.WriteStrip("SliderBarButton.png", kSliderThumbW, kSliderThumbH, {kSliderThumb});
    folder.WriteStrip("checkbox.png", 13, 13, {0x101010, 0x202020, 0x303030, 0x404040});
}

class ParentBackground : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteStripSkins(m_folder);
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
            for (int x = 0; x < shot.width; ++x) outside += shot.At(x, y) == kSliderThumb && !thumb.PtInRect(CPoint(x, y));
        EXPECT_EQ(0, outside) << "thumb pixels outside the thumb at " << thumb.left;
        EXPECT_EQ(kSliderThumb, shot.At(thumb.CenterPoint().x, thumb.CenterPoint().y));
        slider.DestroyWindow();
    }
}

// A strip as the panels have it: rows of a label, a slider and a check
// box, and two buttons, on a host of its own.
class StripOfControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteStripSkins(m_folder);
        m_folder.WriteStrip("TestButton.png", 20, 20, {0x505050, 0x606060, 0x707070, 0x808080, 0x909090});
        ASSERT_TRUE(m_host.Open(420, 200));
        for (int row = 0; row < kRows; ++row) {
            const int top = 10 + row * 30;
            auto label = std::make_unique<CTransparentStatic>();
            ASSERT_TRUE(label->Create(L"亮度：", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(10, top, 90, top + 20), &m_host,
                                      1100 + row));
            auto slider = std::make_unique<CSkinSliderCtrl>();
            ASSERT_TRUE(slider->Create(WS_CHILD | WS_VISIBLE, CRect(100, top, 220, top + 20), &m_host, 1200 + row));
            slider->SetRange(0, 100);
            slider->SetPos(10 + 20 * row);
            auto box = std::make_unique<CSkinCheckBox>();
            ASSERT_TRUE(box->Create(L"着色", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(230, top, 330, top + 16),
                                    &m_host, 1300 + row));
            m_controls.push_back(std::move(label));
            m_controls.push_back(std::move(slider));
            m_controls.push_back(std::move(box));
        }
        for (int i = 0; i < 2; ++i) {
            auto button = std::make_unique<CSkinButton>();
            ASSERT_TRUE(button->Create(i ? L"取消" : L"确定", WS_CHILD | WS_VISIBLE, CRect(340, 10 + 40 * i, 400, 40 + 40 * i),
                                       &m_host, IDOK + i));
            button->SetSkin(L"\\data\\images\\TestButton.png", 5, 0);
            m_controls.push_back(std::move(button));
        }
        skintest::Redraw(m_host);
    }

    // Whether every label, slider and check box shows `colour` where it
    // draws nothing of its own (at its right end, half way down).
    void ExpectParentUnderControls(uint32_t colour)
    {
        for (const auto& control : m_controls) {
            if (dynamic_cast<CSkinButton*>(control.get())) continue;
            const testsupport::Capture shot = testsupport::CaptureClient(control->m_hWnd);
            EXPECT_EQ(colour, shot.At(shot.width - 2, shot.height / 2)) << "under control " << control->GetDlgCtrlID();
        }
    }

    static constexpr int kRows = 4;
    skintest::SkinFolder m_folder;
    skintest::CControlHost m_host{kHost};
    std::vector<std::unique_ptr<CWnd>> m_controls;
};

// Each case gives the host a new colour, then repaints as a parent that
// changes its look does: afterwards every control shows the new colour
// under it, not the one it copied before.
TEST_F(StripOfControls, AParentThatDrawsAnewShowsItsNewLookUnderItsControls)
{
    constexpr uint32_t kNew = 0x996633;
    struct Case {
        const char* name;
        std::function<void(CWnd& host, const std::vector<std::unique_ptr<CWnd>>& controls)> repaint;
    };
    const auto repaintEach = [](const std::vector<std::unique_ptr<CWnd>>& controls) {
        for (const auto& control : controls) control->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    };
    const Case cases[] = {
        {"the parent and its controls redrawn",
         [](CWnd& host, const auto&) { skintest::Redraw(host); }},
        {"the parent repainted alone, then each control",
         [&](CWnd& host, const auto& controls) {
             host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_NOCHILDREN);
             repaintEach(controls);
         }},
        {"each control repainted while the parent waits to repaint",
         [&](CWnd& host, const auto& controls) {
             host.Invalidate(TRUE);
             repaintEach(controls);
             testsupport::PumpPending();
         }},
        {"the parent resized, then each control",
         [&](CWnd& host, const auto& controls) {
             CRect window;
             host.GetWindowRect(&window);
             host.SetWindowPos(nullptr, 0, 0, window.Width() + 10, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
             testsupport::PumpPending();
             repaintEach(controls);
         }},
    };
    uint32_t colour = kHost;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        colour = colour == kHost ? kNew : kHost;
        m_host.SetColour(colour);
        c.repaint(m_host, m_controls);
        testsupport::PumpPending();
        ExpectParentUnderControls(colour);
    }
}

}  // namespace
