// Time and memory of the steps that take a 6000 x 4000 palette picture (1
// and 8 bits) into true colour, for the windows build under Wine: an image
// command that makes colours (soften), a slider panel's opening and OK
// (Gaussian blur), a live-preview dialog's OK (colour balance), a layer
// added and merged into the background, the stack flattened as a save
// composes it, and a resize. For each: one run from the command to the
// repainted view (with the most memory the run took), then 20 rounds of
// run, undo, redo, undo, as a user tries a step and takes it back, with the
// resident memory after each; then 20 runs in a row, each kept by the
// history. Beside the resident memory, what explains it: the pictures the
// document and its history hold and the freed blocks the block cache keeps.
// Last, the memory once the document is closed, against before it opened.
#include "bench/BenchPhoto.h"
#include "dialogs/win/ColorBalanceDlg.h"
#include "document/ImageLayer.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DemoDocToolDialogs.h"
#include "imagelib/BlockCache.h"
#include "panels/win/SliderPanels.h"
#include "res/resource.h"
#include "skin/win/SkinSliderCtrl.h"

#include "BenchDocuments.h"
#include "WinTiming.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <set>
#include <thread>

namespace {

const int kRounds = 20;
const double kMb = 1024.0 * 1024.0;

double ResidentMb()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize / kMb;
}

// The most resident memory while it lives, sampled every 2 ms on a thread
// of its own: the process's peak cannot be started anew under Wine.
class CPeakSampler {
public:
    CPeakSampler() : m_thread([this] {
        while (!m_stop) {
            m_most = std::max(m_most.load(), ResidentMb());
            Sleep(2);
        }
    })
    {
    }
    // The most seen, the memory now included.
    double Stop()
    {
        m_stop = true;
        m_thread.join();
        return std::max(m_most.load(), ResidentMb());
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_most{0};
    std::thread m_thread;
};

double PictureBytes(const CDibImage* picture)
{
    const double pixels = double(picture->GetWidth()) * picture->GetHeight();
    return double(picture->GetSize()) + (picture->AlphaIsValid() ? pixels : 0) +
           (picture->SelectionIsValid() ? pixels : 0);
}

void AddLayerPicture(const CLayer* layer, std::set<const CDibImage*>& held)
{
    if (layer && layer->GetType() == kImageLayer) held.insert(static_cast<const CImageLayer*>(layer)->GetImage());
}

// The distinct pictures of the layers and of every record of the history
// (the states' pictures and the layers a merge took), in MB.
double HeldMb(const CLayerStack& stack)
{
    std::set<const CDibImage*> held;
    for (int i = 0; i < stack.GetLayerCount(); ++i) AddLayerPicture(stack.GetLayerAt(i), held);
    for (POSITION pos = stack.GetFirstHistoryPosition(); pos;) {
        const CLayerUndoRecord* record = stack.GetNextHistoryRecord(pos);
        held.insert(record->m_before.m_pImage);
        held.insert(record->m_after.m_pImage);
        for (const TakenLayer& taken : record->m_taken) AddLayerPicture(taken.layer, held);
    }
    held.erase(nullptr);
    double bytes = 0;
    for (const CDibImage* picture : held) bytes += PictureBytes(picture);
    return bytes / kMb;
}

struct Bench {
    CDemoDoc* doc = nullptr;
    CView* view = nullptr;
    CBenchScreen screen;

    void Send(UINT id) { AfxGetMainWnd()->SendMessage(WM_COMMAND, id, 0); }
    void Repaint() { screen.Paint(doc->m_layers); }
};

void AddFloatingLayer(Bench& b)
{
    CDibImage picture = BenchPattern(2000, 1500, 7);
    b.doc->AddImageLayer(&picture);
}

// The panel opened as the view opens it, a value a page from its default
// previewed, and OK.
void GaussianBlurPanel(Bench& b)
{
    CDlgGaussianBlur panel(b.doc, 0, 1, b.view);
    if (!panel.Create(kGaussianBlurPanel, b.view)) return;
    const CRect place(0, 0, 1200, 800);
    panel.InitPanel(&place);
    PumpWhile([&] { return panel.IsRendering(); });
    const SliderRowSpec& row = panel.GetSpec().rows[0];
    panel.Slider(0).SetPos(row.def + row.page <= row.max ? row.def + row.page : row.def - row.page);
    panel.SendMessage(WM_SLIDER_RELEASED, row.slider, 0);
    PumpWhile([&] { return panel.IsRendering(); });
    panel.SendMessage(WM_COMMAND, IDOK, 0);
}

void ColourBalanceOk(Bench& b)
{
    CColorBalanceDlg balance;
    balance.SetDocument(b.doc);
    balance.SetImage(b.doc->GetActiveRenderedImage());
    balance.Create(IDD_COLORBALANCE);
    balance.SetDlgItemText(IDC_BALANCE_CYAN_RED_EDIT, L"40");
    balance.SendMessage(WM_COMMAND, IDOK);
    balance.DestroyWindow();
}

// A step as a user takes it: `run` makes `undoSteps` records; `prepare`
// and `finish` (untimed) set the stage and clear it.
struct Step {
    const char* name;
    std::function<void(Bench&)> run;
    int undoSteps;
    bool inARow;
    std::function<void(Bench&)> prepare = nullptr, finish = nullptr;
};

const Step kSteps[] = {
    {"soften (image command)", [](Bench& b) { b.Send(ID_IMAGE_SOFTEN); }, 1, true},
    {"Gaussian blur panel, open to OK", GaussianBlurPanel, 1, true},
    {"colour balance OK", ColourBalanceOk, 1, true},
    {"add a layer, merge all",
     [](Bench& b) {
         AddFloatingLayer(b);
         b.Send(ID_LAYER_MERGE_ALL);
     },
     2, true},
    {"flatten a layer over it (a save's)",
     [](Bench& b) {
         CDibImage flat;
         b.doc->m_layers.Flatten(&flat);
     },
     0, false, AddFloatingLayer, [](Bench& b) { b.Send(ID_EDIT_UNDO_STEP); }},
    {"resize to 5000 x 3333 (quality)",
     [](Bench& b) { b.doc->ApplyResize(ResampleChoice{5000, 3333, 96, 0}); }, 1, false},
};

// Resident and held memory, and what the block cache keeps, in MB.
void PrintMemory(Bench& b)
{
    std::printf(" %6.0f/%5.0f/%4.0f", ResidentMb(), HeldMb(b.doc->m_layers),
                blockcache::HeldBytes() / kMb);
}

void Repeat(Bench& b, int times, UINT id)
{
    for (int i = 0; i < times; ++i) b.Send(id);
}

void RunStep(Bench& b, const Step& step)
{
    if (step.prepare) step.prepare(b);
    b.Repaint();
    // The run's own memory: none of it comes from blocks freed before.
    blockcache::Release();
    const double before = ResidentMb();
    CPeakSampler sampler;
    const double start = NowMs();
    step.run(b);
    b.Repaint();
    const double ms = NowMs() - start;
    const double most = sampler.Stop();
    std::printf("%-34s one run %6.1f ms; resident %5.0f MB before, %5.0f at most, %5.0f after; held %4.0f MB\n",
                step.name, ms, before, most, ResidentMb(), HeldMb(b.doc->m_layers));
    if (step.undoSteps) {
        std::printf("  its undo, redo and undo again, each to the repaint:");
        for (const UINT id : {ID_EDIT_UNDO_STEP, ID_EDIT_REDO_STEP, ID_EDIT_UNDO_STEP}) {
            const double at = NowMs();
            Repeat(b, step.undoSteps, id);
            b.Repaint();
            std::printf(" %6.1f ms", NowMs() - at);
        }
        std::printf("\n");
    }
    std::printf("  round: run, undo, redo, undo (resident/held/cached MB)\n");
    for (int i = 0; i < kRounds; ++i) {
        std::printf("  %2d", i + 1);
        step.run(b);
        b.Repaint();
        PrintMemory(b);
        if (step.undoSteps) {
            for (const UINT id : {ID_EDIT_UNDO_STEP, ID_EDIT_REDO_STEP, ID_EDIT_UNDO_STEP}) {
                Repeat(b, step.undoSteps, id);
                b.Repaint();
                PrintMemory(b);
            }
        }
        std::printf("\n");
    }
    if (step.inARow) {
        std::printf("  in a row (resident/held/cached MB):");
        double first[2] = {0, 0};
        for (int i = 0; i < kRounds; ++i) {
            if (i % 5 == 0) std::printf("\n   ");
            step.run(b);
            b.Repaint();
            PrintMemory(b);
            const double now[2] = {ResidentMb(), HeldMb(b.doc->m_layers)};
            if (i == 0) std::copy(now, now + 2, first);
            if (i == kRounds - 1)
                std::printf("\n  each run after the first: resident %+.1f MB, held %+.1f MB",
                            (now[0] - first[0]) / (kRounds - 1), (now[1] - first[1]) / (kRounds - 1));
        }
        Repeat(b, kRounds * step.undoSteps, ID_EDIT_UNDO_STEP);
        b.Repaint();
        std::printf("\n  all undone:");
        PrintMemory(b);
        // The next step drops the redo tail; a flip and its undo drop it
        // here, so that each step starts from the photo alone.
        b.Send(ID_IMAGE_FLIP);
        b.Send(ID_EDIT_UNDO_STEP);
        b.Repaint();
        std::printf("; redo tail dropped:");
        PrintMemory(b);
        std::printf("\n");
    }
    if (step.finish) step.finish(b);
    std::fflush(stdout);
}

}  // namespace

int main()
{
    struct Kind {
        const char* name;
        DWORD bpp;
        bool diffused;
    };
    for (const Kind kind : {Kind{"1-bit, error-diffused", 1, true}, Kind{"8-bit palette", 8, false}}) {
        CDibImage picture(BenchPhoto());
        picture.DecreaseBpp(kind.bpp, kind.diffused);
        blockcache::Release();
        const double before = ResidentMb();
        std::printf("%s 6000 x 4000 (%.0f MB as read); resident %.0f MB before it opens\n", kind.name,
                    PictureBytes(&picture) / kMb, before);
        CString source;
        const BenchDocument opened = OpenPhotoDocument(picture, CRect(0, 0, 1300, 1000), &source);
        if (!opened.view) return 1;
        Bench bench;
        bench.doc = opened.doc;
        bench.view = opened.view;
        const CDibImage* photo = bench.doc->GetBackgroundImage();
        bench.doc->m_layers.SetZoom(std::min(1200.0f / float(photo->GetWidth()), 800.0f / float(photo->GetHeight())));
        bench.Repaint();
        std::printf("opened: resident/held/cached MB");
        PrintMemory(bench);
        std::printf("\n");
        for (const Step& step : kSteps) RunStep(bench, step);
        bench.doc->OnCloseDocument();
        std::printf("closed: resident %.0f MB, block cache %.0f MB;", ResidentMb(),
                    blockcache::HeldBytes() / kMb);
        blockcache::Release();
        std::printf(" cache released: resident %.0f MB (%.0f MB before it opened)\n\n", ResidentMb(),
                    before);
        DeleteFileW(source);
        CWnd* frame = g_app.m_pMainWnd;
        frame->DestroyWindow();
        g_app.m_pMainWnd = nullptr;
    }
    return 0;
}
