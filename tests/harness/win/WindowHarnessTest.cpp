// Proves the window test harness: a real window under the test display,
// painted with GDI and with the GDI+ flat API, read back pixel by pixel.
#include <gtest/gtest.h>

#include <windows.h>
#include <gdiplus.h>

#include "win/GdiplusSession.h"
#include "win/TestWindow.h"

// GDI+'s flat functions, for this source's tests alone.
namespace harnesstest {

using namespace Gdiplus::DllExports;
using testsupport::Capture;
using testsupport::GdiplusSession;
using testsupport::TestWindow;

namespace {

// Left half: GDI solid fill in pure red. Right half: white, with a blue
// ellipse filled through a GDI+ path, antialiased in an off-screen GDI+
// bitmap (as the program's windows draw) and then drawn onto the window.
void PaintScene(HDC dc, const RECT& rc)
{
    const int mid = rc.right / 2;
    RECT left = {0, 0, mid, rc.bottom};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &left, red);
    DeleteObject(red);

    const int w = rc.right - mid, h = rc.bottom;
    Gdiplus::GpBitmap* bitmap = nullptr;
    GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    Gdiplus::GpGraphics* canvas = nullptr;
    GdipGetImageGraphicsContext(bitmap, &canvas);
    GdipGraphicsClear(canvas, 0xFFFFFFFF);
    GdipSetSmoothingMode(canvas, Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::GpPath* path = nullptr;
    GdipCreatePath(Gdiplus::FillModeAlternate, &path);
    GdipAddPathEllipseI(path, 20, 20, w - 40, h - 40);
    Gdiplus::GpSolidFill* blue = nullptr;
    GdipCreateSolidFill(0xFF0000FF, &blue);
    GdipFillPath(canvas, blue, path);
    GdipDeleteBrush(blue);
    GdipDeletePath(path);
    GdipDeleteGraphics(canvas);

    Gdiplus::GpGraphics* screen = nullptr;
    GdipCreateFromHDC(dc, &screen);
    GdipDrawImageRectI(screen, bitmap, mid, 0, w, h);
    GdipDeleteGraphics(screen);
    GdipDisposeImage(bitmap);
}

}  // namespace

TEST(WindowHarness, PaintsWithGdiAndGdiplusAndReadsPixelsBack)
{
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Ok());

    TestWindow window(240, 160, PaintScene, L"harness");
    ASSERT_NE(window.Handle(), nullptr);
    ASSERT_GE(window.PaintCount(), 1);

    Capture cap = testsupport::CaptureClient(window.Handle());
    ASSERT_EQ(cap.width, 240);
    ASSERT_EQ(cap.height, 160);
    cap.SaveBmp("window_harness.bmp");

    EXPECT_EQ(cap.At(10, 80), 0xFF0000u) << "GDI fill";
    EXPECT_EQ(cap.At(180, 80), 0x0000FFu) << "ellipse centre";
    EXPECT_EQ(cap.At(125, 5), 0xFFFFFFu) << "outside the ellipse";

    // The fill follows the ellipse, not its bounding box: the box's corners
    // stay white while points just inside the curve are blue. (Wine renders
    // the rim without the blended pixels Windows gives it, so the test does
    // not count them.)
    EXPECT_EQ(cap.At(142, 22), 0xFFFFFFu) << "bounding box corner";
    EXPECT_EQ(cap.At(218, 137), 0xFFFFFFu) << "bounding box corner";
    EXPECT_EQ(cap.At(145, 80), 0x0000FFu) << "just inside the left of the curve";
    EXPECT_EQ(cap.At(180, 25), 0x0000FFu) << "just inside the top of the curve";
}

TEST(WindowHarness, RepaintDeliversAnotherPaint)
{
    int calls = 0;
    TestWindow window(64, 48, [&calls](HDC dc, const RECT& rc) {
        ++calls;
        FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    });
    const int before = calls;
    ASSERT_TRUE(window.Repaint());
    EXPECT_GT(calls, before);
    EXPECT_EQ(testsupport::CaptureClient(window.Handle()).At(5, 5), 0u);
}

}  // namespace harnesstest
