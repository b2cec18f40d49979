// The mask brush canvas on a real owner-drawn button, as its panels attach
// it: strokes sent as mouse messages and read back from the canvas's
// pixels, the single-stamp mode, the outline leaving no trace and showing
// only while the pointer is over the picture, the view's
// questions, and GDI objects across resizes.
#include "brushpanels/win/MaskBrushCanvas.h"

#include "tests/skin/RectPrint.h"
#include "win/GdiCanvas.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Mouse;

const UINT kCanvasId = 1530;
const int kClientW = 200, kClientH = 150;
// 100 x 60 pictures at zoom 1 stand at (50, 45) - (150, 105).
const int kPictureW = 100, kPictureH = 60;
const uint32_t kGrey = 0x808080, kBlue = 0x2040E0;

CDibImage Solid(uint32_t rgb)
{
    CDibImage picture(kPictureW, kPictureH, 24);
    for (LONG y = 0; y < kPictureH; ++y)
        for (LONG x = 0; x < kPictureW; ++x)
            picture.SetPixelColor(x, y, RGBQUAD{BYTE(rgb), BYTE(rgb >> 8), BYTE(rgb >> 16), 0});
    return picture;
}

// A top-level window whose owner-drawn button the canvas takes over.
class CCanvasHost : public CWnd {
public:
    CCanvasHost()
    {
        CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW)), L"canvas", WS_POPUP | WS_VISIBLE, 0,
                 0, kClientW, kClientH, nullptr, nullptr);
        ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, kClientW, kClientH, m_hWnd,
                          HMENU(UINT_PTR(kCanvasId)), ::GetModuleHandleW(nullptr), nullptr);
    }
    ~CCanvasHost() override
    {
        if (m_hWnd) DestroyWindow();
    }
};

class MaskBrushCanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_canvas.SubclassDlgItem(kCanvasId, &m_host));
        m_canvas.SetImage(&m_base);
        m_canvas.SetOverlayImage(&m_overlay);
        m_canvas.FitToWindow();
    }
    void Brush(int radius, int hardness, int dragPaint)
    {
        m_canvas.SetDragPaint(dragPaint);
        m_canvas.SetBrushRadius(radius);
        m_canvas.SetHardness(hardness);
    }
    testsupport::Capture Paint()
    {
        ::RedrawWindow(m_canvas.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        testsupport::PumpPending();
        return testsupport::CaptureClient(m_canvas.m_hWnd);
    }
    void Move(int x, int y, WPARAM keys = 0) { Mouse(m_canvas.m_hWnd, WM_MOUSEMOVE, x, y, keys); }
    void Press(int x, int y)
    {
        Move(x, y);
        Mouse(m_canvas.m_hWnd, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    }
    void Release(int x, int y) { Mouse(m_canvas.m_hWnd, WM_LBUTTONUP, x, y); }

    CCanvasHost m_host;
    CDibImage m_base = Solid(kGrey), m_overlay = Solid(kBlue);
    CMaskBrushCanvas m_canvas;
};

TEST_F(MaskBrushCanvasTest, PlacesThePicturesAndAnswersTheView)
{
    EXPECT_FLOAT_EQ(m_canvas.GetZoom(), 1.0f);
    EXPECT_EQ(m_canvas.GetFrontRect(), CRect(50, 45, 150, 105));
    EXPECT_EQ(m_canvas.GetImageExtent(), CRect(0, 0, kPictureW, kPictureH));
    // The overlay turned transparent; the base picture is opaque.
    EXPECT_EQ(m_overlay.AlphaGet(10, 10), 0);
    EXPECT_EQ(m_base.AlphaGet(10, 10), 255);
    m_canvas.SetZoom(4.0f);
    m_canvas.SetScrollPos(0, 30, 1);
    EXPECT_EQ(m_canvas.GetFrontRect(), CRect(-30, 0, 370, 240));
    EXPECT_EQ(m_canvas.GetImageRect(), CRect(0, 0, 400, 240));
    EXPECT_EQ(m_canvas.GetVisibleRect(), CRect(30, 0, 230, 150));
    // Client point (2, 10) is picture point (8, 57) at zoom 4.
    Move(2, 10);
    EXPECT_EQ(m_canvas.GetPointerPoint(), CPoint(8, 57));
}

TEST_F(MaskBrushCanvasTest, StrokesRevealTheOverlayWhereTheBrushWent)
{
    struct Case {
        const char* name;
        int dragPaint;
        // Client points of the presses (dragging from the first to the
        // second in drag-paint mode; two separate clicks otherwise).
        CPoint first, second;
        // Where the overlay shows afterwards and where the base still does.
        std::vector<CPoint> revealed, kept;
    };
    const Case cases[] = {
        {"drag stroke", 1, {70, 75}, {130, 75}, {{70, 75}, {100, 75}, {130, 75}}, {{100, 95}, {60, 50}, {145, 100}}},
        // Single-stamp mode: the second press moves the disc.
        {"single stamp moves the disc", 0, {70, 75}, {130, 75}, {{130, 75}}, {{70, 75}, {100, 75}}},
    };
    for (const Case& c : cases) {
        m_canvas.SetImage(nullptr);
        m_base = Solid(kGrey);
        m_overlay = Solid(kBlue);
        m_canvas.SetImage(&m_base);
        m_canvas.SetOverlayImage(&m_overlay);
        m_canvas.FitToWindow();
        Brush(10, 10, c.dragPaint);
        // Painted once, so that what follows is composed box by box; the
        // moves then all arrive before the next paint, as a fast hand's do.
        Paint();
        Press(c.first.x, c.first.y);
        if (c.dragPaint) {
            for (int x = c.first.x; x <= c.second.x; x += 5) Move(x, c.first.y, MK_LBUTTON);
            Release(c.second.x, c.second.y);
        } else {
            Release(c.first.x, c.first.y);
            Press(c.second.x, c.second.y);
            Release(c.second.x, c.second.y);
        }
        Move(190, 140);  // the outline away from the checked points
        const testsupport::Capture shot = Paint();
        for (CPoint p : c.revealed) EXPECT_EQ(shot.At(p.x, p.y), kBlue) << c.name << " at " << p.x << "," << p.y;
        for (CPoint p : c.kept) EXPECT_EQ(shot.At(p.x, p.y), kGrey) << c.name << " at " << p.x << "," << p.y;
        // Painting changed alpha only.
        EXPECT_EQ(m_base.GetPixelColor(50, 30).rgbRed, 0x80) << c.name;
    }
}

// Each picture's alpha as handed over (none: opaque) caps what a stroke
// reveals and is what clearing the strokes and each single-stamp press put
// back.
TEST_F(MaskBrushCanvasTest, StrokesAndClearingFollowEachPicturesOwnAlpha)
{
    struct Case {
        const char* name;
        int overlayAlpha, baseAlpha;  // -1: no alpha plane
    };
    const Case cases[] = {
        {"both opaque", -1, -1},
        {"overlay with its own alpha", 128, -1},
        {"base with its own alpha", -1, 200},
        {"both with their own alpha", 90, 30},
    };
    const auto give = [](CDibImage& picture, int alpha) {
        if (alpha < 0) return;
        picture.AlphaCreate();
        picture.AlphaSet(BYTE(alpha));
    };
    for (const Case& c : cases) {
        m_canvas.SetImage(nullptr);
        m_canvas.SetOverlayImage(nullptr);
        m_base = Solid(kGrey);
        m_overlay = Solid(kBlue);
        give(m_base, c.baseAlpha);
        give(m_overlay, c.overlayAlpha);
        m_canvas.SetImage(&m_base);
        m_canvas.SetOverlayImage(&m_overlay);
        m_canvas.FitToWindow();
        // A hard disc: the whole effect everywhere under the brush.
        Brush(10, 10, 1);
        const BYTE overlayOwn = BYTE(c.overlayAlpha < 0 ? 255 : c.overlayAlpha);
        const BYTE baseOwn = BYTE(c.baseAlpha < 0 ? 255 : c.baseAlpha);
        Move(100, 75);
        const CPoint on = m_canvas.GetPointerPoint();
        Move(100, 100);
        const CPoint away = m_canvas.GetPointerPoint();
        Press(80, 75);
        for (int x = 80; x <= 120; x += 5) Move(x, 75, MK_LBUTTON);
        Release(120, 75);
        EXPECT_EQ(m_base.AlphaGet(on.x, on.y), 0) << c.name;
        EXPECT_EQ(m_overlay.AlphaGet(on.x, on.y), overlayOwn) << c.name;
        EXPECT_EQ(m_base.AlphaGet(away.x, away.y), baseOwn) << c.name;
        EXPECT_EQ(m_overlay.AlphaGet(away.x, away.y), 0) << c.name;

        m_canvas.ClearStrokes();
        EXPECT_EQ(m_base.AlphaGet(on.x, on.y), baseOwn) << c.name;
        EXPECT_EQ(m_overlay.AlphaGet(on.x, on.y), 0) << c.name;

        // One disc a press: the second press gives the first disc's base
        // pixels their own alpha back.
        m_canvas.SetDragPaint(0);
        Press(100, 75);
        Release(100, 75);
        Press(100, 100);
        Release(100, 100);
        EXPECT_EQ(m_base.AlphaGet(on.x, on.y), baseOwn) << c.name;
        EXPECT_EQ(m_base.AlphaGet(away.x, away.y), 0) << c.name;
        m_canvas.SetDragPaint(1);
    }
}

// The pointer moved on the screen, as a user's hand moves it.
void PointerTo(HWND wnd, int x, int y)
{
    POINT p = {x, y};
    ::ClientToScreen(wnd, &p);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = LONG(p.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = LONG(p.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(input));
}

TEST_F(MaskBrushCanvasTest, AMovingOutlineLeavesNoTrace)
{
    Brush(10, 10, 1);
    const testsupport::Capture before = Paint();
    // The pointer itself rests at the last point: the canvas hides the
    // outline once it finds the pointer gone from over it.
    PointerTo(m_canvas.m_hWnd, 140, 75);
    for (int x = 60; x <= 140; x += 4) Move(x, 75);
    const testsupport::Capture after = Paint();
    // The outline is drawn around the last point only; its former places
    // show the picture as before.
    int changedLeft = 0, changedNearLast = 0;
    for (int y = 0; y < kClientH; ++y)
        for (int x = 0; x < kClientW; ++x) {
            if (after.At(x, y) == before.At(x, y)) continue;
            if (x < 125) ++changedLeft;
            else ++changedNearLast;
        }
    EXPECT_EQ(changedLeft, 0);
    EXPECT_GT(changedNearLast, 20);
    // Pen AND NOT destination: green over grey 0x80 gives 0x007F00.
    EXPECT_EQ(after.At(140, 65), 0x007F00u);
}

int OutlinePixels(const testsupport::Capture& shot)
{
    int count = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) count += shot.At(x, y) == 0x007F00u;
    return count;
}

// The brush outline follows the pointer while it is over the picture, and
// goes when it leaves the picture or the canvas; nothing shows before the
// pointer first comes over the picture.
TEST_F(MaskBrushCanvasTest, TheOutlineShowsOnlyWhileThePointerIsOverThePicture)
{
    Brush(10, 10, 1);
    PointerTo(m_canvas.m_hWnd, kClientW + 60, kClientH + 60);
    testsupport::PumpPending();
    EXPECT_EQ(0, OutlinePixels(Paint())) << "an outline before the pointer came";
    const struct Step {
        const char* name;
        CPoint at;
        bool shows;
    } steps[] = {
        {"over the picture", {100, 75}, true},
        {"beside the picture", {20, 20}, false},
        {"back over the picture", {70, 60}, true},
        {"off the canvas", {kClientW + 60, kClientH + 60}, false},
    };
    for (const Step& step : steps) {
        PointerTo(m_canvas.m_hWnd, step.at.x, step.at.y);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return m_canvas.ShowsOutline() == step.shows; }))
            << step.name << ": the canvas did not hear the pointer";
        const testsupport::Capture shot = Paint();
        if (step.shows) {
            EXPECT_GT(OutlinePixels(shot), 20) << step.name;
            // Around the pointer: its left edge ten pixels away.
            EXPECT_EQ(0x007F00u, shot.At(step.at.x - 10, step.at.y)) << step.name;
        } else {
            EXPECT_EQ(0, OutlinePixels(shot)) << step.name;
        }
    }
}

TEST_F(MaskBrushCanvasTest, ResizingKeepsTheGdiObjectCountLevel)
{
    Brush(10, 3, 1);
    Paint();
    const DWORD start = testsupport::GdiObjectCount();
    ASSERT_GT(start, 0u);
    for (int i = 0; i < 10; ++i) {
        m_canvas.SetWindowPos(nullptr, 0, 0, kClientW - i * 5, kClientH - i * 3, SWP_NOZORDER | SWP_NOMOVE);
        Paint();
    }
    EXPECT_EQ(testsupport::GdiObjectCount(), start);
}

}  // namespace
