// Timing of the brush and click panels' interactive steps with a 6000 x 4000
// photo at fit zoom in a 1200 x 800 canvas, for the windows build under
// Wine: a drag move to the repainted canvas at radius 60 and 256, the soft
// focus's click with its opening brush (radius 3000, full redraw), a blur
// change (the photo blurred again, the painted mask kept, the canvas
// redrawn) and a red-eye click to the repainted preview. Prints
// milliseconds per step.
#include "bench/BenchPhoto.h"
#include "brushpanels/MaskBrushPanels.h"
#include "brushpanels/win/MaskBrushCanvas.h"
#include "effects/EffectProcessor.h"
#include "imagectrls/win/EffectPreviewWnd.h"

#include "WinTiming.h"

#include <windows.h>

namespace {

class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp(L"Tulvane") {}
};

CBenchApp g_app;

const int kCanvasW = 1200, kCanvasH = 800;
const UINT kControlId = 1530;

// A window holding an owner-drawn button of the canvas's size, as a panel's
// template holds the control its picture area takes over.
HWND MakeHost()
{
    HWND host = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, kCanvasW, kCanvasH, nullptr,
                                  nullptr, nullptr, nullptr);
    ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, kCanvasW, kCanvasH, host,
                      HMENU(UINT_PTR(kControlId)), nullptr, nullptr);
    return host;
}

void Repaint(HWND wnd) { ::RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

}  // namespace

int main()
{
    const CDibImage& photo = BenchPhoto();
    CDibImage work(photo), overlay(photo);
    CWnd host;
    host.Attach(MakeHost());
    CMaskBrushCanvas canvas;
    canvas.SubclassDlgItem(kControlId, &host);
    canvas.SetImage(&work);
    canvas.SetOverlayImage(&overlay);
    canvas.FitToWindow();
    canvas.SetDragPaint(1);
    canvas.SetHardness(3);
    Repaint(canvas.m_hWnd);

    const CRect picture = canvas.GetFrontRect();
    const int y = (picture.top + picture.bottom) / 2;
    for (int radius : {60, 256}) {
        canvas.SetBrushRadius(radius);
        int x = picture.left + 50;
        canvas.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        canvas.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        const char* name = radius == 60 ? "drag move to repaint, radius 60" : "drag move to repaint, radius 256";
        Report(name, 40, [&] {
            x += 4;
            canvas.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
            Repaint(canvas.m_hWnd);
        });
        canvas.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    // The soft focus opens with the largest brush and one disc a click.
    canvas.SetDragPaint(0);
    canvas.SetHardness(5);
    canvas.SetBrushRadius(3000);
    const int cx = (picture.left + picture.right) / 2;
    Report("soft-focus click, radius 3000", 5, [&] {
        canvas.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cx, y));
        canvas.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cx, y));
        canvas.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cx, y));
        Repaint(canvas.m_hWnd);
    });

    // A blur release: the photo blurred again under the painted mask.
    CEffectProcessor fx;
    CDibImage unpainted;
    int blur = 6;
    Report("blur change, mask kept, redrawn", 3, [&] {
        blur = blur == 6 ? 7 : 6;
        ReblurKeepingMask(fx, photo, blur, work, unpainted);
        canvas.Redraw();
        Repaint(canvas.m_hWnd);
    });
    canvas.UnsubclassWindow();
    ::DestroyWindow(host.Detach());

    // A red-eye click: the routine at the clicked point and the preview.
    CWnd previewHost;
    previewHost.Attach(MakeHost());
    CEffectPreviewWnd preview;
    preview.SubclassDlgItem(kControlId, &previewHost);
    CDibImage eyes(photo);
    preview.SetPreviewImage(&eyes, 1);
    preview.FitImageToWindow(0);
    preview.SetBrushRadius(10);
    Report("red-eye click to repaint", 20, [&] {
        fx.RemoveRedEye(&eyes, LONG(kBenchWidth / 2), LONG(kBenchHeight / 2), 10, 70);
        Repaint(preview.m_hWnd);
    });
    preview.UnsubclassWindow();
    ::DestroyWindow(previewHost.Detach());
    return 0;
}
