// A slow panel over a photo large enough to preview first at the view's
// zoom in the real program: 漩涡效果 opened from the menu bar page, a value
// typed into its amount row, the view's picture swirling (first the
// reduced look, then the photo's own render), and OK committing the routine's full-size
// result that the saved file shows pixel for pixel, one undo giving the
// photo back. Its screenshot goes beside the others.
// The two looks are told apart by the photo's grain, a checker of one-pixel
// squares: the view draws the photo's own render point by point, so the
// grain shows, while the reduced look is rendered from a copy that the
// reduction smoothed.
#include "PanelSteps.h"
#include "QuarterPhoto.h"
#include "Screenshots.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "effects/EffectProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace e2e;

const UINT kSwirlCommand = 33016;
const int kAmountEdit = 1496;
const int kGrain = 20;
// The grain (below) the full render shows at least and a reduced look at
// most: the checker drawn point by point puts each channel about kGrain
// from its mean, while the reduction averages it away.
const double kGrainOfFullRender = 30.0;
const double kGrainOfReducedLook = 15.0;

// A change of the view's colour by more than this is the swirl's.
const int kLookDistance = 30;

// How grainy the photo shows in a capture: over squares of 16 x 16 pixels
// of the photo's inner part, the median of the mean distance of a pixel's
// colour from the square's mean colour. Drawn point by point at a fitted
// photo's zoom, the checker shows as blocks of either sign a few pixels
// wide; the median leaves out the squares that the quarters' edges cross.
double Grain(const testsupport::Capture& shot)
{
    const int kSquare = 16;
    const RECT photo = FindPhoto(shot);
    const int marginX = (photo.right - photo.left) / 8, marginY = (photo.bottom - photo.top) / 8;
    std::vector<double> squares;
    for (int top = photo.top + marginY; top + kSquare <= photo.bottom - marginY; top += kSquare) {
        for (int left = photo.left + marginX; left + kSquare <= photo.right - marginX; left += kSquare) {
            double mean[3] = {0, 0, 0};
            for (int y = top; y < top + kSquare; ++y)
                for (int x = left; x < left + kSquare; ++x)
                    for (int c = 0; c < 3; ++c) mean[c] += double(shot.At(x, y) >> (8 * c) & 0xFF);
            for (double& m : mean) m /= kSquare * kSquare;
            double distance = 0;
            for (int y = top; y < top + kSquare; ++y)
                for (int x = left; x < left + kSquare; ++x)
                    for (int c = 0; c < 3; ++c) distance += std::abs(double(shot.At(x, y) >> (8 * c) & 0xFF) - mean[c]);
            squares.push_back(distance / (kSquare * kSquare));
        }
    }
    if (squares.empty()) return 0.0;
    std::nth_element(squares.begin(), squares.begin() + squares.size() / 2, squares.end());
    return squares[squares.size() / 2];
}

// A square of the view about its middle, in screen coordinates: small
// enough to be captured many times while the photo renders.
RECT MiddleOfView(HWND view)
{
    const int kHalf = 128;
    RECT client = {};
    GetClientRect(view, &client);
    POINT centre = {client.right / 2, client.bottom / 2};
    ClientToScreen(view, &centre);
    return RECT{centre.x - kHalf, centre.y - kHalf, centre.x + kHalf, centre.y + kHalf};
}

TEST(ReducedLookPanel, SwirlOverALargePhotoShowsItsReducedLookFirstAndCommitsTheFullRender)
{
    QuarterPhotoRun program(3000, 2000, kGrain);
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    std::wstring why;
    HWND panel = program.ChoosePanel(kSwirlCommand, &why);
    ASSERT_TRUE(panel) << Narrow(why);
    // The opening values' reduced look shows first too: the photo's own
    // render of them is waited for.
    testsupport::Capture gentle;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return Grain(gentle = SettledCapture(program.View(), kStepRounds)) > kGrainOfFullRender; }, kStepRounds))
        << "the panel's first render does not show the photo's grain: " << Grain(gentle);

    // The captures are small and taken at once, not settled: the reduced
    // look shows only while the photo renders.
    const RECT middle = MiddleOfView(program.View());
    const testsupport::Capture gentleMiddle = CaptureScreen(middle);
    ASSERT_TRUE(TypeIntoRow(panel, kAmountEdit, L"10", L"30", &why)) << Narrow(why);
    testsupport::Capture first;
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] {
            first = CaptureScreen(middle);
            return ChangedPixels(gentleMiddle, first, kLookDistance) > gentleMiddle.width * gentleMiddle.height / 4;
        },
        kStepRounds))
        << "the view did not change after the value";
    const double firstGrain = Grain(first);
    EXPECT_LT(firstGrain, kGrainOfReducedLook) << "the first look after the value was not the reduced one";
    int changed = 0;
    double grain = 0;
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] {
            const testsupport::Capture shot = SettledCapture(program.View(), kStepRounds);
            changed = ChangedPixels(gentle, shot, kLookDistance);
            grain = Grain(shot);
            return changed > 10000 && grain > kGrainOfFullRender;
        },
        kStepRounds))
        << "the view did not show the swirled photo's own render: " << changed << " pixels changed, grain " << grain
        << " (first look's grain " << firstGrain << ")";
    SaveScreenshot(program.MainWindow(), L"swirl-panel.png");

    CDibImage saved;
    ASSERT_TRUE(program.OkAndSave(panel, "swirled.png", &saved, &why)) << Narrow(why);
    const CDibImage& opened = program.Opened();
    CDibImage expected(opened);
    CEffectProcessor fx;
    ASSERT_TRUE(fx.Swirl(&opened, &expected, 30, 50, 50));
    EXPECT_EQ(DifferingPixels(saved, expected), 0) << "pixels of the saved file that are not the swirled photo";
    EXPECT_TRUE(program.UndoGivesOpenedBack(&why)) << Narrow(why);
}

}  // namespace
