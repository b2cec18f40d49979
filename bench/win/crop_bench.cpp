// Timing of the free-crop and lens panels with a 6000 x 4000 photo, for the
// windows build under Wine: the crop panel over a 1200 x 800 view at fit
// zoom, one step of a frame handle's drag with its repaint, and OK cropping
// to the centre half; each lens panel's render against its routine alone,
// whose difference is the render's one copy and its crop; and the sky
// filter panel's render, as a box move runs it, to its repainted preview. Prints
// milliseconds.
#include "bench/BenchPhoto.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "panels/win/DlgAirFilter.h"
#include "panels/win/DlgCrop.h"
#include "panels/win/SliderPanels.h"
#include "res/resource.h"

#include "BenchDocuments.h"
#include "WinTiming.h"

#include <windows.h>

#include <cstdio>

namespace {

const int kRuns = 3;
const int kDragSteps = 20;

void Repaint(CWnd& wnd) { ::RedrawWindow(wnd.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

}  // namespace

int main()
{
    CDibImage photo(BenchPhoto());
    CString source;
    const BenchDocument opened = OpenPhotoDocument(photo, CRect(0, 0, 1300, 1000), &source);
    if (!opened.view) return 1;
    CWnd* frame = g_app.m_pMainWnd;
    CDemoDoc* doc = opened.doc;
    CView* view = opened.view;

    {
        CDlgCrop panel(doc, 0, 0, view);
        if (!panel.Create(IDD_CROP, view)) return 1;
        panel.InitPanel();
        panel.Place(CRect(0, 0, 1200, 800));
        Repaint(panel.Frame());
        // The bottom-right handle of the centred frame, dragged a pixel a step.
        CRect client;
        panel.Frame().GetClientRect(&client);
        const float zoom = panel.GetZoom();
        int size[2];
        panel.Frame().GetFrameSize(size);
        const int w = int(float(size[0]) * zoom), h = int(float(size[1]) * zoom);
        POINT at = {(client.Width() - w) / 2 + w, (client.Height() - h) / 2 + h};
        HWND control = panel.Frame().m_hWnd;
        ::SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        const double start = NowMs();
        for (int i = 0; i < kDragSteps; ++i) {
            --at.x, --at.y;
            ::SendMessageW(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
            Repaint(panel.Frame());
        }
        const double drag = (NowMs() - start) / kDragSteps;
        ::SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        std::printf("%-44s %8.1f ms (zoom %.3f)\n", "crop frame drag step, repainted at fit", drag, zoom);
        const double okStart = NowMs();
        panel.SendMessage(WM_COMMAND, IDOK, 0);
        std::printf("%-44s %8.1f ms\n", "crop OK (centre half, one undo step)", NowMs() - okStart);
        view->SendMessage(WM_COMMAND, ID_EDIT_UNDO_STEP, 0);
    }

    std::printf("%-20s %9s %9s %9s %9s\n", "lens panel (ms)", "render", "routine", "copy", "render-rt");
    for (UINT id : {kCalibrationPanel, kPerspectiveVPanel, kPerspectiveLPanel}) {
        const SliderPanelSpec& spec = *FindSliderPanelSpec(id);
        const PanelValues values = spec.Defaults();
        CEffectProcessor fx;
        CDibImage work(photo);
        const double render = MeanMs(kRuns, [&] { spec.render(fx, photo, work, values); });
        CDibImage target(photo);
        const double routine = MeanMs(kRuns, [&] {
            if (id == kCalibrationPanel) fx.WideAngleCorrect(&photo, &target, values.positions[0]);
            else if (id == kPerspectiveVPanel) fx.PerspectiveVertical(&photo, &target, values.positions[0]);
            else fx.PerspectiveHorizontal(&photo, &target, values.positions[0]);
        });
        const double copy = MeanMs(kRuns, [&] { CopyIntoWork(photo, target); });
        std::printf("%-20ls %9.1f %9.1f %9.1f %9.1f\n", spec.resourceName, render, routine, copy, render - routine);
    }

    {
        CDlgAirFilter panel(doc, 0, 0, view);
        if (!panel.Create(IDD_AIRFILTER, view)) return 1;
        panel.InitPanel();
        panel.Place(CRect(0, 0, 1200, 800));
        Repaint(panel.Preview());
        // What a box move runs, over the top half that the box covers first
        // (a move posted here would find no box dragged yet).
        const double move = MeanMs(kRuns, [&] {
            panel.Render();
            Repaint(panel.Preview());
        });
        std::printf("%-44s %8.1f ms\n", "sky render (top half) to repainted preview", move);
        panel.CloseDialog(2);
    }

    doc->OnCloseDocument();
    frame->DestroyWindow();
    g_app.m_pMainWnd = nullptr;
    DeleteFileW(source);
    return 0;
}
