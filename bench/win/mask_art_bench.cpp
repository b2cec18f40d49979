// Timing of the mask and art-photo panels over a 6000 x 4000 photo, for the
// windows build under Wine: each panel placed over a 1200 x 800 view at fit
// zoom with a mask stretched over the photo; an opacity step of the art
// panel to its repainted preview (the kept alpha faded, no new rendering),
// beside the rendering through the photo matrix that it spares, and a
// colour change of the mask panel to its repainted preview. Prints
// milliseconds per step.
#include "bench/BenchPhoto.h"
#include "document/AffineResample.h"
#include "document/win/DemoDoc.h"
#include "sidebars/win/DlgAddMask.h"
#include "sidebars/win/DlgArtPhoto.h"

#include "BenchDocuments.h"
#include "WinTiming.h"

#include <windows.h>

#include <cstdio>

namespace {

const int kRuns = 5;

void Repaint(CWnd& wnd) { ::RedrawWindow(wnd.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

// A 96 x 96 mask without alpha, a white disc on black, as a PNG beside the
// photo.
CString WriteMask(const CString& photoPath)
{
    CDibImage mask;
    mask.Create(96, 96, 24);
    for (LONG y = 0; y < 96; ++y)
        for (LONG x = 0; x < 96; ++x) {
            const bool inside = (x - 48) * (x - 48) + (y - 48) * (y - 48) < 40 * 40;
            mask.SetPixelColor(x, y, inside ? RGB(255, 255, 255) : RGB(0, 0, 0));
        }
    const CString path = photoPath + L".mask.png";
    return mask.Save(path, 4) ? path : CString();
}

}  // namespace

int main()
{
    CDibImage photo(BenchPhoto());
    CString source;
    const BenchDocument opened = OpenPhotoDocument(photo, CRect(0, 0, 1300, 1000), &source);
    if (!opened.view) return 1;
    const CString mask = WriteMask(source);
    if (mask.IsEmpty()) return 1;

    {
        CDlgArtPhoto panel(opened.doc, 0, 0, opened.view);
        if (!panel.Create(CDlgArtPhoto::IDD, opened.view)) return 1;
        panel.InitControls();
        panel.Place(CRect(0, 0, 1200, 800));
        panel.SetBackground(&photo);
        panel.SetMask(mask);
        Repaint(panel);
        int step = 0;
        const double opacity = MeanMs(kRuns, [&] {
            panel.SetOpacity(step++ % 2 ? 50 : 70);
            Repaint(panel);
        });
        CDibImage rendered;
        LayerMatrix matrix = panel.GetPhotoMatrix();
        const double render = MeanMs(kRuns, [&] { TransformImage(&photo, &rendered, matrix.m, kAffineNearest); });
        const double repaint = MeanMs(kRuns, [&] { Repaint(panel); });
        std::printf("%-52s %9.1f ms\n", "art panel: opacity step to repainted preview", opacity);
        std::printf("%-52s %9.1f ms\n", "  of which the repaint", repaint);
        std::printf("%-52s %9.1f ms\n", "  the rendering through the matrix it spares", render);
        panel.DestroyWindow();
    }

    {
        CDlgAddMask panel(opened.doc, 0, 0, opened.view);
        if (!panel.Create(CDlgAddMask::IDD, opened.view)) return 1;
        panel.InitControls();
        panel.Place(CRect(0, 0, 1200, 800));
        panel.SetFitMode(1);
        panel.SetMask(mask);
        Repaint(panel);
        int step = 0;
        const double colour = MeanMs(kRuns, [&] {
            panel.SetBackgroundColor(step++ % 2 ? RGB(255, 198, 83) : RGB(40, 90, 200));
            Repaint(panel);
        });
        const double repaint = MeanMs(kRuns, [&] { Repaint(panel); });
        std::printf("%-52s %9.1f ms\n", "mask panel: colour change to repainted preview", colour);
        std::printf("%-52s %9.1f ms\n", "  of which the repaint", repaint);
        panel.DestroyWindow();
    }
    ::DeleteFileW(mask);
    ::DeleteFileW(source);
    return 0;
}
