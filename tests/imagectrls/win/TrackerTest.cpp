// The object trackers under Wine, their modal loops driven by mouse and key
// messages posted before Track starts: every result (refused, cancelled,
// released, released with Ctrl, clicked), the matrices a drag leaves, no
// capture left behind and the outline erased from the owner's window.
#include "imagectrls/win/MatrixTracker.h"
#include "imagectrls/win/PathTracker.h"

#include "win/GdiplusSession.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Msg {
    UINT message;
    int x = 0, y = 0;
    WPARAM flags = MK_LBUTTON;
};

Msg Move(int x, int y, WPARAM flags = MK_LBUTTON) { return Msg{WM_MOUSEMOVE, x, y, flags}; }
Msg Up(int x, int y, WPARAM flags = 0) { return Msg{WM_LBUTTONUP, x, y, flags}; }
Msg KeyMsg(WPARAM key) { return Msg{WM_KEYDOWN, 0, 0, key}; }

void Post(HWND wnd, const std::vector<Msg>& steps)
{
    for (const Msg& m : steps) {
        if (m.message == WM_QUIT) ::PostQuitMessage(7);
        else if (m.message == WM_KEYDOWN) ::PostMessageW(wnd, WM_KEYDOWN, m.flags, 1);
        else ::PostMessageW(wnd, m.message, m.flags, MAKELPARAM(m.x, m.y));
    }
}

// Takes a WM_QUIT left in the queue; true when there was one with code 7.
bool TakeQuit()
{
    bool found = false;
    testsupport::PumpPending([&found](MSG& msg) {
        if (msg.message == WM_QUIT) {
            found = msg.wParam == 7;
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    });
    return found;
}

std::vector<float> Elements(Gdiplus::Matrix* m)
{
    std::vector<float> e(6);
    m->GetElements(e.data());
    return e;
}

void ExpectMatrix(const std::vector<float>& want, Gdiplus::Matrix* m)
{
    const std::vector<float> got = Elements(m);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(want[i], got[i], 1e-4) << "element " << i;
}

const std::vector<float> kIdentity = {1, 0, 0, 1, 0, 0};

// A white popup that owns the trackers, with a client context to draw on.
class TrackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_gdiplus.Ok());
        // No background brush: a late paint of the window changes no pixel,
        // so only the trackers' drawing can.
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"tracker", WS_POPUP | WS_VISIBLE, 40, 40, 300, 240, nullptr, nullptr));
        ::UpdateWindow(m_host.m_hWnd);
        testsupport::PumpPending();
        CClientDC dc(&m_host);
        dc.FillSolidRect(0, 0, 300, 240, RGB(255, 255, 255));
    }
    void TearDown() override
    {
        if (m_host.m_hWnd) m_host.DestroyWindow();
        TakeQuit();
    }

    // Runs one drag from `press` after posting the steps; checks that no
    // capture is left and that the window's pixels are as before.
    int Drag(CTrackerBase& tracker, POINT press, const std::vector<Msg>& steps, UINT keyFlags = MK_LBUTTON)
    {
        CClientDC dc(&m_host);
        const testsupport::Capture before = testsupport::CaptureDC(dc.GetSafeHdc(), 0, 0, 300, 240);
        Post(m_host.m_hWnd, steps);
        const int result = tracker.Track(&dc, keyFlags, press.x, press.y, FALSE);
        EXPECT_EQ(nullptr, ::GetCapture());
        EXPECT_FALSE(tracker.IsTracking());
        const testsupport::Capture after = testsupport::CaptureDC(dc.GetSafeHdc(), 0, 0, 300, 240);
        int diff = 0, fx = -1, fy = -1;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 300; ++x)
                if (before.At(x, y) != after.At(x, y)) {
                    if (!diff) fx = x, fy = y;
                    ++diff;
                }
        EXPECT_EQ(0, diff) << "the outline is left on the window, first at " << fx << "," << fy << " " << std::hex << before.At(fx, fy) << " -> " << after.At(fx, fy);
        return result;
    }

    testsupport::GdiplusSession m_gdiplus;
    CWnd m_host;
};

// The owner's rectangle (100, 80)-(180, 140): frame (96, 76)-(184, 144),
// handles on (94, 74)-(186, 146), pivot (140, 110), rotation handle (140, 38).
const RECT kObject = {100, 80, 180, 140};

}  // namespace

TEST_F(TrackerTest, MatrixTrackerResultsAndMatrices)
{
    struct Case {
        const char* name;
        POINT press;
        std::vector<Msg> steps;
        int outcome;
        std::vector<float> drag, result;  // the result matrix after a release
        POINT origin = {0, 0};
    } cases[] = {
        {"move", {140, 100}, {Move(150, 110), Move(160, 120), Up(160, 120)}, kTrackReleased, {1, 0, 0, 1, 20, 20}, {1, 0, 0, 1, 20, 20}},
        {"released with Ctrl", {140, 100}, {Move(150, 100), Up(150, 100, MK_CONTROL)}, kTrackReleasedCtrl, {1, 0, 0, 1, 10, 0}, {1, 0, 0, 1, 10, 0}},
        {"released without moving", {140, 100}, {Up(140, 100)}, kTrackClicked, kIdentity, kIdentity},
        {"Esc puts the frame back", {140, 100}, {Move(170, 130), KeyMsg(VK_ESCAPE)}, kTrackCancelled, kIdentity, {1, 0, 0, 1, 30, 30}},
        {"right button cancels", {140, 100}, {Move(170, 130), Msg{WM_RBUTTONDOWN, 170, 130, MK_LBUTTON | MK_RBUTTON}}, kTrackCancelled, kIdentity,
         {1, 0, 0, 1, 30, 30}},
        {"cancel mode", {140, 100}, {Move(170, 130), Msg{WM_CANCELMODE}}, kTrackRefused, kIdentity, {1, 0, 0, 1, 30, 30}},
        {"a quit ends the drag", {140, 100}, {Move(170, 130), Msg{WM_QUIT}}, kTrackRefused, kIdentity, {1, 0, 0, 1, 30, 30}},
        // Bottom-right corner anchored at the top-left one, 1.5 times each way;
        // the result matrix works on points relative to the origin (94, 74).
        {"scale", {186, 146}, {Move(232, 182), Up(232, 182)}, kTrackReleased, {1.5f, 0, 0, 1.5f, -47, -37}, {1.5f, 0, 0, 1.5f, 0, 0}, {94, 74}},
        // The rotation handle a quarter turn clockwise about the pivot.
        {"rotate", {140, 38}, {Move(212, 110), Up(212, 110)}, kTrackReleased, {0, 1, -1, 0, 250, -30}, {0, 1, -1, 0, 0, 0}, {140, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMatrixTracker tracker(&m_host);
        tracker.SetRect(&kObject, TRUE, nullptr);
        tracker.SetOrigin(c.origin.x, c.origin.y);
        const int got = Drag(tracker, c.press, c.steps);
        EXPECT_EQ(c.outcome, got);
        ExpectMatrix(c.drag, tracker.GetDragMatrix());
        if (got > 0) ExpectMatrix(c.result, tracker.GetResultMatrix());
        // A quit posted during the drag is still there for the loop outside.
        const bool quitPosted = std::any_of(c.steps.begin(), c.steps.end(), [](const Msg& m) { return m.message == WM_QUIT; });
        EXPECT_EQ(quitPosted, TakeQuit());
        EXPECT_TRUE(tracker.GetStatusText().IsEmpty());
    }
}

TEST_F(TrackerTest, MatrixTrackerRefusesWithoutAHandleOrTheCapture)
{
    CMatrixTracker tracker(&m_host);
    // Invisible: no rectangle yet.
    EXPECT_EQ(kTrackRefused, Drag(tracker, POINT{140, 100}, {}));
    tracker.SetRect(&kObject, TRUE, nullptr);
    EXPECT_EQ(kTrackRefused, Drag(tracker, POINT{10, 10}, {}));
    // Another window holds the capture.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"other", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr));
    other.SetCapture();
    CClientDC dc(&m_host);
    EXPECT_EQ(kTrackRefused, tracker.Track(&dc, MK_LBUTTON, 140, 100, FALSE));
    EXPECT_EQ(other.m_hWnd, ::GetCapture());
    ::ReleaseCapture();
    other.DestroyWindow();
    // An empty rectangle hides the tracker again.
    const RECT empty = {5, 5, 5, 40};
    tracker.SetRect(&empty, TRUE, nullptr);
    EXPECT_FALSE(tracker.IsVisible());
}

TEST_F(TrackerTest, MatrixTrackerDrawsItsHandlesOpaque)
{
    CMatrixTracker tracker(&m_host);
    tracker.SetRect(&kObject, TRUE, nullptr);
    CClientDC dc(&m_host);
    tracker.DrawHandles(&dc);
    const testsupport::Capture shot = testsupport::CaptureDC(dc.GetSafeHdc(), 0, 0, 300, 240);
    // The circle of the top-left handle (94, 74) and the top segment; the
    // object's inside stays white.
    EXPECT_NE(0xFFFFFFu, shot.At(89, 74));
    EXPECT_NE(0xFFFFFFu, shot.At(115, 74));
    EXPECT_EQ(0xFFFFFFu, shot.At(140, 110));
}

TEST_F(TrackerTest, PathTrackerResults)
{
    struct Case {
        const char* name;
        POINT press;
        UINT keys;
        int style;
        std::vector<Msg> steps;
        int result;
        const char* matrix;  // "identity", "translation", "rotation", "scale", "shear"
        std::vector<float> want;
    } cases[] = {
        // The frame's right edge is 184: a move stops at the limit's 300.
        {"move stops at the limit", {120, 100}, MK_LBUTTON, kTrackDefaultStyle, {Move(400, 100), Up(400, 100)}, kTrackReleased, "exact",
         {1, 0, 0, 1, 116, 0}},
        {"a corner scales", {96, 76}, MK_LBUTTON, kTrackDefaultStyle, {Move(52, 42), Up(52, 42)}, kTrackReleased, "scale", {}},
        {"Ctrl on a corner rotates about the pivot", {96, 76}, MK_LBUTTON | MK_CONTROL, kTrackDefaultStyle, {Move(140, 40, MK_LBUTTON | MK_CONTROL), Up(140, 40, MK_CONTROL)},
         kTrackReleasedCtrl, "rotation", {}},
        {"Ctrl on an edge shears", {184, 110}, MK_LBUTTON | MK_CONTROL, kTrackDefaultStyle, {Move(184, 150, MK_LBUTTON | MK_CONTROL), Up(184, 150)},
         kTrackReleased, "shear", {}},
        {"the pivot moves alone", {140, 110}, MK_LBUTTON, kTrackDefaultStyle, {Move(150, 120), Up(150, 120, MK_CONTROL)}, kTrackReleased, "exact", kIdentity},
        {"without its bit the pivot moves the body", {140, 110}, MK_LBUTTON, 0xAF, {Move(150, 120), Up(150, 120)}, kTrackReleased, "exact",
         {1, 0, 0, 1, 10, 10}},
        {"Esc", {140, 110}, MK_LBUTTON, kTrackDefaultStyle & ~kTrackPivotHit, {Move(150, 120), KeyMsg(VK_ESCAPE)}, kTrackCancelled, "exact", kIdentity},
        {"a press beside the frame", {20, 20}, MK_LBUTTON, kTrackDefaultStyle, {}, kTrackRefused, "exact", kIdentity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPathTracker tracker(&m_host);
        tracker.m_nStyle = c.style;
        tracker.SetRect(&kObject, TRUE, nullptr);
        tracker.SetLimitRect(0, 0, 300, 240);
        EXPECT_EQ(c.result, Drag(tracker, c.press, c.steps, c.keys));
        const std::vector<float> m = Elements(tracker.GetDragMatrix());
        const std::string kind = c.matrix;
        if (kind == "exact") {
            ExpectMatrix(c.want, tracker.GetDragMatrix());
        } else if (kind == "scale") {
            EXPECT_NEAR(1.5f, m[0], 1e-4);  // (52 - 184) / (96 - 184)
            EXPECT_NEAR(0.0f, m[1], 1e-4);
            EXPECT_NEAR(0.0f, m[2], 1e-4);
        } else if (kind == "rotation") {
            EXPECT_NEAR(m[0], m[3], 1e-4);
            EXPECT_NEAR(-m[1], m[2], 1e-4);
            EXPECT_NEAR(1.0f, m[0] * m[0] + m[1] * m[1], 1e-4);
            EXPECT_GT(std::fabs(m[1]), 0.1f);
        } else if (kind == "shear") {
            EXPECT_NEAR(0.0f, m[2], 1e-4);  // the right edge slides along y
            EXPECT_NEAR(40.0f / 88.0f, m[1], 1e-4);
        }
        // A scale keeps the opposite corner, a rotation the pivot.
        const POINT fixed = kind == "scale" ? POINT{184, 144} : POINT{140, 110};
        if (kind == "rotation" || kind == "scale") {
            EXPECT_NEAR(float(fixed.x), fixed.x * m[0] + fixed.y * m[2] + m[4], 0.01);
            EXPECT_NEAR(float(fixed.y), fixed.x * m[1] + fixed.y * m[3] + m[5], 0.01);
        }
    }
}

TEST_F(TrackerTest, PathTrackerPassesAQuitOn)
{
    CPathTracker tracker(&m_host);
    tracker.SetRect(&kObject, TRUE, nullptr);
    tracker.SetLimitRect(0, 0, 300, 240);
    // A quit comes out of the queue once it is otherwise empty: mid-drag.
    EXPECT_EQ(kTrackRefused, Drag(tracker, POINT{150, 100}, {Move(160, 110), Msg{WM_QUIT}}));
    EXPECT_TRUE(TakeQuit());
    ExpectMatrix(kIdentity, tracker.GetDragMatrix());
}
