// The owner-painted group box on a skinned dialog: the frame with the
// caption set into its top line (the line hidden behind the caption by the
// parent's own pixels), the panel style's two fills, the caption's spaces,
// the font setters, and no GDI object left behind.
#include "SkinDialogHost.h"

#include "skin/win/ZTGroupBox.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

namespace {

using namespace skintest;
using testsupport::Rgb;

constexpr COLORREF kBorder = RGB(0x10, 0x20, 0xF0);
constexpr uint32_t kBorderRgb = Rgb(0x10, 0x20, 0xF0);
// At the top of the dialog's client area: a copy read through a whole-window
// DC would come from the dialog's caption bar.
const CRect kPlace(20, 0, 260, 120);

class ZTGroupBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Open());
        ASSERT_TRUE(m_host.Attach(m_box, L"BUTTON", BS_GROUPBOX, kPlace, 300, L"亮度"));
        m_box.SetBorderColor(kBorder);
        m_host.Paint();
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        testsupport::PumpPending();
    }
    // The caption's height with the box's font.
    int CaptionHeight()
    {
        CClientDC dc(&m_box);
        CFont font;
        font.CreateFontIndirect(&m_box.GetLogFont());
        CDCSelect in(dc, font);
        return dc.GetTextExtent(m_box.GetCaption(), m_box.GetCaption().GetLength()).cy;
    }
    uint32_t At(int x, int y) { return testsupport::CaptureClient(m_box.m_hWnd).At(x, y); }

    SkinFolder m_skin;
    CSkinDialogHost m_host;
    CZTGroupBox m_box;
};

TEST_F(ZTGroupBoxTest, FrameWithTheCaptionInItsTopLine)
{
    EXPECT_EQ(CString(L" 亮度 "), m_box.GetCaption());
    const int line = 1 + CaptionHeight() / 2;
    struct Probe {
        const char* name;
        int x, y;
        uint32_t colour;
    };
    const Probe probes[] = {
        {"left side", 1, kPlace.Height() / 2, kBorderRgb},
        {"right side", kPlace.Width() - 2, kPlace.Height() / 2, kBorderRgb},
        {"top line left of the caption", 6, line, kBorderRgb},
        {"top line right of the caption", kPlace.Width() - 20, line, kBorderRgb},
        // Under the caption's leading space: the dialog's own background,
        // read from its client area (not offset by its caption bar).
        {"behind the caption", 12, line, CSkinDialogHost::Background()},
        {"inside", kPlace.Width() / 2, kPlace.Height() / 2, CSkinDialogHost::Background()},
    };
    for (const Probe& p : probes) EXPECT_EQ(p.colour, At(p.x, p.y)) << p.name;
}

TEST_F(ZTGroupBoxTest, PanelStyleFillsBandAndBody)
{
    const COLORREF band = RGB(0xE0, 0xC0, 0x20), body = RGB(0x20, 0xC0, 0xE0);
    m_box.SetPanelStyle(1).SetFillColors(band, body);
    m_host.Paint();
    const int th = CaptionHeight();
    EXPECT_EQ(Rgb(0xE0, 0xC0, 0x20), At(kPlace.Width() - 20, 1 + th / 2 + 1));
    EXPECT_EQ(Rgb(0x20, 0xC0, 0xE0), At(kPlace.Width() / 2, kPlace.Height() / 2));
    // The body's top line lies th + 4 below the top.
    EXPECT_EQ(kBorderRgb, At(kPlace.Width() / 2, 1 + th + 4));
    m_box.SetFillColor(body);
    m_host.Paint();
    EXPECT_EQ(Rgb(0x20, 0xC0, 0xE0), At(kPlace.Width() - 20, 1 + th / 2 + 1));
}

TEST_F(ZTGroupBoxTest, TextAndFontSetters)
{
    m_box.SetText(L"对比度");
    EXPECT_EQ(CString(L" 对比度 "), m_box.GetCaption());
    // Without a window nothing is stored.
    CZTGroupBox loose;
    loose.SetText(L"x");
    EXPECT_TRUE(loose.GetCaption().IsEmpty());

    const CString face = m_box.GetLogFont().lfFaceName;
    m_box.SetFontSize(12);
    CFont twelve;
    ASSERT_TRUE(twelve.CreatePointFont(120, face));
    LOGFONT expected = {};
    twelve.GetLogFont(&expected);
    EXPECT_EQ(face, CString(m_box.GetLogFont().lfFaceName));
    EXPECT_EQ(expected.lfHeight, m_box.GetLogFont().lfHeight);
    EXPECT_EQ(expected.lfWidth, m_box.GetLogFont().lfWidth);

    m_box.SetFontBold(TRUE).SetFontItalic(TRUE).SetFontUnderline(TRUE);
    EXPECT_EQ(FW_BOLD, m_box.GetLogFont().lfWeight);
    EXPECT_TRUE(m_box.GetLogFont().lfItalic);
    EXPECT_TRUE(m_box.GetLogFont().lfUnderline);
    m_box.SetFontName(L"Tahoma", ANSI_CHARSET);
    EXPECT_EQ(CString(L"Tahoma"), CString(m_box.GetLogFont().lfFaceName));
    EXPECT_EQ(ANSI_CHARSET, m_box.GetLogFont().lfCharSet);
}

TEST_F(ZTGroupBoxTest, RedrawingLeavesNoGdiObject)
{
    m_box.SetText(L"一");
    const DWORD before = testsupport::GdiObjectCount();
    for (int i = 0; i < 3; ++i) {
        m_box.SetPanelStyle(i % 2).SetFontBold(i % 2).SetText(L"二");
        m_host.Paint();
    }
    m_box.SetPanelStyle(0).SetFontBold(FALSE);
    EXPECT_EQ(before, testsupport::GdiObjectCount());
}

}  // namespace
