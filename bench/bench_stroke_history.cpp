// The brush canvases' stroke history on 6000 x 4000 planes: 50 diagonal
// strokes and 50 one-disc presses of the restore brush (radius 60) over the
// mask brushes' two alpha planes, then the same over a mask cut-out
// canvas's planes (the picture, its colour layer and coverage). Prints for
// each stroke the time its drawing and its release took and what the
// history holds, then the median release, the most the history held
// against its budget, and the process's peak memory. A program of its own,
// not a Google Benchmark: what it measures is a sequence, not a repeat.
#include "brushpanels/BrushStamp.h"
#include "brushpanels/CutoutLayers.h"
#include "brushpanels/StrokePlanes.h"

#include "BenchMemory.h"
#include "BenchPhoto.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

const int kStrokes = 50;
const int kRadius = 60;
const double kMb = 1024.0 * 1024.0;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A picture of the bench size with an alpha plane of `alpha`; pixels of
// one bit where only the alpha matters.
CDibImage PlanePicture(WORD bpp, BYTE alpha)
{
    CDibImage picture;
    picture.Create(kBenchWidth, kBenchHeight, bpp);
    picture.AlphaCreate();
    picture.AlphaSet(alpha);
    return picture;
}

struct Point {
    LONG x, y;
};

// The dab centres of stroke `i`: corner to corner, each stroke on the
// other diagonal, a quarter radius apart as a drag lays them.
std::vector<Point> Diagonal(int i)
{
    std::vector<Point> dabs;
    const int steps = int(kBenchWidth) / std::max(1, kRadius / 4);
    for (int s = 0; s <= steps; ++s) {
        const LONG x = LONG(int64_t(s) * (kBenchWidth - 1) / steps), y = LONG(int64_t(s) * (kBenchHeight - 1) / steps);
        dabs.push_back(Point{x, i % 2 ? y : LONG(kBenchHeight) - 1 - y});
    }
    return dabs;
}

Point Scattered(int i) { return Point{LONG((i * 2957) % kBenchWidth), LONG((i * 1613) % kBenchHeight)}; }

struct Figures {
    std::vector<double> releases;
    size_t most = 0;
};

// One stroke: the drawing (with the history told before each dab), then
// its release, timed apart and printed.
void Stroke(const char* what, int i, StrokeHistory& history, const std::function<void()>& draw, Figures& figures)
{
    const Clock::time_point drawn = Clock::now();
    draw();
    const double drawMs = MsSince(drawn);
    const Clock::time_point released = Clock::now();
    history.EndStroke();
    const double releaseMs = MsSince(released);
    figures.releases.push_back(releaseMs);
    figures.most = std::max(figures.most, history.Bytes());
    std::printf("%-18s %2d  draw %8.1f ms  release %6.3f ms  history %6.1f MB  strokes %2zu\n", what, i + 1, drawMs,
                releaseMs, history.Bytes() / kMb, history.Kept());
    std::fflush(stdout);
}

void Summary(const char* what, Figures& figures, const StrokeHistory& history)
{
    std::sort(figures.releases.begin(), figures.releases.end());
    std::printf("%s: median release %.3f ms, longest %.3f ms; history at most %.1f MB of a %.0f MB budget%s\n\n", what,
                figures.releases[figures.releases.size() / 2], figures.releases.back(), figures.most / kMb,
                history.Budget() / kMb, figures.most > history.Budget() ? " (OVER BUDGET)" : "");
}

// The mask brushes: the base picture opaque, the overlay transparent, and
// the base's alpha as handed over, as the canvas keeps them.
void MaskBrushes()
{
    CDibImage base = PlanePicture(1, 255), overlay = PlanePicture(1, 0);
    CDibImage baseBackup = PlanePicture(1, 255), overlayBackup = PlanePicture(1, 255);
    CDibImage profile, mask;
    FillBrushProfile(profile, 4);
    MakeBrushMask(profile, kRadius, mask);
    StrokeHistory history;
    history.Reset({AlphaPlaneOf(base), AlphaPlaneOf(overlay)});
    auto stamp = [&](Point at) {
        history.Touch({int(at.x) - kRadius, int(at.y) - kRadius, int(at.x) + kRadius + 1, int(at.y) + kRadius + 1});
        StampBrush(&overlay, &overlayBackup, &base, &baseBackup, &mask, at.x, at.y, kRadius);
    };
    Figures diagonal, discs;
    for (int i = 0; i < kStrokes; ++i)
        Stroke("mask diagonal", i, history, [&] { for (Point at : Diagonal(i)) stamp(at); }, diagonal);
    Summary("mask brushes, diagonal strokes", diagonal, history);
    for (int i = 0; i < kStrokes; ++i)
        Stroke("mask one-disc", i, history, [&] {
            history.Restore(AlphaPlaneOf(base), baseBackup.AlphaGetBits(), 255);
            stamp(Scattered(i));
        }, discs);
    Summary("mask brushes, one-disc presses", discs, history);
}

// The mask cut-out: the red mask painted onto the colour layer and laid
// over the base copy into the picture, dab by dab.
void MaskCutout()
{
    CDibImage picture(BenchPhoto()), baseCopy(BenchPhoto());
    EnsureOpaquePlane(picture);
    EnsureOpaquePlane(baseCopy);
    CDibImage layer = PlanePicture(24, 0), coverage = PlanePicture(24, 0);
    CDibImage stamp, sized;
    FillCutoutStamp(stamp, 50, kCutoutPen);
    MakeBrushMask(stamp, kRadius, sized);
    StrokeHistory history;
    history.Reset(CutoutStrokePlanes(false, picture, layer, coverage));
    auto dab = [&](Point at) {
        const PixelBox box = DabBox(at.x, at.y, kRadius);
        history.Touch({int(box.left), int(box.bottom), int(box.right), int(box.top)});
        PaintDab(&layer, &coverage, &sized, at.x, at.y, kRadius, RGBQUAD{0, 0, 255, 0}, 80);
        CompositeOver(&layer, &baseCopy, &picture, box);
    };
    Figures diagonal, presses;
    for (int i = 0; i < kStrokes; ++i)
        Stroke("cut-out diagonal", i, history, [&] { for (Point at : Diagonal(i)) dab(at); }, diagonal);
    Summary("mask cut-out, diagonal strokes", diagonal, history);
    for (int i = 0; i < kStrokes; ++i) Stroke("cut-out press", i, history, [&] { dab(Scattered(i)); }, presses);
    Summary("mask cut-out, one-dab presses", presses, history);
}

}  // namespace

int main()
{
    MaskBrushes();
    MaskCutout();
    std::printf("peak resident memory %.0f MB\n", StatusMb("VmHWM:"));
    return 0;
}
