// A slow panel over a photo large enough to preview first at the view's
// zoom in the real program: 漩涡效果 opened from the menu bar page, a value
// typed into its amount row, the view's picture swirling (a reduced look,
// then the photo's own render), and OK committing the routine's full-size
// result that the saved file shows pixel for pixel, one undo giving the
// photo back. Its screenshot goes beside the others.
#include "PanelSteps.h"
#include "QuarterPhoto.h"
#include "Screenshots.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "effects/EffectProcessor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace e2e;

const UINT kSwirlCommand = 33016;
const int kAmountEdit = 1496;

// Pixels of the view that differ from an earlier capture of it by more
// than a little in any channel.
int LookChanges(const testsupport::Capture& before, const testsupport::Capture& after)
{
    if (before.width != after.width || before.height != after.height) return before.width * before.height;
    int changed = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) changed += ColourDistance(before.At(x, y), after.At(x, y)) > 30;
    return changed;
}

TEST(ReducedLookPanel, SwirlOverALargePhotoCommitsTheFullRenderAsOneStep)
{
    QuarterPhotoRun program(2400, 1600);
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    std::wstring why;
    HWND panel = program.ChoosePanel(kSwirlCommand, &why);
    ASSERT_TRUE(panel) << Narrow(why);
    const testsupport::Capture gentle = SettledCapture(program.View(), kStepRounds);

    ASSERT_TRUE(TypeIntoRow(panel, kAmountEdit, L"10", L"100", &why)) << Narrow(why);
    int changed = 0;
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] { return (changed = LookChanges(gentle, SettledCapture(program.View(), kStepRounds))) > 10000; },
        kStepRounds))
        << "the view did not swirl further: " << changed << " pixels changed";
    SaveScreenshot(program.MainWindow(), L"swirl-panel.png");

    CDibImage saved;
    ASSERT_TRUE(program.OkAndSave(panel, "swirled.png", &saved, &why)) << Narrow(why);
    const CDibImage& opened = program.Opened();
    CDibImage expected(opened);
    CEffectProcessor fx;
    ASSERT_TRUE(fx.Swirl(&opened, &expected, 100, 50, 50));
    EXPECT_EQ(DifferingPixels(saved, expected), 0) << "pixels of the saved file that are not the swirled photo";
    EXPECT_TRUE(program.UndoGivesOpenedBack(&why)) << Narrow(why);
}

}  // namespace
