// Timing of the right bar's pages under Wine on a 6000 x 4000 photo with
// four floating layers: the layer list's repaint (thumbnails from kept small
// copies, the first paint making them), the navigator's picture drawn per
// scroll step from its kept copy against the full photo, and the histogram's
// recount. Prints milliseconds per step.
#include "BenchPhoto.h"
#include "WinTiming.h"
#include "document/Layer.h"
#include "document/win/DemoDoc.h"
#include "document/win/DrawImage.h"
#include "imagectrls/ToneHistogram.h"
#include "imagelib/DibImage.h"
#include "sidebars/InfoPageRules.h"
#include "sidebars/win/LayerListPanel.h"
#include "sidebars/win/ThumbnailCopies.h"

namespace {

class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp(L"Tulvane") {}
};

CBenchApp g_app;

void Repaint(CWnd& wnd) { wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

}  // namespace

int main()
{
    CDemoDoc doc;
    doc.m_layers.OpenImage(&BenchPhoto());
    for (int i = 0; i < 4; ++i) doc.m_layers.AddImageLayer(&BenchPhoto());

    CFrameWnd frame;
    frame.Create(nullptr, L"bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 600));
    CLayerListPanel list;
    list.CreatePanel(CRect(0, 0, 113, 400), &frame, 1534, WS_VSCROLL);
    list.SetDocument(&doc);
    const double first = NowMs();
    Repaint(list);
    std::printf("%-40s %10.1f ms\n", "layer list, first paint (copies made)", NowMs() - first);
    Report("layer list repaint", 50, [&] { Repaint(list); });

    // The navigator's 132 x 140 thumbnail area over the photo's canvas.
    const CRect area(0, 20, 132, 160);
    const CRect canvas(0, 0, 6000, 4000);
    const NavigatorMap map = MapNavigator(area, canvas, CRect(0, 0, 1600, 1200), canvas);
    CThumbnailCopies copies;
    CDibImage* photo = doc.GetBackgroundImage();
    const CLayer* background = doc.m_layers.GetBackgroundLayer();
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 132, 180);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    Report("navigator picture from its kept copy", 50, [&] {
        DrawImageFitClipped(memory, copies.Get(background, background->GetChangeTick(), photo, map.background.Size()),
                            map.background, map.thumb);
    });
    Report("navigator picture from the full photo", 5,
           [&] { DrawImageFitClipped(memory, photo, map.background, map.thumb); });
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);

    LevelCounts counts;
    Report("histogram recount", 10, [&] {
        counts.Clear();
        CountLevels(*photo, kHistRgb, counts);
    });
    list.DestroyWindow();
    frame.DestroyWindow();
    return 0;
}
