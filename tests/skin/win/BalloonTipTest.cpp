// The balloon tip driven by relayed mouse moves and sent WM_TIMER messages
// (no real timer is waited on), with the cursor placed by the test: where
// the tail lands, when the tip shows and hides, its size for two lines and
// an icon, its fill, and no GDI object left behind.
#include "SkinDialogHost.h"

#include "skin/win/BalloonTip.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace skintest;
using testsupport::Rgb;

// Puts a position set by the test in place of the real mouse, so that the hide check gives the
// same result wherever the pointer is.
class CTestBalloon : public CBalloonTip {
public:
    CPoint cursor{0, 0};

protected:
    CPoint CursorPos() const override { return cursor; }
};

// Public: the steps of a table act on it.
class BalloonTipTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Open());
        ASSERT_TRUE(m_host.Attach(m_first, L"STATIC", SS_LEFT | SS_NOTIFY, CRect(20, 40, 120, 60), 401, L"一"));
        ASSERT_TRUE(m_host.Attach(m_second, L"STATIC", SS_LEFT | SS_NOTIFY, CRect(20, 80, 220, 100), 402, L"二"));
        ASSERT_TRUE(m_host.Attach(m_unregistered, L"STATIC", SS_LEFT | SS_NOTIFY, CRect(20, 120, 120, 140), 403, L"三"));
        ASSERT_TRUE(m_tip.Create(&m_host));
        m_tip.AddTool(&m_first, L"第一");
        m_tip.AddTool(&m_second, L"旧");
        m_tip.AddTool(&m_second, L"第二");  // replaces the first entry
        m_host.Paint();
    }
    // The tip goes before the host it was created on, and the pump clears what both left in the
    // queue before the next test starts.
    void TearDown() override
    {
        m_tip.DestroyWindow();
        m_host.DestroyWindow();
        testsupport::PumpPending();
    }
    // The cursor over a control's middle, relayed as the owner would.
    void MoveOver(CWnd& control)
    {
        // The message names the host, not the control, and its lParam is 0, so only the screen
        // position tells which control is meant. The cursor field must be set before the relay to
        // agree with it.
        CRect r;
        control.GetWindowRect(&r);
        m_tip.cursor = r.CenterPoint();
        MSG move = {m_host.m_hWnd, WM_MOUSEMOVE, 0, 0, 0, m_tip.cursor};
        m_tip.RelayEvent(&move);
    }
    // True when the show delay's timer was running (it is stopped here).
    bool ShowPending() { return ::KillTimer(m_tip.m_hWnd, CBalloonTip::kShowTimer) != FALSE; }
    // SendMessage runs the handler before it returns, whether or not a timer is running; the pump
    // then handles what the handler posted.
    void Tick(UINT_PTR timer)
    {
        m_tip.SendMessage(WM_TIMER, timer);
        testsupport::PumpPending();
    }
    static CPoint TopCentre(CWnd& control)
    {
        CRect r;
        control.GetWindowRect(&r);
        return CPoint(r.left + r.Width() / 2, r.top);
    }
    // Measures without drawing, as DT_CALCRECT only grows the rectangle. The font must match the
    // tip's own, or the sizes expected in the tests are off. The selection is declared after the
    // font and so ends while the font still exists.
    CSize TextExtent(const wchar_t* text)
    {
        CClientDC dc(&m_tip);
        CFont font;
        font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"宋体");
        CDCSelect in(dc, font);
        CRect r(0, 0, 0, 0);
        dc.DrawText(text, &r, DT_CALCRECT);
        return r.Size();
    }

    SkinFolder m_skin;
    CSkinDialogHost m_host;
    CStatic m_first, m_second, m_unregistered;
    CTestBalloon m_tip;
};

TEST_F(BalloonTipTest, ShowsWithItsTailOnTheControlAndHidesAtTheCheck)
{
    MoveOver(m_second);
    EXPECT_EQ(CString(L"第二"), m_tip.GetText());
    EXPECT_EQ(TopCentre(m_second), m_tip.GetAnchor());
    EXPECT_FALSE(m_tip.IsWindowVisible());
    // Asking also kills the timer, so the real delay cannot fire later; the Tick below takes its
    // place.
    EXPECT_TRUE(ShowPending());

    Tick(CBalloonTip::kShowTimer);
    ASSERT_TRUE(m_tip.IsWindowVisible());
    CRect window;
    m_tip.GetWindowRect(&window);
    const CSize text = TextExtent(L"第二");
    // The body is the text plus 10 each way, and the tail adds 15 below. A text of 24 x 12 gives a
    // window of 34 x 37 with a body height H of 22; the tail's tip is then at (29, 32), which is 5
    // in from the right and bottom.
    EXPECT_EQ(text.cx + 10, window.Width());
    EXPECT_EQ(text.cy + 10 + 15, window.Height());
    // The tail's tip, (W - 5, H + 10), is the anchor.
    EXPECT_EQ(TopCentre(m_second), CPoint(window.left + window.Width() - 5, window.bottom - 5));

    struct Step {
        const char* name;
        void (*act)(BalloonTipTest&);
        bool visible;
    };
    // The steps run in order, each from the state the last one left: the third needs the tip
    // hidden while m_second is still the current control. The lambdas capture nothing, so that
    // they convert to plain function pointers, and get the fixture as an argument.
    const Step steps[] = {
        {"cursor on the anchor: the check keeps it", [](BalloonTipTest& t) {
             t.m_tip.cursor = t.m_tip.GetAnchor();
             t.Tick(CBalloonTip::kHideTimer);
         }, true},
        {"cursor elsewhere: the check hides it", [](BalloonTipTest& t) {
             t.m_tip.cursor = t.m_tip.GetAnchor() + CPoint(3, 3);
             t.Tick(CBalloonTip::kHideTimer);
         }, false},
        {"moving within the control does not bring it back", [](BalloonTipTest& t) {
             t.MoveOver(t.m_second);
             // No timer may have been started, because the control under the cursor has not
             // changed.
             EXPECT_FALSE(t.ShowPending());
         }, false},
        {"another registered control does", [](BalloonTipTest& t) {
             t.MoveOver(t.m_first);
             t.Tick(CBalloonTip::kShowTimer);
         }, true},
        {"an unregistered window hides it", [](BalloonTipTest& t) { t.MoveOver(t.m_unregistered); }, false},
    };
    for (const Step& s : steps) {
        s.act(*this);
        EXPECT_EQ(s.visible, m_tip.IsWindowVisible() != FALSE) << s.name;
    }
    // Leaving the registered controls also clears the anchor, to (-1, -1), and the text.
    EXPECT_EQ(CPoint(-1, -1), m_tip.GetAnchor());
    EXPECT_TRUE(m_tip.GetText().IsEmpty());
}

TEST_F(BalloonTipTest, TwoLinesAndAnIcon)
{
    // A 32 x 32 icon (its hot spot 16, 16).
    std::vector<BYTE> andMask(32 * 32 / 8, 0x00), xorMask(32 * 32 * 4, 0x80);
    // The AND mask has one bit a pixel, 128 bytes, and the 32-bit colours four bytes a pixel, 4096
    // bytes.
    HICON icon = ::CreateIcon(AfxGetInstanceHandle(), 32, 32, 1, 32, andMask.data(), xorMask.data());
    ASSERT_TRUE(icon);
    m_tip.SetIcon(icon);
    EXPECT_EQ(CSize(32, 32), m_tip.GetIconSize());

    const CPoint anchor(300, 300);
    // Shown directly with its own anchor, no registered control is involved, but the tip still
    // waits for the show timer.
    m_tip.Show(L"first\nsecond", &anchor);
    Tick(CBalloonTip::kShowTimer);
    CRect window;
    m_tip.GetWindowRect(&window);
    const CSize first = TextExtent(L"first"), second = TextExtent(L"second");
    // The wider line sets the width, and the icon adds its 32 pixels and a gap of 5. The height is
    // that of both lines; the icon adds nothing to it.
    EXPECT_EQ(std::max(first.cx, second.cx) + 10 + 32 + 5, window.Width());
    EXPECT_EQ(first.cy + second.cy + 10 + 15, window.Height());
    EXPECT_EQ(anchor, CPoint(window.right - 5, window.bottom - 5));

    // The fill, left of the icon and text.
    m_tip.UpdateWindow();
    const auto pixels = CaptureWindow(m_tip.m_hWnd);
    EXPECT_EQ(Rgb(0xFF, 0xFF, 0xDD), pixels->At(2, window.Height() / 2));
    // The lowest 15 rows belong to the tail, so this point is 3 pixels above the body's lower
    // edge.
    EXPECT_EQ(Rgb(0xFF, 0xFF, 0xDD), pixels->At(window.Width() - 8, window.Height() - 15 - 3));
    m_tip.Hide();
    // The tip must let go of the icon before it is destroyed, or it would keep a dead handle.
    m_tip.SetIcon(nullptr);
    ::DestroyIcon(icon);
}

TEST_F(BalloonTipTest, ShowingAgainLeavesNoGdiObject)
{
    const CPoint anchor(300, 300);
    m_tip.Show(L"一", &anchor);
    Tick(CBalloonTip::kShowTimer);
    // Counted only after a first show, so objects that are made once and kept do not look like
    // leaks.
    const DWORD before = testsupport::GdiObjectCount();
    for (int i = 0; i < 3; ++i) {
        // Goes to the second, first and second control in turn, so each round changes the tip's
        // text and size.
        MoveOver(i % 2 ? m_first : m_second);
        Tick(CBalloonTip::kShowTimer);
        m_tip.UpdateWindow();
    }
    // Returns to the text and anchor of the first count, so that both counts are taken in the same
    // state.
    m_tip.Show(L"一", &anchor);
    Tick(CBalloonTip::kShowTimer);
    EXPECT_EQ(before, testsupport::GdiObjectCount());
}

}  // namespace
