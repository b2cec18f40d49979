// Timing of the slider panels with a 6000 x 4000 photo, for the windows
// build under Wine (panel_road_bench times the same from the user's side):
// each panel opened over a view of at least 1200 x 800 (its frame
// maximized) at fit zoom (made, set up and
// placed as the view does it, until its first preview is repainted); a
// drag step (0x28D1: the edit follows, no render), a release a page from
// the default (0x28D2: the render and the repainted preview), for a panel
// previewing reduced the release to its repainted look (0 for the others),
// the render call alone (its copy of the source included), that copy and
// the preview's repaint, and so the panel's
// own share of a release: everything but the pixel routine (copy, parse,
// repaint); two values given at once, as two typed digits give them, to the
// last one's repainted preview (the first one's render stops at its next
// band, so about one render, not two); OK, which hands the working image to the layer without a second
// copy (taken back by an undo before the next panel; the view here draws
// nothing, so no repaint of the photo is in it). Then a click on the lighting panel's
// preview (the light moved there, the preview repainted); the snow panel
// with the program's snow texture: opening it
// (the texture drawn to the photo's size, the first render), a release and
// the render call alone. With each slider panel also its paint as the
// opening shows it (the panel and its controls drawn into one picture),
// the strip and its controls repainted whole, and the pointer onto OK and
// off again (the button repainted twice over its parent's background).
// The program's pictures come from TULVANE_PROGRAM_FOLDER.
// Prints milliseconds per step. Row names or template ids on the command
// line (PanelRows.h) time only those panels.
#include "bench/BenchPhoto.h"
#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "panels/SnowFall.h"
#include "panels/win/DlgSnow.h"
#include "panels/win/SliderPanels.h"
#include "skin/win/PaintedShow.h"

#include "BenchDocuments.h"
#include "PanelRows.h"
#include "WinTiming.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const int kRuns = 3;
// The paints take a few milliseconds: more runs for their mean.
const int kPaintRuns = 20;

void Repaint(CWnd& wnd) { ::RedrawWindow(wnd.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

// The panel and its controls drawn into one picture, as its opening shows it.
void PrintPanel(CWnd& panel)
{
    CRect client;
    panel.GetClientRect(&client);
    CClientDC screen(nullptr);
    CBitmap picture;
    CDC memory;
    if (!picture.CreateCompatibleBitmap(&screen, client.Width(), client.Height()) || !memory.CreateCompatibleDC(&screen))
        return;
    CDCSelect keep(memory, picture);
    PrintWindowTree(panel, memory);
}

// The strip at the panel's bottom and the controls on it repainted.
void RepaintStrip(CEffectPanelDlg& panel)
{
    CRect client;
    panel.GetClientRect(&client);
    client.top = client.bottom - panel.GetStripHeight();
    ::RedrawWindow(panel.m_hWnd, &client, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The pointer onto a button and off again, each shown.
void HoverOnAndOff(CWnd& button)
{
    CRect client;
    button.GetClientRect(&client);
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.CenterPoint().x, client.CenterPoint().y));
    button.UpdateWindow();
    button.SendMessage(WM_MOUSELEAVE);
    button.UpdateWindow();
}

// Until the panel shows the render's picture.
void WaitForRender(CSliderPanelDlg& panel)
{
    PumpWhile([&] { return panel.IsRendering(); });
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> chosen = RowArguments(argc, argv);
    // The program's pictures (the controls' skins, the snow texture) and
    // texts (the panels' captions), the folder as a full Windows path (it
    // may come as a Unix one).
    if (const char* folder = std::getenv("TULVANE_PROGRAM_FOLDER")) {
        wchar_t full[MAX_PATH] = {0};
        if (::GetFullPathNameW(CString::FromUtf8(folder), MAX_PATH, full, nullptr)) g_strAppFolder = full;
        g_dialogText.SetFile(g_strAppFolder + L"\\FRAME.ini");
        g_dialogText.SetSection(L"HEAD");
        g_messageText.SetFile(g_strAppFolder + L"\\LANG.ini");
        g_messageText.SetSection(L"TULVANE");
    }
    const auto isChosen = [&](const SliderPanelSpec& spec) {
        return RowChosen(chosen, PanelRowName(spec.resourceName), spec.templateId);
    };
    CDibImage photo(BenchPhoto());
    CString source;
    const BenchDocument opened = OpenPhotoDocument(photo, CRect(0, 0, 1300, 1000), &source);
    if (!opened.view) return 1;
    CWnd* frame = g_app.m_pMainWnd;
    CDemoDoc* doc = opened.doc;
    CView* view = opened.view;

    const CRect place(0, 0, 1200, 800);
    // The view at least as large as the panel, as in the program: the strip
    // and the whole preview on the screen.
    if (CFrameWnd* child = view->GetParentFrame()) child->ShowWindow(SW_SHOWMAXIMIZED);
    std::printf("%-24s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s\n", "panel (ms)", "open", "drag", "release",
                "look", "render", "copy", "repaint", "own share", "two vals", "shown", "strip", "hover", "OK");
    for (const SliderPanelSpec* spec : AllSliderPanelSpecs()) {
        if (!isChosen(*spec)) continue;
        // Timed below with its texture.
        if (spec->templateId == kSnowPanel) continue;
        const double opening = NowMs();
        CSliderPanelDlg panel(*spec, doc, 0, 1, view);
        if (!panel.Create(spec->templateId, view)) return 1;
        panel.InitPanel(&place);
        WaitForRender(panel);
        Repaint(panel.Preview());
        const double open = NowMs() - opening;
        const SliderRowSpec& row = spec->rows[0];
        int step = row.min;
        const double drag = MeanMs(kRuns, [&] {
            panel.Slider(0).SetPos(step++ % (row.max - row.min + 1) + row.min);
            panel.SendMessage(WM_SLIDER_MOVING, row.slider, 0);
            Repaint(panel.Edit(0));
        });
        // A page from the default: at some defaults a routine is a mere copy
        // (hue/saturation at 0), which a user moving the slider never meets.
        panel.Slider(0).SetPos(row.def + row.page <= row.max ? row.def + row.page : row.def - row.page);
        WaitForRender(panel);
        const double release = MeanMs(kRuns, [&] {
            panel.SendMessage(WM_SLIDER_RELEASED, row.slider, 0);
            WaitForRender(panel);
            Repaint(panel.Preview());
        });
        // A panel previewing reduced shows its look first.
        double look = 0;
        for (int run = 0; run < kRuns && spec->reducedLook != ReducedLook::None; ++run) {
            const double start = NowMs();
            panel.SendMessage(WM_SLIDER_RELEASED, row.slider, 0);
            PumpWhile([&] { return panel.IsRendering() && !panel.Preview().GetInterimImage(); });
            Repaint(panel.Preview());
            look += (NowMs() - start) / kRuns;
            WaitForRender(panel);
        }
        const PanelValues values = panel.ReadValues();
        CEffectProcessor fx;
        CDibImage work(photo);
        const double render = MeanMs(kRuns, [&] { spec->render(fx, photo, work, values); });
        const double copy = MeanMs(kRuns, [&] { CopyIntoWork(photo, work); });
        const double repaint = MeanMs(kRuns, [&] { Repaint(panel.Preview()); });
        int turn = 0;
        const double twoValues = MeanMs(kRuns, [&] {
            for (const int pos : {row.def, row.def + (turn++ % 2 ? row.page : -row.page)}) {
                panel.Slider(0).SetPos(std::clamp(pos, row.min, row.max));
                panel.SendMessage(WM_SLIDER_RELEASED, row.slider, 0);
            }
            WaitForRender(panel);
            Repaint(panel.Preview());
        });
        const double shown = MeanMs(kPaintRuns, [&] { PrintPanel(panel); });
        const double strip = MeanMs(kPaintRuns, [&] { RepaintStrip(panel); });
        CWnd* okButton = panel.GetDlgItem(IDOK);
        const double hover = okButton ? MeanMs(kPaintRuns, [&] { HoverOnAndOff(*okButton); }) : 0;
        const double okStart = NowMs();
        panel.SendMessage(WM_COMMAND, IDOK, 0);
        const double ok = NowMs() - okStart;
        std::printf("%-24s %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f %9.2f %9.2f %9.2f %9.1f\n",
                    PanelRowName(spec->resourceName).c_str(), open, drag, release, look, render, copy, repaint,
                    release - render + copy, twoValues, shown, strip, hover, ok);
        doc->OnCmdMsg(ID_EDIT_UNDO_STEP, CN_COMMAND, nullptr, nullptr);
    }
    {
        CDibImage work(photo);
        Report("one full copy of the photo, for scale", kRuns, [&] { CopyIntoWork(photo, work); });
    }

    if (isChosen(*FindSliderPanelSpec(kLightingPanel))) {
        CDlgLighting panel(doc, 0, 1, view);
        if (!panel.Create(kLightingPanel, view)) return 1;
        panel.InitPanel();
        panel.Place(CRect(0, 0, 1200, 800));
        CRect image;
        panel.Preview().GetImageRect(&image);
        const CPoint at = image.CenterPoint();
        WaitForRender(panel);
        const double click = MeanMs(kRuns, [&] {
            panel.Preview().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
            panel.SendMessage(WM_COMMAND, MAKEWPARAM(panel.GetSpec().previewId, BN_CLICKED),
                              LPARAM(panel.Preview().m_hWnd));
            WaitForRender(panel);
            Repaint(panel.Preview());
        });
        std::printf("%-40s %10.1f ms\n", "lighting click to repainted preview", click);
        panel.CloseDialog(2);
    }

    if (isChosen(*FindSliderPanelSpec(kSnowPanel))) {
        const double start = NowMs();
        CDlgSnow panel(doc, 0, 1, view);
        if (!panel.Create(kSnowPanel, view)) return 1;
        panel.InitPanel();
        panel.Place(CRect(0, 0, 1200, 800));
        WaitForRender(panel);
        Repaint(panel.Preview());
        std::printf("%-40s %10.1f ms%s\n", "snow panel opened and shown", NowMs() - start,
                    panel.SnowLayer().IsValid() ? "" : " (no snow texture)");
        const UINT density = panel.GetSpec().rows[2].slider;
        const double release = MeanMs(kRuns, [&] {
            panel.SendMessage(WM_SLIDER_RELEASED, density, 0);
            WaitForRender(panel);
            Repaint(panel.Preview());
        });
        std::printf("%-40s %10.1f ms\n", "snow release to repainted preview", release);
        const PanelValues values = panel.ReadValues();
        CEffectProcessor fx;
        CDibImage work(photo);
        Report("snow render call alone", kRuns, [&] {
            RenderSnow(fx, photo, &panel.SnowLayer(), work, values.positions[0], values.positions[1],
                       values.positions[2]);
        });
        panel.CloseDialog(2);
    }

    doc->OnCloseDocument();
    frame->DestroyWindow();
    g_app.m_pMainWnd = nullptr;
    DeleteFileW(source);
    return 0;
}
