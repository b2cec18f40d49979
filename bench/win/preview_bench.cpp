// Timing of the picture controls of the effect panels with a 6000 x 4000
// photo, for the windows build under Wine: a repaint of the effect preview
// fitted into 800 x 600 (every mouse move over it repaints), a mouse move
// with the brush circle, and a repaint of the before/after panel side by
// side and zoomed beside its navigator. Prints milliseconds per step.
#include "bench/BenchPhoto.h"
#include "imagectrls/win/DoubleImgPanel.h"
#include "imagectrls/win/EffectPreviewWnd.h"

#include "WinTiming.h"

#include <windows.h>

namespace {

class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp(L"Tulvane") {}
};

CBenchApp g_app;

// A window holding a push button 1115 of the given size, as a panel's
// template holds the control the picture area takes over.
HWND MakeHost(int w, int h)
{
    HWND host = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr, nullptr, nullptr);
    ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, 0, 0, w, h, host, (HMENU)1115, nullptr, nullptr);
    return host;
}

void Repaint(HWND wnd) { ::RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

}  // namespace

int main()
{
    CDibImage photo(BenchPhoto());

    CWnd previewHost;
    previewHost.Attach(MakeHost(800, 600));
    CEffectPreviewWnd preview;
    preview.SubclassDlgItem(1115, &previewHost);
    preview.SetPreviewImage(&photo, 1);
    preview.FitImageToWindow(0);
    Report("effect preview repaint, fitted", 20, [&] { Repaint(preview.m_hWnd); });
    preview.SetBrushRadius(40);
    int x = 100;
    Report("effect preview mouse move, brush", 20, [&] {
        preview.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x++, 300));
        Repaint(preview.m_hWnd);
    });

    CWnd panelHost;
    panelHost.Attach(MakeHost(900, 600));
    CDoubleImgPanel panel;
    panel.SubclassDlgItem(1115, &panelHost);
    CDibImage effect(photo);
    panel.SetLeftImage(&photo, 1);
    panel.SetRightImage(&effect, 1);
    panel.ZoomToFit();
    Report("before/after repaint, side by side", 20, [&] { Repaint(panel.m_hWnd); });
    panel.SetZoom(1.0f);
    Report("before/after repaint, navigator", 20, [&] { Repaint(panel.m_hWnd); });

    preview.UnsubclassWindow();
    panel.UnsubclassWindow();
    ::DestroyWindow(previewHost.Detach());
    ::DestroyWindow(panelHost.Detach());
    return 0;
}
