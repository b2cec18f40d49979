// The bottom bar's page in a real window with the program's skins: each
// button's command, the layout by width, the tips, and the progress bar in
// the zoom controls' place, painted without a message loop.
#include "BarsTestDoc.h"
#include "SidebarTestApp.h"

#include "app/AppFolder.h"
#include "document/ImageCache.h"
#include "res/resource.h"
#include "sidebars/win/OpenListBar.h"
#include "win/GdiCanvas.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace sidebartest;

namespace {

// Puts the page, 1024 x 110, into a recording frame that is wider and taller, so tests can place
// it again at other sizes. Commands arrive in the frame's list, while positions, visibility and
// pixels are read from the real child windows.
class OpenListBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldFolder = g_strAppFolder;
        // Without the variable the application folder stays as it was; either way TearDown puts
        // the old value back.
        if (const char* folder = std::getenv("TULVANE_PROGRAM_FOLDER")) g_strAppFolder = CString::FromUtf8(folder);
        m_frame.SetWindowPos(nullptr, 0, 0, 1100, 300, SWP_NOZORDER);
        ASSERT_TRUE(m_page.Create(COpenListBar::IDD, &m_frame));
        m_page.Place(0, 0, 1024, 110);
        testsupport::PumpPending();
    }
    void TearDown() override
    {
        // The window goes before the image cache is emptied, so no paint can ask for a picture in
        // between.
        m_page.DestroyWindow();
        g_imageCache.Clear();
        g_strAppFolder = m_oldFolder;
    }
    // In the page's client coordinates, the same ones a capture of the strip uses, so a control's
    // rectangle can be used directly to pick pixels.
    CRect ControlRect(UINT id)
    {
        CRect r;
        m_page.GetDlgItem(int(id))->GetWindowRect(&r);
        m_page.ScreenToClient(&r);
        return r;
    }
    // Windows reports a child as visible only if its parents are too, so a true result also needs
    // the page and the frame to be shown.
    bool Visible(UINT id) { return m_page.GetDlgItem(int(id))->IsWindowVisible() != FALSE; }
    testsupport::Capture Strip() { return testsupport::CaptureClient(m_page.m_hWnd); }

    CInstalledLink m_installed;
    CString m_oldFolder;
    CRecordingFrame m_frame;
    COpenListBar m_page;
};

TEST_F(OpenListBarTest, EachButtonRunsItsCommand)
{
    // The toggles start as the bars do: only the layer page's is not checked.
    for (UINT id : {IDC_OPENLIST_LEFT_BAR, IDC_OPENLIST_POOL_TOGGLE, IDC_OPENLIST_INFO_PAGE})
        EXPECT_TRUE(m_page.Button(id).GetCheck()) << id;
    EXPECT_FALSE(m_page.Button(IDC_OPENLIST_LAYER_PAGE).GetCheck());
    const struct {
        UINT id;
        UINT command;
    } buttons[] = {
        {IDC_OPENLIST_LEFT_BAR, 32992},     {IDC_OPENLIST_POOL_TOGGLE, 32994}, {IDC_OPENLIST_SAVE, 32907},
        {IDC_OPENLIST_UNDO, 57643},         {IDC_OPENLIST_REDO, 57644},        {IDC_OPENLIST_ROTATE_LEFT, 32826},
        {IDC_OPENLIST_ROTATE_RIGHT, 32827}, {IDC_OPENLIST_COMPARE, 32986},     {IDC_OPENLIST_ZOOM_OUT, 32785},
        {IDC_OPENLIST_ZOOM_IN, 32784},      {IDC_OPENLIST_ACTUAL_SIZE, 32786}, {IDC_OPENLIST_FIT, 32984},
        {IDC_OPENLIST_INFO_PAGE, 32993},    {IDC_OPENLIST_LAYER_PAGE, 33077},
    };
    for (const auto& b : buttons) {
        m_frame.m_commands.clear();
        const CRect r = ControlRect(b.id);
        const HWND button = m_page.GetDlgItem(int(b.id))->m_hWnd;
        ::UpdateWindow(button);
        PostClick(button, r.Width() / 2, r.Height() / 2);
        // The whole list is compared, so a click that sent its command twice, or another one with
        // it, fails as well.
        EXPECT_EQ(m_frame.m_commands, std::vector<UINT>{b.command}) << b.id;
    }
}

TEST_F(OpenListBarTest, TheStripIsLaidOutByItsWidth)
{
    const struct {
        int width;
        int open, undo, slider;
    } cases[] = {{1024, 196, 372, 128}, {800, 180, 329, 49}, {940, 184, 340, 128}, {700, 180, 329, 0}};
    for (const auto& c : cases) {
        m_page.Place(0, 0, c.width, 110);
        EXPECT_EQ(ControlRect(IDC_OPENLIST_OPEN).left, c.open) << c.width;
        EXPECT_EQ(ControlRect(IDC_OPENLIST_UNDO).left, c.undo) << c.width;
        EXPECT_EQ(ControlRect(IDC_OPENLIST_ZOOM).Width(), c.slider) << c.width;
        // The last button is tied to the right edge at each width: at 800 it spans 733 to 800.
        EXPECT_EQ(ControlRect(IDC_OPENLIST_LAYER_PAGE), CRect(c.width - 67, 0, c.width, 35)) << c.width;
    }
    // Too low for the pool: only the strip.
    m_page.Place(0, 0, 1024, 35);
    EXPECT_FALSE(m_page.Pool().IsWindowVisible());
}

TEST_F(OpenListBarTest, ProgressTakesTheZoomControlsPlaceAndIsPaintedAtOnce)
{
    const UINT zoom[] = {IDC_OPENLIST_ZOOM_OUT, IDC_OPENLIST_ZOOM, IDC_OPENLIST_ZOOM_IN};
    ::RedrawWindow(m_page.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The progress bar's place is read while it is still hidden, so the layout must position it
    // even then.
    const CRect bar = ControlRect(IDC_OPENLIST_PROGRESS);
    // Three quarters along the bar, a point that 50 percent does not reach; the point at one
    // quarter is inside the filled half. Comparing the two proves that the bar is really painted
    // half full.
    const CPoint probe(bar.left + bar.Width() * 3 / 4, bar.top + bar.Height() / 2);
    const uint32_t before = Strip().At(probe.x, probe.y);

    // No message is pumped between the call and the capture.
    m_page.SetProgress(50);
    for (UINT id : zoom) EXPECT_FALSE(Visible(id)) << id;
    EXPECT_TRUE(Visible(IDC_OPENLIST_PROGRESS));
    const testsupport::Capture running = Strip();
    EXPECT_NE(running.At(bar.left + bar.Width() / 4, probe.y), running.At(probe.x, probe.y));

    // A layout during the work keeps them hidden.
    m_page.Place(0, 0, 1000, 110);
    // Back to the first width, so that the probe point and the earlier pixel still fit the
    // captures below.
    m_page.Place(0, 0, 1024, 110);
    for (UINT id : zoom) EXPECT_FALSE(Visible(id)) << id;

    // Zero, a value above 100 and a negative one each end the progress. It is started anew at 50
    // every time, so each value has to bring the zoom controls back by itself.
    for (int done : {0, 101, -3}) {
        m_page.SetProgress(50);
        m_page.SetProgress(done);
        for (UINT id : zoom) EXPECT_TRUE(Visible(id)) << done << " " << id;
        EXPECT_FALSE(Visible(IDC_OPENLIST_PROGRESS)) << done;
        // The strip is again captured without pumping messages, so the old pixel must be restored
        // before SetProgress returns.
        EXPECT_EQ(Strip().At(probe.x, probe.y), before) << done;
    }
}

TEST_F(OpenListBarTest, TipsShowOverTheToolButtons)
{
    m_installed.link.m_codes.clear();
    CRect undo;
    m_page.GetDlgItem(IDC_OPENLIST_UNDO)->GetWindowRect(&undo);
    // The message is handed straight to PreTranslateMessage, without moving the real pointer. Its
    // last member is the pointer's place in screen coordinates, which is why the button's window
    // rectangle is used unconverted.
    MSG move{m_page.GetDlgItem(IDC_OPENLIST_UNDO)->m_hWnd, WM_MOUSEMOVE, 0, 0, 0, undo.CenterPoint()};
    m_page.PreTranslateMessage(&move);
    EXPECT_EQ(m_page.Tip().GetText().ToUtf8(), "撤消");
    EXPECT_EQ(m_page.Tip().GetAnchor(), CPoint(undo.left + 15, undo.top));
    CRect open;
    m_page.GetDlgItem(IDC_OPENLIST_OPEN)->GetWindowRect(&open);
    // Only the point changes; the message still names the undo button's window. The tip must go
    // all the same, so the point decides which button is meant.
    move.pt = open.CenterPoint();
    m_page.PreTranslateMessage(&move);
    EXPECT_FALSE(m_page.Tip().IsWindowVisible());
}

TEST_F(OpenListBarTest, ResizingAndDestroyingThePageLeaksNoGdiObjects)
{
    ::RedrawWindow(m_page.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Counted after a full paint, so that pictures and drawing objects made on first use are
    // already included and do not look like leaks.
    const DWORD before = testsupport::GdiObjectCount();
    // The last width is the one the page started with, so anything kept per size is back at its
    // first size when the objects are counted.
    for (int width : {800, 1200, 940, 1024}) {
        m_page.Place(0, 0, width, 110);
        ::RedrawWindow(m_page.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    // At most, not exactly: a resize may free objects that the first paint had left.
    EXPECT_LE(testsupport::GdiObjectCount(), before);
    {
        // The inner block ends the second page's life, so objects held by its members, and not
        // just by its window, are released before the final count.
        COpenListBar second;
        ASSERT_TRUE(second.Create(COpenListBar::IDD, &m_frame));
        second.Place(0, 0, 900, 110);
        ::RedrawWindow(second.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        second.DestroyWindow();
    }
    g_imageCache.Clear();
    EXPECT_LE(testsupport::GdiObjectCount(), before);
}

}  // namespace
