// The routines that run in bands of rows on the worker pool, on the 6000 x
// 4000 photo with one thread and with all of the machine's cores (the
// argument "threads"), so that one run gives the ratio of each.
#include "EffectProcessor.h"
#include "OctreeQuantizer.h"
#include "WorkerPool.h"
#include "imagectrls/ToneHistogram.h"

#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

// The machine's count, read before any benchmark forces one.
const int kAllCores = workerpool::Threads();

void Threads(benchmark::internal::Benchmark* b)
{
    b->ArgName("threads")->Arg(1);
    if (kAllCores > 1) b->Arg(kAllCores);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

// An image routine on a copy of the photo, turned or changed in place.
void RunImage(benchmark::State& state, const std::function<void(CDibImage&)>& routine)
{
    workerpool::ScopedThreads threads(int(state.range(0)));
    CDibImage img(BenchPhoto());
    for (auto _ : state) routine(img);
}

// An effect routine from the photo into a picture of its own.
void RunEffect(benchmark::State& state, const std::function<EffectResult(CEffectProcessor&, const CDibImage*, CDibImage*)>& routine)
{
    workerpool::ScopedThreads threads(int(state.range(0)));
    const CDibImage& src = BenchPhoto();
    CDibImage dst(src);
    CEffectProcessor proc;
    for (auto _ : state) benchmark::DoNotOptimize(routine(proc, &src, &dst));
}

// The photo as a layer that covers half: alpha 128 everywhere.
const CDibImage& HalfCoverLayer()
{
    static const CDibImage layer = [] {
        CDibImage img(BenchPhoto());
        img.AlphaCreate();
        img.AlphaSet(BYTE(128));
        return img;
    }();
    return layer;
}

// An image routine on a fresh copy of the photo each round (the copy is
// not timed), for routines that change the depth or take the picture apart.
void RunOnCopy(benchmark::State& state, const CDibImage& photo, const std::function<void(CDibImage&)>& routine)
{
    workerpool::ScopedThreads threads(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        CDibImage img(photo);
        state.ResumeTiming();
        routine(img);
    }
}

// The photo in 256 grey levels, and as three HSL channel pictures.
const CDibImage& GreyPhoto()
{
    static const CDibImage grey = [] {
        CDibImage img(BenchPhoto());
        img.GrayScale();
        return img;
    }();
    return grey;
}

// The grey photo whose palette entries carry alpha.
const CDibImage& PaletteAlphaPhoto()
{
    static const CDibImage photo = [] {
        CDibImage img(GreyPhoto());
        for (int k = 0; k < 256; k++) img.SetPaletteColor(BYTE(k), BYTE(k), BYTE(k), BYTE(k), BYTE(255 - k));
        return img;
    }();
    return photo;
}

struct Channels {
    CDibImage c[3];
};

// Combine changes its channel pictures only when their sizes differ.
Channels& HslChannels()
{
    static Channels channels = [] {
        Channels out;
        CDibImage(BenchPhoto()).SplitHSL(&out.c[0], &out.c[1], &out.c[2]);
        return out;
    }();
    return channels;
}

LONG kBlur3[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};

#define IMAGE_BENCH(name, call)                                                                    \
    void BM_##name(benchmark::State& state) { RunImage(state, [](CDibImage& i) { call; }); } \
    BENCHMARK(BM_##name)->Apply(Threads)
#define COPY_BENCH(name, photo, call)                                                                    \
    void BM_##name(benchmark::State& state) { RunOnCopy(state, photo, [](CDibImage& i) { call; }); } \
    BENCHMARK(BM_##name)->Apply(Threads)
#define EFFECT_BENCH(name, call)                                                                            \
    void BM_##name(benchmark::State& state) { RunEffect(state, [](auto& p, auto s, auto d) { return call; }); } \
    BENCHMARK(BM_##name)->Apply(Threads)

IMAGE_BENCH(RotateLeft, CDibImage out; i.RotateLeft(&out));
IMAGE_BENCH(Rotate180, CDibImage out; i.Rotate180(&out));
IMAGE_BENCH(Rotate17, CDibImage out; i.Rotate(17.0f, &out));
// A shrink in both directions averages areas; by whole numbers, and by
// factors between, where pixels straddle two destination pixels.
IMAGE_BENCH(ResampleArea_3000x2000, CDibImage out; i.Resample(3000, 2000, 0, &out));
IMAGE_BENCH(ResampleArea_600x400, CDibImage out; i.Resample(600, 400, 0, &out));
IMAGE_BENCH(ResampleArea_2600x1700, CDibImage out; i.Resample(2600, 1700, 0, &out));
IMAGE_BENCH(ResampleBicubic_3000x2000, CDibImage out; i.Resample(3000, 2000, 2, &out));
IMAGE_BENCH(ResampleBicubic_9000x6000, CDibImage out; i.Resample(9000, 6000, 2, &out));
IMAGE_BENCH(Light, i.Light(10, 5));
IMAGE_BENCH(Colorize, i.Colorize(21, 64));
IMAGE_BENCH(CountLevelsRgb, LevelCounts counts; CountLevels(i, kHistRgb, counts); benchmark::DoNotOptimize(counts));
EFFECT_BENCH(GaussianBlur_r10, p.GaussianBlur(s, d, 10.0, 0, 1));
EFFECT_BENCH(GaussianBlurRows_FullSize_r5,
             p.GaussianBlurBuffer(s->GetBits(0), d->GetBits(0), 0, 0, LONG(s->GetWidth()), LONG(s->GetHeight()),
                                  LONG(s->GetEffWidth()), 5.0, 0));
EFFECT_BENCH(UnsharpMask_a100_r2, p.UnsharpMask(s, d, 100, 2.0, 0));
EFFECT_BENCH(HueSaturation, p.HueSaturation(s, d, 30, 20, 10));
EFFECT_BENCH(WhiteBalance, p.WhiteBalance(s, d, 210, 180, 120));
EFFECT_BENCH(ColorBalance, p.ColorBalance(s, d, 30, -20, 40, 1, 1));
EFFECT_BENCH(HdrDetail, p.HdrDetail(s, d, 50, 75));
EFFECT_BENCH(Sepia, p.Sepia(s, d));

IMAGE_BENCH(Filter3x3, i.Filter(kBlur3, 3, 16, 0));
IMAGE_BENCH(Median3, i.Median(3));
IMAGE_BENCH(Median5, i.Median(5));
IMAGE_BENCH(Contour, i.Contour());
IMAGE_BENCH(Erode3, i.Erode(3));
IMAGE_BENCH(Dilate3, i.Dilate(3));
// Colour spaces, levels, depths, repair, mixing, flattening and the octree palette.
IMAGE_BENCH(SplitHSL, CDibImage h; CDibImage s; CDibImage l; i.SplitHSL(&h, &s, &l));
void BM_CombineHSL(benchmark::State& state)
{
    Channels& c = HslChannels();
    RunImage(state, [&c](CDibImage& i) { i.Combine(&c.c[0], &c.c[1], &c.c[2], nullptr, 1); });
}
BENCHMARK(BM_CombineHSL)->Apply(Threads);
IMAGE_BENCH(HistogramEqualize, i.HistogramEqualize());
IMAGE_BENCH(HistogramStretch, i.HistogramStretch());
IMAGE_BENCH(Histogram, LONG t[4][256]; benchmark::DoNotOptimize(i.Histogram(t[0], t[1], t[2], t[3])));
IMAGE_BENCH(Mean, benchmark::DoNotOptimize(i.Mean()));
COPY_BENCH(Repair, BenchPhoto(), i.Repair(0.25f, 1, 1));
void BM_MixAdd(benchmark::State& state)
{
    CDibImage top(BenchPhoto());
    RunImage(state, [&top](CDibImage& i) { i.Mix(top, ImageOpAdd); });
}
BENCHMARK(BM_MixAdd)->Apply(Threads);
IMAGE_BENCH(Negative, i.Negative());
IMAGE_BENCH(Gamma, i.Gamma(1.2f));
COPY_BENCH(GrayScale, BenchPhoto(), i.GrayScale());
COPY_BENCH(IncreaseBpp_8to24, GreyPhoto(), i.IncreaseBpp(24));
COPY_BENCH(DecreaseBpp_24to8, BenchPhoto(), i.DecreaseBpp(8, false));
COPY_BENCH(DecreaseBpp_8to4, GreyPhoto(), i.DecreaseBpp(4, false));
COPY_BENCH(Threshold, GreyPhoto(), i.Threshold(128));
COPY_BENCH(AlphaStrip, HalfCoverLayer(), i.AlphaStrip());
COPY_BENCH(AlphaPaletteSplit, PaletteAlphaPhoto(), CDibImage plane; i.AlphaPaletteSplit(&plane));
IMAGE_BENCH(OctreePalette, COctreeQuantizer q(256, 7); benchmark::DoNotOptimize(q.ProcessImage(i.GetDIB())));
EFFECT_BENCH(MotionBlur_30_50, p.MotionBlur(s, d, 30, 50));
EFFECT_BENCH(RadialBlurZoom_16_step4, p.RadialBlurZoom(s, d, 16, 50, 50, 4));
EFFECT_BENCH(RadialBlurSpin_5, p.RadialBlurSpin(s, d, 5, 50, 50, 0));
EFFECT_BENCH(Swirl, p.Swirl(s, d, 10, 50, 50));
EFFECT_BENCH(Pinch, p.Pinch(s, d, 50, 50, 50));
EFFECT_BENCH(WideAngleCorrect, p.WideAngleCorrect(s, d, 15));
EFFECT_BENCH(CharcoalDraw, p.CharcoalDraw(s, d, 5, 0, 0, 20));
EFFECT_BENCH(MoireFringe, p.MoireFringe(s, d, 10, 50, 50, 50));
EFFECT_BENCH(AlphaComposite, p.AlphaCompositeAt(&HalfCoverLayer(), d, d, 0, 0));
EFFECT_BENCH(BlendMultiply, p.BlendMultiply(&HalfCoverLayer(), d, d, 0, 0));

// Portrait, style, mask, colour-key and channel effects.
// One mark per pixel of the photo, for the colour key.
std::vector<int> g_marks(size_t(kBenchWidth) * kBenchHeight);

// The photo with a rectangle selected, for the per-pixel paths.
const CDibImage& SelectedPhoto()
{
    static const CDibImage photo = [] {
        CDibImage img(BenchPhoto());
        const RECT box = {300, LONG(kBenchHeight) - 200, LONG(kBenchWidth) - 300, 200};
        img.SelectionAddRect(box);
        return img;
    }();
    return photo;
}

EFFECT_BENCH(Positive, p.Positive(s, d, 50, 20, 10, 20, 0));
EFFECT_BENCH(ReduceRedSaturation, p.ReduceRedSaturation(s, d, 60, 30));
EFFECT_BENCH(SkinSmoothing, p.Prettify(s, d, 2, 30, 25, 0));
EFFECT_BENCH(Lambency, p.Lambency(s, d, 40, 30));
EFFECT_BENCH(EnjoyableStyle, p.EnjoyableStyle(s, d, 3, 40, 50));
EFFECT_BENCH(Lomo, p.Lomo(s, d, 80, 20, 30, 255, 170, 0));
EFFECT_BENCH(Vignette, p.Vignette(s, d, 50, 60, 20, 10, 0));
EFFECT_BENCH(Mosaic_10, p.Mosaic(s, d, 10));
EFFECT_BENCH(ChannelMixerColour, p.ChannelMixer(s, d, d, 2, 1, 115, -31, 62, -11));
EFFECT_BENCH(ShiftRedLeftRight, p.ShiftRedLeftRight(s, d, 3));
EFFECT_BENCH(PurpleFringeRedPass, p.PurpleFringeRedPass(s, d, -20));
EFFECT_BENCH(PickTransparentColor, p.PickTransparentColor(s, d, 120, 140, 90, 0, 60, g_marks.data(), g_marks.size(), 1));
EFFECT_BENCH(ReplaceColor, p.ReplaceColor(s, d, 40, -100, 4, 200, 60, 40));
EFFECT_BENCH(MyColor, p.MyColor(s, d, 40, 80, 4, 200, 60, 40));
EFFECT_BENCH(Sharpen, p.Sharpen(s, d, 40));
EFFECT_BENCH(Lighting, p.Lighting(s, d, 120, 2500, 40, 60));
EFFECT_BENCH(ScreenLayer, p.ScreenLayer(s, s, d, 100, 0));
EFFECT_BENCH(MixByStrength, p.MixByStrength(s, d, 40));
EFFECT_BENCH(GaussianBlurInSelection_r10, p.GaussianBlur(&SelectedPhoto(), d, 10.0, 0, 1));
EFFECT_BENCH(UnsharpMaskInSelection_a100_r2, p.UnsharpMask(&SelectedPhoto(), d, 100, 2.0, 0));
EFFECT_BENCH(LightRatioBlend, p.LightRatioBlend(&HalfCoverLayer(), s, d, 0, 0, LONG(kBenchWidth), LONG(kBenchHeight)));

}  // namespace
