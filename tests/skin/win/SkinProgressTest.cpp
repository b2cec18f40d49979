// The skinned progress bar on a captioned window: the fill at 0, 50 and
// 150 %, which part of the fill picture shows, an upper bound of 0, and the
// positions passed on to the platform control.
#include "ControlHost.h"
#include "SkinTestApp.h"

#include "document/ImageCache.h"
#include "skin/win/SkinProgressCtrl.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr uint32_t kFrame = 0x5050A0, kFillLeft = 0x20C040, kFillRight = 0xE04020;
// 206 x 16: the inside runs from x 3 to 203, 200 pixels; the fill picture
// is 100 pixels, its left half one colour and its right half another.
constexpr int kBarW = 206, kBarH = 16;

class SkinProgress : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.WriteStrip("progressBG.png", 40, kBarH, {kFrame});
        m_folder.WriteStrip("progressFG.png", 50, 10, {kFillLeft, kFillRight});
        ASSERT_TRUE(m_host.Open(260, 60));
        m_bar = std::make_unique<CSkinProgressCtrl>();
        ASSERT_TRUE(m_bar->Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + kBarW, 10 + kBarH), &m_host, 1501));
        m_bar->SetRange(0, 100);
        skintest::Redraw(m_host);
    }

    testsupport::Capture Shot()
    {
        m_bar->UpdateWindow();
        return testsupport::CaptureClient(m_bar->m_hWnd);
    }

    skintest::SkinFolder m_folder;
    skintest::CControlHost m_host;
    std::unique_ptr<CSkinProgressCtrl> m_bar;
};

TEST_F(SkinProgress, FillByPercent)
{
    struct Probe {
        int x;
        uint32_t colour;
    };
    struct Case {
        const char* name;
        int lower, upper, pos;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"0 %: the frame only", 0, 100, 0, {{5, kFrame}, {100, kFrame}, {200, kFrame}}},
        {"50 %: the right half of the picture over half the inside", 0, 100, 50,
         {{5, kFillRight}, {100, kFillRight}, {105, kFrame}, {200, kFrame}}},
        {"150 %: the whole picture over the whole inside", 0, 100, 150,
         {{5, kFillLeft}, {100, kFillLeft}, {105, kFillRight}, {200, kFillRight}}},
        {"an upper bound of 0 fills nothing", 0, 0, 50, {{5, kFrame}, {100, kFrame}}},
        {"a negative upper bound fills nothing", -10, -5, 50, {{5, kFrame}, {100, kFrame}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_bar->SetRange(c.lower, c.upper);
        m_bar->SetPos(c.pos);
        const auto shot = Shot();
        for (const Probe& p : c.probes) EXPECT_EQ(p.colour, shot.At(p.x, kBarH / 2)) << "x " << p.x;
        // The frame's rows above and below the inside.
        EXPECT_EQ(kFrame, shot.At(100, 1));
        m_bar->SetPos(-1);
    }
}

TEST_F(SkinProgress, PositionsPassedOn)
{
    m_bar->SetPos(50);
    EXPECT_EQ(50, m_bar->CProgressCtrl::GetPos());
    // The same position again sends nothing: the platform control keeps
    // what it was given meanwhile.
    m_bar->CProgressCtrl::SetPos(10);
    EXPECT_EQ(50, m_bar->SetPos(50));
    EXPECT_EQ(10, m_bar->CProgressCtrl::GetPos());
    // Above the upper bound: passed on unchanged, drawn full.
    m_bar->SetPos(150);
    EXPECT_FLOAT_EQ(1.0f, m_bar->GetFraction());
    int lower = 0, upper = 0;
    m_bar->SetRange(0, 200);
    m_bar->GetRange(lower, upper);
    EXPECT_EQ(200, upper);
}

TEST_F(SkinProgress, MissingPicturesDrawNothingOfThem)
{
    m_folder.Remove("progressBG.png");
    m_folder.Remove("progressFG.png");
    g_imageCache.Trim();
    m_bar->SetPos(60);
    const auto shot = Shot();
    EXPECT_NE(kFrame, shot.At(100, 1));
    EXPECT_NE(kFillRight, shot.At(50, kBarH / 2));
}

TEST_F(SkinProgress, LeavesNoGdiObjects)
{
    const DWORD before = testsupport::GdiObjectCount();
    {
        CSkinProgressCtrl bar;
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 30, 110, 46), &m_host, 1502));
        bar.SetPos(70);
        bar.UpdateWindow();
        bar.DestroyWindow();
    }
    testsupport::PumpPending();
    EXPECT_EQ(before, testsupport::GdiObjectCount());
}

}  // namespace
