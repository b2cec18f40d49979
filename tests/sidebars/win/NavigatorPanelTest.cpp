// The navigator over a view at half size: the whole photo in the thumbnail,
// the red frame where the view's visible part is, the strip's size and zoom
// text and its readout toggle, and a drag that scrolls the view whatever
// the press began on.
#include "BarsTestDoc.h"
#include "SidebarTestApp.h"

#include "app/AppFolder.h"
#include "document/ImageCache.h"
#include "imagelib/DibImage.h"
#include "sidebars/win/InfoBar.h"
#include "sidebars/win/NavigableView.h"
#include "sidebars/win/NavigatorPanel.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

using namespace sidebartest;

namespace {

// Solid colour of the test photo. A COLORREF keeps red in the low byte, while the pixel checks
// below read 0xRRGGBB, so 90, 140, 200 appears there as 0x5A8CC8.
const COLORREF kPhoto = RGB(90, 140, 200);

// A view of a 400 x 300 photo at 50 % in a 100 x 80 window scrolled to
// (20, 10); scrolling moves the visible part and is recorded.
class CHalfSizeView : public CView, public CNavigableView {
public:
    CDemoDoc* doc = nullptr;
    // Size 100 x 80 in zoomed view pixels, not photo pixels; the whole canvas is 200 x 150, which
    // is 400 x 300 at half size.
    CRect visible{20, 10, 120, 90};
    std::vector<std::pair<int, int>> scrolls;

    void OnDraw(CDC*) override {}
    CDemoDoc* GetNavigatedDocument() const override { return doc; }
    void GetVisibleRect(RECT* out) const override { *out = visible; }
    void GetCanvasRect(RECT* out) const override { *out = RECT{0, 0, 200, 150}; }
    void GetBackgroundRect(RECT* out) const override { *out = RECT{0, 0, 200, 150}; }
    float GetZoom() const override { return 0.5f; }
    void SetZoom(float) override {}
    // Dereferences doc without a check, so doc must be set before the panel can reach this view
    // through the frame.
    CDibImage* GetImage() const override { return doc->GetBackgroundImage(); }
    // Bar 0 moves the visible part sideways and any other value moves it up or down, its size
    // unchanged: position 100 turns 20..120 into 100..200. Nothing is clamped here, so a position
    // past the canvas would show up in visible and fail the drag test.
    void SetScrollPosition(int bar, int pos, BOOL) override
    {
        scrolls.emplace_back(bar, pos);
        if (bar == 0) visible.OffsetRect(pos - visible.left, 0);
        else visible.OffsetRect(0, pos - visible.top);
    }
};

class NavigatorPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldFolder = g_strAppFolder;
        // A folder that does not exist keeps skin pictures on the test machine from changing the
        // colours and sizes expected below.
        g_strAppFolder = L"C:\\no-such-folder";
        m_frame.SetWindowPos(nullptr, 0, 0, 300, 700, SWP_NOZORDER);
        ASSERT_TRUE(m_page.Create(CInfoBar::IDD, &m_frame));
        m_installed.link.m_pages.push_back(&m_page);
        // The width of 132 is what the map's numbers rest on: the thumbnail fills it from edge to
        // edge.
        m_page.Place(0, 0, 132, 500);
        m_doc = LayeredDocument({kPhoto}, 400, 300);
        m_view.doc = m_doc.get();
        // The view becomes active before the update that follows, so the panel has a view to map
        // when it hears of the document. FALSE leaves out the activation notice to the view, which
        // has no window of its own here.
        m_frame.SetActiveView(&m_view, FALSE);
        m_page.OnDocUpdate(0x2, m_doc.get());
        testsupport::PumpPending();
    }
    void TearDown() override
    {
        // The frame lets go of the view and the page is told about the document while both still
        // exist; only then is the document freed and the window destroyed.
        m_frame.SetActiveView(nullptr, FALSE);
        m_page.OnDocUpdate(0x4, m_doc.get());
        m_doc.reset();
        m_page.DestroyWindow();
        g_imageCache.Clear();
        g_strAppFolder = m_oldFolder;
    }
    CNavigatorPanel& Nav() { return m_page.Navigator(); }
    CPoint StripMiddle() { return Nav().InfoStripRect().CenterPoint(); }

    // Declared first and so destroyed last: its link holds a pointer to m_page, which must not
    // outlive that link's use of it.
    CInstalledLink m_installed;
    CString m_oldFolder;
    CRecordingFrame m_frame;
    CInfoBar m_page;
    CHalfSizeView m_view;
    std::unique_ptr<CDemoDoc> m_doc;
};

TEST_F(NavigatorPanelTest, TheWholePhotoIsShownWithARedFrameWhereTheViewIs)
{
    const NavigatorMap& map = Nav().GetMap();
    ASSERT_TRUE(map.valid);
    CRect client;
    Nav().GetClientRect(&client);
    // 200 x 150 view pixels fitted into the 132 wide area: scale 0.66.
    const int top = 20 + (client.Height() - 40 - 99) / 2;
    // The photo's height is 150 * 0.66 = 99, centred in what remains after 20 pixels at the top
    // and 20 at the bottom.
    EXPECT_EQ(CRect(0, top, 132, top + 99), map.thumb);
    EXPECT_EQ(map.thumb, map.background);
    // Origin and size are scaled and cut to whole pixels separately. The origin (20, 10) gives
    // 13.2 and 6.6, so 13 and 6; the size 100 x 80 gives 66 and 52.8, so 66 and 52. The bottom is
    // therefore 6 + 52 = 58, where scaling the edge 90 directly would give 59.
    EXPECT_EQ(CRect(13, top + 6, 79, top + 58), map.frame);

    const CRect& f = map.frame;
    // The right edge is probed at f.right itself, a column that a CRect counts as outside, because
    // the red line is drawn over it.
    const struct {
        const char* where;
        CPoint at;
        uint32_t colour;
    } pixels[] = {
        {"left edge", CPoint(f.left + 1, f.CenterPoint().y), 0xFF0000},
        {"right edge", CPoint(f.right, f.CenterPoint().y), 0xFF0000},
        {"top edge", CPoint(f.CenterPoint().x, f.top + 1), 0xFF0000},
        {"inside the frame", f.CenterPoint(), 0x5A8CC8},
        {"the photo outside it", CPoint(f.right + 20, f.CenterPoint().y), 0x5A8CC8},
        {"the photo's bottom-right corner", CPoint(map.thumb.right - 2, map.thumb.bottom - 2), 0x5A8CC8},
        {"below the photo", CPoint(60, map.thumb.bottom + 3), 0xF3F3F3},
    };
    for (const auto& p : pixels) EXPECT_EQ(p.colour, PixelAt(Nav().m_hWnd, p.at.x, p.at.y)) << p.where;
}

TEST_F(NavigatorPanelTest, TheStripShowsSizeAndZoomOrTheReadoutAfterAClick)
{
    m_doc->m_strPixelInfo = L"X:12 Y:34 R:90 G:140 B:200";
    const CString sizeAndZoom = L"宽:400 高:300 50%";
    const struct {
        int clicks;
        CString text;
    } cases[] = {{0, sizeAndZoom}, {1, m_doc->m_strPixelInfo}, {1, sizeAndZoom}, {2, sizeAndZoom}};
    for (const auto& c : cases) {
        for (int i = 0; i < c.clicks; ++i) PostClick(Nav().m_hWnd, StripMiddle().x, StripMiddle().y);
        EXPECT_EQ(c.text, Nav().InfoText()) << c.clicks;
    }
    // The mode survives another document.
    PostClick(Nav().m_hWnd, StripMiddle().x, StripMiddle().y);
    m_page.OnDocUpdate(0x2, m_doc.get());
    EXPECT_EQ(m_doc->m_strPixelInfo, Nav().InfoText());
}

TEST_F(NavigatorPanelTest, AHeldButtonScrollsTheViewWhateverThePressBeganOn)
{
    const NavigatorMap map = Nav().GetMap();
    const struct {
        const char* name;
        CPoint press;
    } cases[] = {{"on the thumbnail", map.thumb.CenterPoint()},
                 {"on the title strip", CPoint(40, 10)},
                 {"below the thumbnail", CPoint(60, map.thumb.bottom + 2)}};
    for (const auto& c : cases) {
        // The visible part is put back by hand, past SetScrollPosition, so the page needs the
        // update on the next line to learn of it. Clearing the list after that leaves only the
        // scrolls made by the drag.
        m_view.visible = CRect(20, 10, 120, 90);
        m_page.OnDocUpdate(0x40, m_doc.get());
        m_view.scrolls.clear();
        testsupport::Mouse(Nav().m_hWnd, WM_MOUSEMOVE, c.press.x, c.press.y);
        testsupport::Mouse(Nav().m_hWnd, WM_LBUTTONDOWN, c.press.x, c.press.y);
        // To the thumbnail's right end: the frame's left at 132 - 66 = 66,
        // which is 100 of the 200 view pixels.
        testsupport::Mouse(Nav().m_hWnd, WM_MOUSEMOVE, 131, map.thumb.top + 20, MK_LBUTTON);
        testsupport::Mouse(Nav().m_hWnd, WM_LBUTTONUP, 131, map.thumb.top + 20);
        ASSERT_FALSE(m_view.scrolls.empty()) << c.name;
        // All three presses end at the same point and must give the same result, so the pointer's
        // position counts and not the distance dragged. 66 / 0.66 = 100 is also the furthest the
        // view can go, 200 - 100.
        EXPECT_EQ(100, m_view.visible.left) << c.name;
        // The pointer is 20 pixels below the thumbnail's top, less than half the frame's height of
        // 52, so a frame centred on it would stick out above and is held at 0.
        EXPECT_EQ(0, m_view.visible.top) << c.name;
    }
}

}  // namespace
