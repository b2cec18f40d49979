// The rectangle tracker under Wine: hit codes and cursors of its handles,
// its drawing, and the modal Track and TrackRubberBand loops driven by
// posted mouse and key messages.
#include "FrameworkTestApp.h"

#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One input message for a tracker's loop. The key comes last with a default so that mouse steps
// can leave it out; for a key step PostSteps ignores the coordinates.
struct Step {
    UINT message;
    int x, y;
    WPARAM key = 0;  // WM_KEYDOWN
};

// Queues the input before the tracker is called: Track and TrackRubberBand return only once their
// own loop has ended, and that loop takes these messages from the queue. So a list has to finish
// with a message that ends the loop: the button's release, Escape or the right button.
void PostSteps(HWND h, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        if (s.message == WM_KEYDOWN) ::PostMessageW(h, WM_KEYDOWN, s.key, 1);
        else ::PostMessageW(h, s.message, s.message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(s.x, s.y));
    }
}

// A tracker at (50, 50)-(150, 120) with 6-pixel handles outside.
CRectTracker MakeTracker() {
    CRect r(50, 50, 150, 120);
    CRectTracker t(&r, CRectTracker::solidLine | CRectTracker::resizeOutside);
    t.m_nHandleSize = 6;
    return t;
}

}  // namespace

TEST(TrackerTest, HitTestFindsHandlesInsideAndNothing) {
    CRectTracker t = MakeTracker();
    struct Case {
        CPoint pt;
        int hit;
    } cases[] = {
        {{47, 47}, CRectTracker::hitTopLeft},      {{152, 47}, CRectTracker::hitTopRight},
        {{152, 122}, CRectTracker::hitBottomRight}, {{47, 122}, CRectTracker::hitBottomLeft},
        {{100, 46}, CRectTracker::hitTop},          {{153, 85}, CRectTracker::hitRight},
        {{100, 123}, CRectTracker::hitBottom},      {{46, 85}, CRectTracker::hitLeft},
        {{100, 80}, CRectTracker::hitMiddle},       {{150, 120}, CRectTracker::hitMiddle},
        {{10, 10}, CRectTracker::hitNothing},       {{170, 85}, CRectTracker::hitNothing},
    };
    // (150, 120) is the corner that Win32's PtInRect leaves out of a rectangle, yet the tracker
    // must answer hitMiddle there.
    for (const Case& c : cases) EXPECT_EQ(c.hit, t.HitTest(c.pt)) << c.pt.x << "," << c.pt.y;
    // Without resize handles, only the inside answers.
    t.m_nStyle = CRectTracker::dottedLine;
    EXPECT_EQ(CRectTracker::hitNothing, t.HitTest(CPoint(47, 47)));
    EXPECT_EQ(CRectTracker::hitMiddle, t.HitTest(CPoint(60, 60)));
    // An inverted rectangle names its handles as they look.
    CRectTracker inv = MakeTracker();
    inv.m_rect.SetRect(150, 50, 50, 120);
    // Only left and right are swapped (150 and 50); top 50 still lies above bottom 120. So the
    // stored top-left corner is seen at the top right, and the stored right side at the left.
    EXPECT_EQ(CRectTracker::hitTopRight, inv.NormalizeHit(CRectTracker::hitTopLeft));
    EXPECT_EQ(CRectTracker::hitLeft, inv.NormalizeHit(CRectTracker::hitRight));
}

TEST(TrackerTest, DrawPaintsTheLineAndTheHandlesOnly) {
    CRectTracker t = MakeTracker();
    CClientDC screen(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    CBitmap bmp;
    // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with it would have no colours.
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 200, 160));
    CBitmap* old = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 200, 160, RGB(255, 255, 255));
    t.Draw(&dc);
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(50, 70));    // the left line
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(46, 46));    // the top-left handle
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(153, 124));  // the bottom-right handle
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(100, 80));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(20, 20));
    CRect truth;
    t.GetTrueRect(&truth);
    // The rectangle grows by 6 pixels at left and top, and by 7 at right and bottom.
    EXPECT_EQ(CRect(44, 44, 157, 127), truth);
    // bmp is destroyed before dc, and GDI does not delete a bitmap that is still selected into a
    // DC.
    dc.SelectObject(old);
}

TEST(TrackerTest, TrackMovesOrResizesByTheHitAndEscapeCancels) {
    CWnd host;
    ASSERT_TRUE(CreateTestPopup(host, CRect(0, 0, 300, 240)));
    struct Case {
        const char* name;
        CPoint start;
        std::vector<Step> steps;
        BOOL result;
        // The grab's distance from the edge is kept: (152, 122) to (172, 132) is +20, +10, so the
        // corner goes from (150, 120) to (170, 130). The right edge's handle ignores the vertical
        // move. Past the opposite corner, -130 and -100 give (20, 20), and the rectangle comes
        // back normalized.
        CRect rect;
    } cases[] = {
        {"move", {100, 80}, {{WM_MOUSEMOVE, 110, 85}, {WM_MOUSEMOVE, 130, 100}, {WM_LBUTTONUP, 130, 100}}, TRUE, {80, 70, 180, 140}},
        {"bottom-right", {152, 122}, {{WM_MOUSEMOVE, 172, 132}, {WM_LBUTTONUP, 172, 132}}, TRUE, {50, 50, 170, 130}},
        {"top-left", {47, 47}, {{WM_MOUSEMOVE, 37, 57}, {WM_LBUTTONUP, 37, 57}}, TRUE, {40, 60, 150, 120}},
        {"right edge", {153, 85}, {{WM_MOUSEMOVE, 178, 125}, {WM_LBUTTONUP, 178, 125}}, TRUE, {50, 50, 175, 120}},
        {"the release point counts", {100, 80}, {{WM_MOUSEMOVE, 110, 90}, {WM_LBUTTONUP, 105, 95}}, TRUE, {55, 65, 155, 135}},
        {"past the opposite corner", {152, 122}, {{WM_MOUSEMOVE, 22, 22}, {WM_LBUTTONUP, 22, 22}}, TRUE, {20, 20, 50, 50}},
        {"escape", {100, 80}, {{WM_MOUSEMOVE, 140, 100}, {WM_KEYDOWN, 0, 0, VK_ESCAPE}}, FALSE, {50, 50, 150, 120}},
        {"right button", {152, 122}, {{WM_MOUSEMOVE, 170, 130}, {WM_RBUTTONDOWN, 170, 130}}, FALSE, {50, 50, 150, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRectTracker t = MakeTracker();
        PostSteps(host.m_hWnd, c.steps);
        EXPECT_EQ(c.result, t.Track(&host, c.start, FALSE));
        EXPECT_EQ(c.rect, t.m_rect);
        EXPECT_EQ(nullptr, ::GetCapture());
    }
    // A press outside the tracker tracks nothing.
    CRectTracker t = MakeTracker();
    // No input is posted here, so Track has to return without entering its loop, which would wait
    // for a message.
    EXPECT_FALSE(t.Track(&host, CPoint(5, 5)));
}

TEST(TrackerTest, MinimumSizeStopsTheMovingSide) {
    CWnd host;
    ASSERT_TRUE(CreateTestPopup(host, CRect(0, 0, 300, 240)));
    CRectTracker t = MakeTracker();
    t.m_sizeMin = CSize(40, 30);
    PostSteps(host.m_hWnd, {{WM_MOUSEMOVE, 62, 72}, {WM_LBUTTONUP, 62, 72}});
    EXPECT_TRUE(t.Track(&host, CPoint(152, 122)));
    // The drag of -90, -50 would put the corner at (60, 70), a size of 10 by 20. The minimum of 40
    // by 30 holds it at (90, 80), while the top-left corner stays.
    EXPECT_EQ(CRect(50, 50, 90, 80), t.m_rect);
}

TEST(TrackerTest, RubberBandMakesANewRectangle) {
    CWnd host;
    ASSERT_TRUE(CreateTestPopup(host, CRect(0, 0, 300, 240)));
    CRectTracker t;
    t.m_nStyle = CRectTracker::dottedLine;
    PostSteps(host.m_hWnd, {{WM_MOUSEMOVE, 40, 30}, {WM_MOUSEMOVE, 60, 45}, {WM_LBUTTONUP, 60, 45}});
    EXPECT_TRUE(t.TrackRubberBand(&host, CPoint(10, 15)));
    EXPECT_EQ(CRect(10, 15, 60, 45), t.m_rect);
    // Dragged up and left with inverting allowed: the rectangle stays inverted.
    PostSteps(host.m_hWnd, {{WM_MOUSEMOVE, 5, 8}, {WM_LBUTTONUP, 5, 8}});
    EXPECT_TRUE(t.TrackRubberBand(&host, CPoint(30, 40), TRUE));
    EXPECT_EQ(CRect(30, 40, 5, 8), t.m_rect);
    // A click without a move gives an empty rectangle: FALSE.
    PostSteps(host.m_hWnd, {{WM_LBUTTONUP, 70, 70}});
    EXPECT_FALSE(t.TrackRubberBand(&host, CPoint(70, 70)));
}
