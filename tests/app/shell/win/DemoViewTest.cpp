// The document view in a real child frame: fitting, centring, zooming
// through the document's commands, new windows cascading, scrolling, the
// update hints, the private messages and the painted pixels.
#include "ShellTestApp.h"

#include "app/shell/ViewGeometry.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DemoDocToolDialogs.h"
#include "win/GdiCanvas.h"
#include "win/TestWindow.h"

#include <algorithm>
#include <string>

namespace {

CSize RectSize(const RECT& r) { return CSize(r.right - r.left, r.bottom - r.top); }

class DemoViewTest : public ShellTest {};

TEST_F(DemoViewTest, LargePictureIsFittedIntoTheImageAreaAlongItsTighterSide)
{
    CDemoDoc* doc = OpenPicture(SolidPicture(3000, 2000, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, doc);
    CDemoView* view = ViewOf(doc);
    const CSize area = Frame()->GetImageAreaSize();
    ASSERT_GT(area.cx, 0);
    const float zoom = view->GetZoom();
    EXPECT_LT(zoom, 1.0f);
    EXPECT_FLOAT_EQ(FitZoom(3000, 2000, FitLimit(area.cx, area.cy)), zoom);
    RECT display;
    view->GetCanvasRect(&display);
    const CSize shown = RectSize(display);
    EXPECT_LE(shown.cx, area.cx);
    EXPECT_LE(shown.cy, area.cy);
    // One side fills the room (within the rounding of the display size).
    EXPECT_TRUE(shown.cx >= area.cx - 1 || shown.cy >= area.cy - 1) << shown.cx << "x" << shown.cy;
    // The scroll range is the picture's size on screen.
    EXPECT_EQ(shown, view->GetTotalSize());
}

TEST_F(DemoViewTest, EachNewPhotoWindowOpensBelowAndRightOfTheOneBefore)
{
    CRect before;
    for (int i = 0; i < 3; ++i) {
        CDemoDoc* doc = OpenPicture(SolidPicture(200, 150, RGB(1, 2, 3)));
        ASSERT_NE(nullptr, doc);
        CRect placed;
        ViewOf(doc)->GetParentFrame()->GetWindowRect(&placed);
        if (i > 0) {
            EXPECT_GT(placed.left, before.left) << i;
            EXPECT_GT(placed.top, before.top) << i;
        }
        before = placed;
    }
}

TEST_F(DemoViewTest, PictureIsCentredAlongEachAxisOnWhichTheWindowIsLarger)
{
    struct Case {
        int width, height;
        bool centredX, centredY;
    } cases[] = {
        {40, 30, true, true},     // smaller: centred both ways, at full size
        {600, 40, false, true},   // wider than the window: starts at 0 on x
        {40, 600, true, false},   // taller than the window: starts at 0 on y
    };
    for (const Case& c : cases) {
        CDemoDoc* doc = OpenPicture(SolidPicture(c.width, c.height, RGB(1, 2, 3)));
        ASSERT_NE(nullptr, doc);
        CDemoView* view = ViewOf(doc);
        EXPECT_FLOAT_EQ(1.0f, view->GetZoom());
        view->GetParentFrame()->SetWindowPos(nullptr, 0, 0, 300, 250, SWP_NOZORDER | SWP_NOMOVE);
        view->CenterCanvas();
        CRect client;
        view->GetClientRect(&client);
        RECT canvas;
        view->GetCanvasRect(&canvas);
        EXPECT_EQ(c.centredX ? (client.Width() - c.width) / 2 : 0, canvas.left) << c.width << "x" << c.height;
        EXPECT_EQ(c.centredY ? (client.Height() - c.height) / 2 : 0, canvas.top) << c.width << "x" << c.height;
        doc->OnCloseDocument();
    }
}

TEST_F(DemoViewTest, ZoomCommandsStepTheZoomWithinItsLimitsAndResizeTheScrollRange)
{
    CDemoDoc* doc = OpenPicture(SolidPicture(200, 100, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, doc);
    CDemoView* view = ViewOf(doc);
    struct Step {
        UINT command;
        float zoom;
    } steps[] = {
        {ID_VIEW_ZOOM_IN, 1.25f},  {ID_VIEW_ZOOM_IN, 1.5f},     {ID_VIEW_ZOOM_IN, 1.75f},
        {ID_VIEW_ZOOM_IN, 2.0f},   {ID_VIEW_ZOOM_IN, 2.0f},     // the upper limit holds
        {ID_VIEW_ZOOM_ACTUAL, 1.0f}, {ID_VIEW_ZOOM_OUT, 0.75f}, {ID_VIEW_ZOOM_OUT, 0.5f},
        {ID_VIEW_ZOOM_OUT, 0.25f}, {ID_VIEW_ZOOM_OUT, 0.25f},   // the lower limit holds
    };
    for (const Step& step : steps) {
        Frame()->SendMessage(WM_COMMAND, step.command, 0);
        EXPECT_FLOAT_EQ(step.zoom, view->GetZoom()) << step.command;
        const CSize range = view->GetTotalSize();
        EXPECT_EQ(int(200 * step.zoom), range.cx) << step.zoom;
        EXPECT_EQ(int(100 * step.zoom), range.cy) << step.zoom;
    }
}

TEST_F(DemoViewTest, UpdateHintsFitRedrawAndRefitThePicture)
{
    CDemoDoc* doc = OpenPicture(SolidPicture(3000, 2000, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, doc);
    CDemoView* view = ViewOf(doc);
    const float fitted = view->GetZoom();

    // Hint 0 after a zoom change: the range follows the new size.
    doc->m_layers.SetZoom(1.0f);
    doc->UpdateAllViews(nullptr, 0);
    EXPECT_EQ(CSize(3000, 2000), view->GetTotalSize());

    // Hint 1025 keeps a zoom that is not 1.0.
    doc->m_layers.SetZoom(0.5f);
    doc->UpdateAllViews(nullptr, 1025);
    EXPECT_FLOAT_EQ(0.5f, view->GetZoom());
    EXPECT_EQ(CSize(1500, 1000), view->GetTotalSize());

    // Hint 1580 fits again whatever the zoom, scrolled to the top left.
    view->ScrollToPosition(CPoint(50, 40));
    doc->UpdateAllViews(nullptr, 1580);
    EXPECT_FLOAT_EQ(fitted, view->GetZoom());
    EXPECT_EQ(CPoint(0, 0), view->GetScrollPosition());

    // Hint 1025 at zoom 1.0 fits the picture; message 0x401 asks for it.
    doc->m_layers.SetZoom(1.0f);
    view->SendMessage(CDemoView::WM_FIT_NEW_PICTURE, 0, 0);
    EXPECT_FLOAT_EQ(fitted, view->GetZoom());
}

TEST_F(DemoViewTest, UndoingAndRedoingAResizeFitsThePictureAgain)
{
    CDemoDoc* doc = OpenPicture(SolidPicture(300, 200, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, doc);
    CDemoView* view = ViewOf(doc);
    ASSERT_FLOAT_EQ(1.0f, view->GetZoom());
    ResampleChoice larger;
    larger.width = 3000;
    larger.height = 2000;
    larger.dpi = 96;
    doc->ApplyResize(larger);
    const float fittedLarge = view->GetZoom();
    ASSERT_LT(fittedLarge, 1.0f);
    const struct {
        UINT command;
        float zoom;
        CSize range;
    } steps[] = {
        {ID_EDIT_UNDO_STEP, 1.0f, CSize(300, 200)},
        {ID_EDIT_REDO_STEP, fittedLarge, CSize()},
        {ID_EDIT_UNDO_STEP, 1.0f, CSize(300, 200)},
    };
    for (const auto& step : steps) {
        Frame()->SendMessage(WM_COMMAND, step.command, 0);
        EXPECT_FLOAT_EQ(step.zoom, view->GetZoom()) << step.command;
        if (step.range.cx) {
            EXPECT_EQ(step.range, view->GetTotalSize()) << step.command;
        }
    }
}

TEST_F(DemoViewTest, ZoomSetByTheBarsRedrawsWithTheNewRange)
{
    CDemoDoc* doc = OpenPicture(SolidPicture(200, 100, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, doc);
    CDemoView* view = ViewOf(doc);
    view->SetZoom(1.5f);
    EXPECT_FLOAT_EQ(1.5f, view->GetZoom());
    EXPECT_EQ(CSize(300, 150), view->GetTotalSize());
}

TEST_F(DemoViewTest, ProgressMessagePassesPercentagesAndHidesAtAHundred)
{
    CDemoDoc* doc = OpenPicture(SolidPicture(20, 20, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, doc);
    CDemoView* view = ViewOf(doc);
    Frame()->m_progress.clear();  // the reading's own
    for (WPARAM percent : {WPARAM(1), WPARAM(42), WPARAM(99), WPARAM(100), WPARAM(250)})
        view->SendMessage(CDemoView::WM_PROGRESS, percent, 0);
    EXPECT_EQ((std::vector<int>{1, 42, 99, 0, 0}), Frame()->m_progress);
}

TEST_F(DemoViewTest, ScrollingTellsTheBarsOfTheVisibleArea)
{
    CDemoDoc* doc = OpenPicture(SolidPicture(3000, 2000, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, doc);
    CDemoView* view = ViewOf(doc);
    view->SetZoom(1.0f);
    Frame()->m_broadcasts.clear();
    view->SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_GT(view->GetScrollPosition().x, 0);
    ASSERT_FALSE(Frame()->m_broadcasts.empty());
    EXPECT_EQ(0x40, Frame()->m_broadcasts.back().first);
    EXPECT_EQ(doc, Frame()->m_broadcasts.back().second);
    RECT visible;
    view->GetVisibleRect(&visible);
    EXPECT_EQ(view->GetScrollPosition().x, visible.left);
}

// A scroll message leaves the view painted for its new place before it
// returns, with nothing left to paint: the same pixels as a repaint from
// scratch (no scrolled copy of the zoom text), in one paint.
TEST_F(DemoViewTest, ScrollMessagesLeaveTheViewWhollyPaintedAtItsNewPlace)
{
    CDibImage picture(700, 500, 24);
    for (LONG y = 0; y < 500; ++y)
        for (LONG x = 0; x < 700; ++x) picture.SetPixelColor(x, y, RGBQUAD{BYTE(x * 3), BYTE(y), BYTE(x + y), 0});
    CDemoDoc* doc = OpenPicture(picture);
    ASSERT_NE(nullptr, doc);
    CDemoView* view = ViewOf(doc);
    view->GetParentFrame()->SetWindowPos(nullptr, 0, 0, 320, 260, SWP_NOZORDER | SWP_NOMOVE);
    view->SetZoom(1.0f);
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    testsupport::PumpPending();
    POINT middle = {100, 100};
    view->ClientToScreen(&middle);
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {"page down", WM_VSCROLL, SB_PAGEDOWN, 0},
        {"line right", WM_HSCROLL, SB_LINERIGHT, 0},
        {"wheel down", WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), MAKELPARAM(middle.x, middle.y)},
        {"page up", WM_VSCROLL, SB_PAGEUP, 0},
    };
    for (const Case& c : cases) {
        const CPoint before = view->GetScrollPosition();
        view->SendMessage(c.message, c.wParam, c.lParam);
        EXPECT_NE(before, view->GetScrollPosition()) << c.name;
        EXPECT_FALSE(::GetUpdateRect(view->m_hWnd, nullptr, FALSE)) << c.name;
        const testsupport::Capture scrolled = testsupport::CaptureClient(view->m_hWnd);
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const testsupport::Capture redrawn = testsupport::CaptureClient(view->m_hWnd);
        EXPECT_TRUE(scrolled.pixels == redrawn.pixels) << c.name;
    }
}

TEST_F(DemoViewTest, PaintShowsThePictureOverTheCheckerboardWithDarkBands)
{
    // Left half opaque red, right half fully transparent.
    CDibImage picture = SolidPicture(80, 60, RGB(255, 0, 0));
    picture.AlphaCreate();
    for (LONG y = 0; y < 60; ++y)
        for (LONG x = 0; x < 80; ++x) picture.AlphaSet(x, y, x < 40 ? 255 : 0);
    CDemoDoc* doc = OpenPicture(picture);
    ASSERT_NE(nullptr, doc);
    CDemoView* view = ViewOf(doc);
    view->GetParentFrame()->SetWindowPos(nullptr, 0, 0, 320, 260, SWP_NOZORDER | SWP_NOMOVE);
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    testsupport::PumpPending();
    const testsupport::Capture shot = testsupport::CaptureClient(view->m_hWnd);
    shot.SaveBmp(ProgramFolder() + "\\view.bmp");
    RECT canvas;
    view->GetCanvasRect(&canvas);
    const int cx = canvas.left, cy = canvas.top;
    ASSERT_GT(cx, 2);
    ASSERT_GT(cy, 2);
    // Opaque pixels as they are.
    EXPECT_EQ(0xFF0000u, shot.At(cx + 10, cy + 10));
    // Transparent pixels show the checkerboard's two greys.
    const uint32_t under = shot.At(cx + 60, cy + 10);
    EXPECT_TRUE(under == 0xCECECEu || under == 0xF1F1F1u) << std::hex << under;
    // Around the picture: the dark texture, on all four sides.
    for (POINT p : {POINT{cx - 2, cy + 30}, POINT{cx + 40, cy - 2}, POINT{cx + 82, cy + 30}, POINT{cx + 40, cy + 62}})
        EXPECT_EQ(uint32_t(0x28323C), shot.At(p.x, p.y)) << p.x << "," << p.y;
}

// A decoration added to a picture smaller than itself lies at the
// picture's top-left at its own size, past the picture's edges: its frame
// and handles show there over the dark bands, as on any picture, so that
// it can be taken and scaled; its pixels show where they lie on the
// picture, and only there, as a save keeps them.
TEST_F(DemoViewTest, ADecorationLargerThanThePictureShowsItsFrameAndHandlesPastItsEdges)
{
    CDemoDoc* doc = OpenPicture(SolidPicture(1, 1, RGB(0, 0, 200)));
    ASSERT_NE(nullptr, doc);
    CDemoView* view = ViewOf(doc);
    view->GetParentFrame()->SetWindowPos(nullptr, 0, 0, 320, 260, SWP_NOZORDER | SWP_NOMOVE);
    const int width = 80, height = 60;
    CDibImage decoration = SolidPicture(width, height, RGB(250, 200, 0));
    ASSERT_NE(nullptr, doc->AddImageLayer(&decoration));
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    testsupport::PumpPending();
    const testsupport::Capture shot = testsupport::CaptureClient(view->m_hWnd);
    shot.SaveBmp("view_decoration_past_the_picture.bmp");
    RECT canvas;
    view->GetCanvasRect(&canvas);
    const CPoint scroll = view->GetScrollPosition();
    const int cx = canvas.left - scroll.x, cy = canvas.top - scroll.y;
    ASSERT_TRUE(cx + width + 8 < shot.width && cy + height + 8 < shot.height) << "the window is too small";
    // The tracker's yellow-green across each edge of the decoration, by its
    // middle and its far corner, all past the picture's one pixel.
    auto framed = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const uint32_t c = shot.At(x, y);
                if ((c >> 16 & 0xFF) > 0xC0 && (c >> 8 & 0xFF) > 0xE0 && (c & 0xFF) < 0x60) return true;
            }
        return false;
    };
    const int mx = cx + width * 3 / 4, my = cy + height * 3 / 4;
    // The frame lies a few pixels out from the layer's edges.
    const int out = 8;
    EXPECT_TRUE(framed(mx, cy - out, mx, cy)) << "top edge";
    EXPECT_TRUE(framed(cx - out, my, cx, my)) << "left edge";
    EXPECT_TRUE(framed(mx, cy + height, mx, cy + height + out)) << "bottom edge";
    EXPECT_TRUE(framed(cx + width, my, cx + width + out, my)) << "right edge";
    EXPECT_TRUE(framed(cx + width, cy + height, cx + width + out, cy + height + out)) << "far corner's handle";
    // The picture's pixel shows the decoration; inside the frame past the
    // picture, the dark bands.
    EXPECT_EQ(0xFAC800u, shot.At(cx, cy));
    EXPECT_EQ(0x28323Cu, shot.At(cx + width / 2, cy + height / 2));
}

// Wherever the view is scrolled and whatever the zoom, each pixel of the
// window shows the pixel of the picture's display copy that lies under it:
// opaque pixels as they are, transparent ones over the checkerboard.
TEST_F(DemoViewTest, ScrolledAndZoomedPaintShowsThePartOfThePictureUnderEachPixel)
{
    // Every pixel's colour tells its place; a transparent block in the middle.
    const int width = 500, height = 360;
    CDibImage picture(width, height, 24);
    picture.AlphaCreate();
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x) {
            picture.SetPixelColor(x, y, RGBQUAD{BYTE(x / 256 * 64 + y / 256 * 128), BYTE(y), BYTE(x), 0});
            picture.AlphaSet(x, y, x >= 200 && x < 260 && y >= 150 && y < 200 ? 0 : 255);
        }
    CDemoDoc* doc = OpenPicture(picture);
    ASSERT_NE(nullptr, doc);
    CDemoView* view = ViewOf(doc);
    view->GetParentFrame()->SetWindowPos(nullptr, 0, 0, 320, 260, SWP_NOZORDER | SWP_NOMOVE);
    CRect client;
    view->GetClientRect(&client);

    struct Case {
        float zoom;
        int scrollX, scrollY;  // -1: as far as the range goes
    } cases[] = {
        {1.0f, 0, 0}, {1.0f, 130, 70}, {1.0f, -1, -1},
        {2.0f, 0, 0}, {2.0f, 333, 211}, {2.0f, -1, -1},
        {0.75f, 40, 25}, {0.5f, 0, 0},
    };
    for (const Case& c : cases) {
        view->SetZoom(c.zoom);
        const CSize range = view->GetTotalSize();
        const int maxX = std::max(0, int(range.cx) - client.Width()), maxY = std::max(0, int(range.cy) - client.Height());
        view->ScrollToPosition(CPoint(c.scrollX < 0 ? maxX : std::min(c.scrollX, maxX), c.scrollY < 0 ? maxY : std::min(c.scrollY, maxY)));
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        testsupport::PumpPending();
        const testsupport::Capture shot = testsupport::CaptureClient(view->m_hWnd);
        const CPoint scroll = view->GetScrollPosition();
        RECT canvas;
        view->GetCanvasRect(&canvas);
        const CDibImage* shown = view->GetImage();
        ASSERT_NE(nullptr, shown);
        ASSERT_EQ(LONG(shown->GetWidth()), canvas.right - canvas.left);
        const LONG shownHeight = LONG(shown->GetHeight());
        int wrong = 0;
        std::string first;
        // The zoom text covers the window's lowest band.
        for (int y = 0; y < shot.height - 64; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const LONG px = scroll.x + x - canvas.left, py = scroll.y + y - canvas.top;
                if (px < 0 || py < 0 || px >= LONG(shown->GetWidth()) || py >= shownHeight) continue;
                const uint32_t got = shot.At(x, y);
                const RGBQUAD c = shown->GetPixelColor(px, shownHeight - 1 - py);
                const bool ok = shown->AlphaGet(px, shownHeight - 1 - py) == 0
                                    ? got == 0xCECECEu || got == 0xF1F1F1u
                                    : got == testsupport::Rgb(c.rgbRed, c.rgbGreen, c.rgbBlue);
                if (!ok && !wrong++)
                    first = std::to_string(x) + "," + std::to_string(y) + " shows " + std::to_string(got);
            }
        EXPECT_EQ(0, wrong) << "zoom " << c.zoom << " scrolled to " << scroll.x << "," << scroll.y << ": " << first;
    }
}

TEST_F(DemoViewTest, PrintedPageHoldsOnlyThePictureFittedToThePage)
{
    // A picture of the page's shape: fitted, it covers the whole page.
    HDC screen = ::GetDC(nullptr);
    const int pageWidth = ::GetDeviceCaps(screen, HORZRES);
    const int pageHeight = ::GetDeviceCaps(screen, VERTRES);
    ::ReleaseDC(nullptr, screen);
    CDemoDoc* doc = OpenPicture(SolidPicture(pageWidth / 8, pageHeight / 8, RGB(250, 10, 10)));
    ASSERT_NE(nullptr, doc);
    CDemoView* view = ViewOf(doc);
    view->GetParentFrame()->SetWindowPos(nullptr, 0, 0, 300, 250, SWP_NOZORDER | SWP_NOMOVE);

    // A memory page of the screen's metrics stands in for the printer.
    testsupport::GdiCanvas page(pageWidth, pageHeight);
    CDC dc;
    dc.Attach(page.Dc());
    dc.m_bPrinting = TRUE;
    view->OnDraw(&dc);
    dc.Detach();
    // No checkerboard, no dark bands, no zoom text: the picture everywhere,
    // also where the window's lower-left corner text would be.
    for (POINT p : {POINT{2, 2}, POINT{pageWidth - 3, pageHeight - 3}, POINT{20, pageHeight - 40}, POINT{pageWidth / 2, pageHeight / 2}})
        EXPECT_EQ(0xFA0A0Au, page.At(p.x, p.y)) << p.x << "," << p.y;
}

}  // namespace
