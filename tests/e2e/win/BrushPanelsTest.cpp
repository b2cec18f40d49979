// The star filter, the colour key transparency and the colour pen in the
// real program, one after the other over the quarter photo: each chosen from
// the menu bar page, a value typed into its row, a click or a stroke of the
// mouse on its picture, OK committing what the saved file shows (a white
// star about the click, the clicked colour transparent, the stroke's pixels
// of another hue) and one undo giving the photo back pixel for pixel. The
// star filter's screenshot goes beside the others.
#include "PanelSteps.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using namespace e2e;

// The picture every one of these panels shows and takes the mouse on.
const int kSurface = 1115;

// Hue in degrees (0 to 360); -1 for a grey.
int Hue(COLORREF c)
{
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    const int top = std::max({r, g, b}), range = top - std::min({r, g, b});
    if (range == 0) return -1;
    double h = top == r ? double(g - b) / range : top == g ? 2.0 + double(b - r) / range : 4.0 + double(r - g) / range;
    return (int(std::lround(h * 60)) + 360) % 360;
}

int HueShift(COLORREF a, COLORREF b)
{
    const int d = std::abs(Hue(a) - Hue(b));
    return std::min(d, 360 - d);
}

// The pixels outside a box of the photo (x, y from the top) that differ.
int ChangedOutside(const CDibImage& opened, const CDibImage& saved, const RECT& box)
{
    int changed = 0;
    for (LONG y = 0; y < LONG(saved.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(saved.GetWidth()); ++x)
            if (x < box.left || x >= box.right || y < box.top || y >= box.bottom)
                changed += ColourAt(opened, x, y) != ColourAt(saved, x, y);
    return changed;
}

BYTE AlphaAt(const CDibImage& picture, LONG x, LONG yFromTop)
{
    return picture.AlphaIsValid() ? picture.AlphaGet(x, LONG(picture.GetHeight()) - 1 - yFromTop) : 255;
}

// A photo point (x, y from the top) in the surface's client coordinates.
POINT OnSurface(const RECT& photo, POINT at, const CDibImage& opened)
{
    return {photo.left + LONG(at.x * (photo.right - photo.left) / LONG(opened.GetWidth())),
            photo.top + LONG(at.y * (photo.bottom - photo.top) / LONG(opened.GetHeight()))};
}

// The button pressed at `from`, moved to `to` in steps and released there,
// as the mouse sends it; a click where both are the same.
void DragStroke(HWND surface, POINT from, POINT to)
{
    PostMessageW(surface, WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
    PostMessageW(surface, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 6;
    for (int i = 1; i <= steps; ++i)
        PostMessageW(surface, WM_MOUSEMOVE, MK_LBUTTON,
                     MAKELPARAM(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps));
    PostMessageW(surface, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

using Visible = std::function<bool(const CDibImage& opened, const CDibImage& saved, std::string* why)>;

struct BrushCase {
    const char* name;
    UINT command;
    int edit;  // the row typed into
    const wchar_t* shown;
    const wchar_t* typed;
    POINT from, to;  // the mouse on the photo (x, y from the top)
    Visible visible;
    const wchar_t* screenshot;
};

const BrushCase kBrushCases[] = {
    // A star of radius 30 about the red quarter's middle.
    {"星光镜", 33019, 1473, L"50", L"30", {100, 50}, {100, 50},
     [](const CDibImage& opened, const CDibImage& saved, std::string* why) {
         const COLORREF middle = ColourAt(saved, 100, 50);
         const int outside = ChangedOutside(opened, saved, {70, 20, 130, 80});
         const int changed = DifferingPixels(opened, saved);
         *why = "the click's pixel " + Show(middle) + ", " + std::to_string(changed) + " pixels changed, " +
                std::to_string(outside) + " of them outside the star's box";
         return Near(middle, RGB(255, 255, 255), 5) && outside == 0 && changed > 300;
     },
     L"star-filter.png"},
    // The red quarter's colour: within a tolerance of 40, the whole quarter
    // with its gradients.
    {"透明背景颜色", 32790, 1609, L"15", L"40", {100, 50}, {100, 50},
     [](const CDibImage& opened, const CDibImage& saved, std::string* why) {
         int clear = 0, clearOutsideRed = 0;
         for (LONG y = 0; y < LONG(saved.GetHeight()); ++y)
             for (LONG x = 0; x < LONG(saved.GetWidth()); ++x)
                 if (AlphaAt(saved, x, y) != 255) {
                     ++clear;
                     clearOutsideRed += x >= LONG(saved.GetWidth()) / 2 || y >= LONG(saved.GetHeight()) / 2;
                 }
         *why = "the click's pixel has alpha " + std::to_string(AlphaAt(saved, 100, 50)) + ", " +
                std::to_string(clear) + " pixels see-through, " + std::to_string(clearOutsideRed) +
                " of them outside the red quarter; colours changed: " +
                std::to_string(DifferingPixels(opened, saved));
         const int quarter = int(saved.GetWidth() * saved.GetHeight() / 4);
         return AlphaAt(saved, 100, 50) == 0 && clear == quarter && clearOutsideRed == 0;
     },
     nullptr},
    // A stroke of radius 20 across the red and green quarters.
    {"着色画笔", 33032, 1473, L"50", L"20", {40, 50}, {360, 50},
     [](const CDibImage& opened, const CDibImage& saved, std::string* why) {
         int shifted = 0, samples = 0, least = 360;
         for (LONG x = 60; x <= 340; x += 4, ++samples) {
             const int shift = HueShift(ColourAt(opened, x, 50), ColourAt(saved, x, 50));
             shifted += shift >= 4;
             least = std::min(least, shift);
         }
         const int outside = ChangedOutside(opened, saved, {0, 0, LONG(saved.GetWidth()), 100});
         *why = std::to_string(shifted) + " of " + std::to_string(samples) + " stroke pixels of another hue (least " +
                std::to_string(least) + " degrees), " + std::to_string(outside) + " changed away from the stroke";
         return shifted == samples && outside == 0;
     },
     nullptr},
};

TEST(BrushPanels, EachMouseGestureAndOkChangesThePhotoAsOneUndoStep)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    const CDibImage& opened = program.Opened();
    for (const BrushCase& c : kBrushCases) {
        SCOPED_TRACE(c.name);
        std::wstring why;
        HWND panel = program.ChoosePanel(c.command, &why);
        ASSERT_TRUE(panel) << Narrow(why);
        ASSERT_TRUE(TypeIntoRow(panel, c.edit, c.shown, c.typed, &why)) << Narrow(why);
        HWND surface = FindDescendant(panel, kSurface);
        ASSERT_TRUE(surface) << Narrow(DescribeControls(panel));
        const RECT photo = WaitForFittedPhoto(program.View(), panel, surface, opened.GetWidth(), opened.GetHeight(),
                                              kStepRounds);
        ASSERT_GT(photo.right, photo.left) << "the panel shows no photo";

        // The mouse on the photo; the surface shows the change where it began.
        const testsupport::Capture before = SettledCapture(surface, kStepRounds);
        const POINT from = OnSurface(photo, c.from, opened), to = OnSurface(photo, c.to, opened);
        DragStroke(surface, from, to);
        ASSERT_NE(SendBounded(surface, WM_NULL), -1);
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return CaptureVisibleClient(surface).At(from.x, from.y) != before.At(from.x, from.y); },
            kStepRounds))
            << "the panel's picture did not change under the mouse";
        if (c.screenshot) SaveSettledScreenshot(program.MainWindow(), c.screenshot);
        CDibImage saved;
        ASSERT_TRUE(program.OkAndSave(panel, "brushed.png", &saved, &why)) << Narrow(why);
        std::string seen;
        EXPECT_TRUE(c.visible(opened, saved, &seen)) << seen;

        // The next panel starts from the opened photo only when this holds.
        ASSERT_TRUE(program.UndoGivesOpenedBack(&why)) << Narrow(why);
    }
}

}  // namespace
