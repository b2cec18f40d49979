// Layer stack: undo and redo of a full-picture change, a flip in place with
// its undo, rendering a stack's display copies and those of a turned photo
// layer, flattening and merging, and the memory of a full history, and of
// one within its byte budget.
#include "BenchLayerStack.h"
#include "BenchMemory.h"
#include "DibImage.h"
#include "ImageLayer.h"
#include "LayerStack.h"
#include "effects/EffectProcessor.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {

const double kMiB = 1024.0 * 1024.0;

double ResidentMiB()
{
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    return read ? double(resident) * double(sysconf(_SC_PAGE_SIZE)) / kMiB : 0;
}

// The yardstick: copying the picture's bytes once.
void BM_CopyPhotoBytes(benchmark::State& state)
{
    CDibImage photo = BenchPattern(6000, 4000, 1);
    std::vector<BYTE> dst(size_t(photo.GetEffWidth()) * photo.GetHeight());
    for (auto _ : state) {
        std::memcpy(dst.data(), photo.GetBits(0), dst.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyPhotoBytes)->Unit(benchmark::kMillisecond);

void BM_CopyPhotoImage(benchmark::State& state)
{
    CDibImage photo = BenchPattern(6000, 4000, 1);
    for (auto _ : state) {
        CDibImage copy(photo);
        benchmark::DoNotOptimize(copy.GetBits(0));
    }
}
BENCHMARK(BM_CopyPhotoImage)->Unit(benchmark::kMillisecond);

void BM_CommitFullPictureChange(benchmark::State& state)
{
    CDibImage photo = BenchPattern(6000, 4000, 1), changed = BenchPattern(6000, 4000, 2);
    CLayerStack stack;
    CImageLayer* bg = stack.OpenImage(&photo);
    for (auto _ : state) bg->SetImage(L"画面更亮点", &changed);
}
BENCHMARK(BM_CommitFullPictureChange)->Unit(benchmark::kMillisecond);

void BM_UndoRedoFullPictureChange(benchmark::State& state)
{
    CDibImage photo = BenchPattern(6000, 4000, 1), changed = BenchPattern(6000, 4000, 2);
    CLayerStack stack;
    stack.OpenImage(&photo)->SetImage(L"画面更亮点", &changed);
    for (auto _ : state) {
        stack.Undo(FALSE);
        stack.Redo(FALSE);
    }
}
BENCHMARK(BM_UndoRedoFullPictureChange)->Unit(benchmark::kMillisecond);

bool Flip(CDibImage& image) { return image.Flip(); }

// The flip as the document runs it, in place, and its undo, each followed by
// the display copy a paint at 1:1 asks for.
void BM_FlipInPlaceAndUndo(benchmark::State& state)
{
    CDibImage photo = BenchPattern(6000, 4000, 1);
    CLayerStack stack;
    CImageLayer* bg = stack.OpenImage(&photo);
    stack.UpdateLayerDisplays();
    for (auto _ : state) {
        bg->ChangeInPlace(L"垂直翻转", Flip);
        stack.UpdateLayerDisplays();
        stack.Undo(FALSE);
        stack.UpdateLayerDisplays();
    }
}
BENCHMARK(BM_FlipInPlaceAndUndo)->Unit(benchmark::kMillisecond);

void BM_RenderFiveLayerView(benchmark::State& state)
{
    CLayerStack stack;
    FillBenchStack(stack, TRUE);
    for (auto _ : state) {
        for (int i = 0; i < stack.GetLayerCount(); i++) stack.GetLayerAt(i)->Touch();   // every layer renders again
        stack.UpdateLayerDisplays();
    }
}
BENCHMARK(BM_RenderFiveLayerView)->Unit(benchmark::kMillisecond);

// A 6000 x 4000 photo as a layer turned 20 degrees and scaled to 0.6 over
// a background of its size, viewed at 25 %: a repaint that draws the layer
// anew where it lies (0), as a preview of its opacity does; one after the
// layer was turned again (1), as a drop of its handles does.
void BM_RepaintTurnedPhotoLayer(benchmark::State& state)
{
    const bool turned = state.range(0) != 0;
    CLayerStack stack;
    stack.OpenImage(&BenchPhoto());
    CImageLayer* layer = stack.AddImageLayer(&BenchPhoto());
    LayerMatrix m;
    m.PrependScale(0.6f, 0.6f);
    m.AppendRotate(20.0f);
    layer->Transform(m, FALSE);
    stack.SetZoom(0.25f);
    stack.UpdateLayerDisplays();
    int shift = 0;
    for (auto _ : state) {
        if (turned) layer->Rotate(++shift & 1 ? 1.0f : -1.0f, FALSE);
        else layer->Touch();
        stack.UpdateLayerDisplays();
    }
}
BENCHMARK(BM_RepaintTurnedPhotoLayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A 6000 x 4000 background of 8-bit palette with a transparent index, as a
// GIF opens, drawn anew after each change of the zoom, between 25 and 30 %.
void BM_RezoomSeeThroughPalettePhoto(benchmark::State& state)
{
    CDibImage photo = BenchPattern(6000, 4000, 1);
    photo.DecreaseBpp(8, false);
    photo.SetTransIndex(5);
    CLayerStack stack;
    stack.OpenImage(&photo);
    int round = 0;
    for (auto _ : state) {
        stack.SetZoom(++round & 1 ? 0.3f : 0.25f);
        stack.UpdateLayerDisplays();
    }
}
BENCHMARK(BM_RezoomSeeThroughPalettePhoto)->Unit(benchmark::kMillisecond);

// The zoom that fits the 6000 x 4000 photo into a 1600 x 900 view.
const float kFitZoom = 900.0f / 4000.0f;

// The 6000 x 4000 photo as a layer over a background of its size, viewed to
// fit, turned 20 degrees and drawn once. A handle drop is one undo step of
// the layer's matrix: a corner handle that enlarges the layer by 1 % and
// takes it back on the next drop (0), or a turn by a degree either way (1).
class PhotoLayerInView {
public:
    PhotoLayerInView()
    {
        m_stack.OpenImage(&BenchPhoto());
        m_layer = m_stack.AddImageLayer(&BenchPhoto());
        m_layer->RotateAbout(int(kBenchWidth / 2), int(kBenchHeight / 2), 20.0f, FALSE);
        m_stack.SetZoom(kFitZoom);
        m_stack.UpdateLayerDisplays();
    }
    CLayerStack& Stack() { return m_stack; }
    void Drop(bool turn)
    {
        const bool out = ++m_drops & 1;
        if (turn) {
            m_layer->RotateAbout(int(kBenchWidth / 2), int(kBenchHeight / 2), out ? 1.0f : -1.0f, TRUE);
            return;
        }
        RECT r;
        m_layer->GetBounds(&r);
        const float f = out ? 1.01f : 1.0f / 1.01f;
        LayerMatrix m = LayerMatrix::Translation(float(r.left), float(r.top));
        m.PrependScale(f, f);
        m.Prepend(LayerMatrix::Translation(float(-r.left), float(-r.top)));
        m_layer->Transform(m, TRUE);
    }

private:
    CLayerStack m_stack;
    CImageLayer* m_layer = nullptr;
    int m_drops = 0;
};

// From a handle drop to the settled view: the drop's undo step and the
// repaint that follows it.
void BM_HandleDropToSettledView(benchmark::State& state)
{
    const bool turn = state.range(0) != 0;
    PhotoLayerInView view;
    for (auto _ : state) {
        view.Drop(turn);
        view.Stack().UpdateLayerDisplays();
    }
}
BENCHMARK(BM_HandleDropToSettledView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 20 handle drops, each repainted, then all undone and redone, each
// repainted: how far the resident memory rose at its peak and stayed at
// the end above where it was after the first paint, and the bytes the
// history holds.
void BM_ResidentOver20HandleDrops(benchmark::State& state)
{
    const bool turn = state.range(0) != 0;
    for (auto _ : state) {
        PhotoLayerInView view;
        CLayerStack& stack = view.Stack();
        const double before = StatusMb("VmRSS:");
        ResidentPeak peak;
        for (int i = 0; i < 20; i++) {
            view.Drop(turn);
            stack.UpdateLayerDisplays();
        }
        for (int i = 0; i < 20; i++) {
            stack.Undo(FALSE);
            stack.UpdateLayerDisplays();
        }
        for (int i = 0; i < 20; i++) {
            stack.Redo(FALSE);
            stack.UpdateLayerDisplays();
        }
        state.counters["records"] = stack.GetHistoryCount();
        state.counters["held_MiB"] = double(stack.GetHistoryBytes()) / kMiB;
        state.counters["peak_grown_MB"] = peak.Peak() - before;
        state.counters["end_grown_MB"] = StatusMb("VmRSS:") - before;
    }
}
BENCHMARK(BM_ResidentOver20HandleDrops)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(0)->Arg(1);

// Over a true-colour background (24) and a palette one (8), which is
// composed in true colour.
void BM_FlattenFiveLayers(benchmark::State& state)
{
    CLayerStack stack;
    FillBenchStack(stack, TRUE, DWORD(state.range(0)));
    CDibImage out;
    for (auto _ : state) stack.Flatten(&out);
}
BENCHMARK(BM_FlattenFiveLayers)->Arg(24)->Arg(8)->Unit(benchmark::kMillisecond);

// Mixed blend modes: normal, multiply, screen, overlay.
void BM_MergeAllMixedModes(benchmark::State& state)
{
    const int modes[] = {0, 3, 8, 12};
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto stack = std::make_unique<CLayerStack>();
        FillBenchStack(*stack, TRUE);
        state.ResumeTiming();
        stack->MergeAllLayers(modes[round++ % 4]);
        state.PauseTiming();
        stack.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MergeAllMixedModes)->Unit(benchmark::kMillisecond)->Iterations(8);

// Bytes of the distinct pictures that 100 steps keep alive: full-picture
// changes (0) or flips in place (1).
void BM_HistoryMemoryOf100Steps(benchmark::State& state)
{
    const bool inPlace = state.range(0) != 0;
    for (auto _ : state) {
        CDibImage photo = BenchPattern(2000, 1500, 1);
        CLayerStack stack;
        CImageLayer* bg = stack.OpenImage(&photo);
        for (int i = 0; i < 100; i++) {
            photo.GetBits(0)[0] = BYTE(i);
            if (inPlace) bg->ChangeInPlace(L"垂直翻转", Flip);
            else bg->SetImage(L"画面更亮点", &photo);
        }
        std::set<CDibImage*> held;
        for (POSITION pos = stack.GetFirstHistoryPosition(); pos;) {
            CLayerUndoRecord* r = stack.GetNextHistoryRecord(pos);
            held.insert(r->m_before.m_pImage);
            held.insert(r->m_after.m_pImage);
        }
        held.erase(nullptr);
        double bytes = 0;
        for (CDibImage* img : held) bytes += double(img->GetEffWidth()) * img->GetHeight();
        state.counters["records"] = stack.GetHistoryCount();
        state.counters["pictures"] = double(held.size());
        state.counters["MiB"] = bytes / kMiB;
    }
}
BENCHMARK(BM_HistoryMemoryOf100Steps)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(0)->Arg(1);

// 40 Gaussian blurs of a 6000 x 4000 photo, each one step, as a user
// repeats an effect: the resident memory after them, and the records and
// picture bytes the history kept, within its byte budget (1) or without one
// (0), as it was before it had one.
void BM_ResidentAfter40BlurSteps(benchmark::State& state)
{
    const bool budgeted = state.range(0) != 0;
    for (auto _ : state) {
        const double before = ResidentMiB();
        CDibImage photo = BenchPattern(6000, 4000, 1);
        CLayerStack stack;
        if (!budgeted) stack.SetHistoryBudget(SIZE_MAX);
        CImageLayer* bg = stack.OpenImage(&photo);
        CEffectProcessor fx;
        for (int i = 0; i < 40; i++) {
            auto* blurred = new CDibImage(*bg->GetImage());
            fx.GaussianBlur(blurred, blurred, 2.0, 0, 0);
            bg->AdoptImage(L"高斯模糊", blurred);
        }
        state.counters["records"] = stack.GetHistoryCount();
        state.counters["held_MiB"] = double(stack.GetHistoryBytes()) / kMiB;
        state.counters["resident_MiB"] = ResidentMiB();
        state.counters["grown_MiB"] = ResidentMiB() - before;
    }
}
BENCHMARK(BM_ResidentAfter40BlurSteps)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(0)->Arg(1);

}  // namespace
