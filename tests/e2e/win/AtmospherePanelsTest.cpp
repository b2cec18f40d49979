// The snow, vignette, yellow-removal and skin-smoothing panels in the real
// program, one after the other over the quarter photo: each chosen from the
// menu bar page, a value typed into one of its rows, OK committing what the
// saved file shows (snow paling many pixels and darkening none, corners
// darker than the centre, the yellow quarter bluer and the others kept, the
// quarter borders softened) and one undo giving the photo back pixel for pixel. The
// snow panel's screenshot goes beside the others.
#include "PanelSteps.h"
#include "driver/ProgramWindows.h"
#include "effects/EffectProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

using namespace e2e;

// Channel sum of a colour.
int Lightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

// Mean channel sum of a square of a picture, `size` pixels from (x, y from the top).
int MeanLightness(const CDibImage& picture, LONG x, LONG y, LONG size)
{
    long sum = 0;
    for (LONG dy = 0; dy < size; ++dy)
        for (LONG dx = 0; dx < size; ++dx) sum += Lightness(ColourAt(picture, x + dx, y + dy));
    return int(sum / (size * size));
}

// Snow is screened over the photo: pixels it falls on turn clearly paler
// and none turns darker.
struct Snowfall {
    int paler = 0, darker = 0;
};
Snowfall SnowOver(const CDibImage& opened, const CDibImage& saved)
{
    Snowfall snow;
    for (LONG y = 0; y < LONG(saved.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(saved.GetWidth()); ++x) {
            const COLORREF was = ColourAt(opened, x, y), is = ColourAt(saved, x, y);
            snow.paler += Lightness(is) > Lightness(was) + 60;
            snow.darker += GetRValue(is) < GetRValue(was) || GetGValue(is) < GetGValue(was) ||
                           GetBValue(is) < GetBValue(was);
        }
    return snow;
}

// The step between the red and green quarters on a row of the upper half:
// the difference of the two columns either side of the border.
int BorderStep(const CDibImage& picture)
{
    const LONG middle = LONG(picture.GetWidth()) / 2, row = LONG(picture.GetHeight()) / 4;
    return std::abs(Lightness(ColourAt(picture, middle - 2, row)) - Lightness(ColourAt(picture, middle + 1, row))) +
           std::abs(GetRValue(ColourAt(picture, middle - 2, row)) - GetRValue(ColourAt(picture, middle + 1, row)));
}

using Render = std::function<bool(CEffectProcessor& fx, const CDibImage& opened, CDibImage* expected)>;
using Visible = std::function<bool(const CDibImage& opened, const CDibImage& saved, std::string* why)>;

struct AtmosphereCase {
    const char* name;
    UINT command;
    int edit;               // the row typed into
    const wchar_t* shown;   // its text when the panel opens
    const wchar_t* typed;
    Render render;          // the photo OK must commit; null where it rests on the program's own texture
    Visible visible;        // what the command visibly does to the photo
    const wchar_t* screenshot;
};

const AtmosphereCase kAtmosphereCases[] = {
    {"下雪效果", 33009, 1587, L"50", L"255", nullptr,
     [](const CDibImage& opened, const CDibImage& saved, std::string* why) {
         const Snowfall snow = SnowOver(opened, saved);
         *why = std::to_string(snow.paler) + " pixels paler, " + std::to_string(snow.darker) + " darker";
         return snow.paler > int(saved.GetWidth() * saved.GetHeight() / 50) && snow.darker == 0;
     },
     L"snow-panel.png"},
    {"晕影效果", 32963, 1488, L"50", L"80",
     [](CEffectProcessor& fx, const CDibImage& opened, CDibImage* expected) {
         return bool(fx.Vignette(&opened, expected, 50, 80, 0, 0, 0));
     },
     [](const CDibImage& opened, const CDibImage& saved, std::string* why) {
         const LONG w = LONG(saved.GetWidth()), h = LONG(saved.GetHeight()), s = 10;
         const int centre = MeanLightness(saved, w / 2 - s / 2, h / 2 - s / 2, s);
         *why = "centre " + std::to_string(centre) + " (was " +
                std::to_string(MeanLightness(opened, w / 2 - s / 2, h / 2 - s / 2, s)) + "), corners";
         bool darker = true;
         for (const POINT& corner : {POINT{0, 0}, POINT{w - s, 0}, POINT{0, h - s}, POINT{w - s, h - s}}) {
             const int was = MeanLightness(opened, corner.x, corner.y, s);
             const int is = MeanLightness(saved, corner.x, corner.y, s);
             *why += " " + std::to_string(is) + " (was " + std::to_string(was) + ")";
             darker = darker && is + 60 < was && is + 60 < centre;
         }
         return darker && std::abs(centre - MeanLightness(opened, w / 2 - s / 2, h / 2 - s / 2, s)) <= 6;
     },
     nullptr},
    {"人像去黄", 32970, 1481, L"25", L"80",
     [](CEffectProcessor& fx, const CDibImage& opened, CDibImage* expected) {
         return bool(fx.FadeYellow(&opened, expected, 80, 0));
     },
     [](const CDibImage& opened, const CDibImage& saved, std::string* why) {
         const LONG w = LONG(saved.GetWidth()), h = LONG(saved.GetHeight());
         const COLORREF was = ColourAt(opened, w * 3 / 4, h * 3 / 4), is = ColourAt(saved, w * 3 / 4, h * 3 / 4);
         *why = "yellow quarter " + Show(was) + " became " + Show(is);
         bool othersKept = true;
         for (const POINT& p : {POINT{w / 4, h / 4}, POINT{w * 3 / 4, h / 4}, POINT{w / 4, h * 3 / 4}})
             othersKept = othersKept && ColourAt(opened, p.x, p.y) == ColourAt(saved, p.x, p.y);
         if (!othersKept) *why += "; another quarter changed";
         return othersKept && GetBValue(is) >= GetBValue(was) + 20 && GetRValue(is) == GetRValue(was) &&
                GetGValue(is) == GetGValue(was);
     },
     nullptr},
    {"人像美容（磨皮）", 32972, 1481, L"2", L"6",
     [](CEffectProcessor& fx, const CDibImage& opened, CDibImage* expected) {
         return bool(fx.Prettify(&opened, expected, 6, 30, 25, 0));
     },
     [](const CDibImage& opened, const CDibImage& saved, std::string* why) {
         const int sharp = BorderStep(opened), soft = BorderStep(saved);
         *why = "border step " + std::to_string(sharp) + " became " + std::to_string(soft);
         return soft < sharp * 3 / 4;
     },
     nullptr},
};

TEST(AtmospherePanels, EachTypedRowAndOkChangesThePhotoAsOneUndoStep)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    const CDibImage& opened = program.Opened();
    for (const AtmosphereCase& c : kAtmosphereCases) {
        SCOPED_TRACE(c.name);
        std::wstring why;
        HWND panel = program.ChoosePanel(c.command, &why);
        ASSERT_TRUE(panel) << Narrow(why);
        ASSERT_TRUE(TypeIntoRow(panel, c.edit, c.shown, c.typed, &why)) << Narrow(why);
        if (c.screenshot) SaveSettledScreenshot(program.MainWindow(), c.screenshot);
        CDibImage saved;
        ASSERT_TRUE(program.OkAndSave(panel, "atmosphere.png", &saved, &why)) << Narrow(why);
        if (c.render) {
            CEffectProcessor fx;
            CDibImage expected(opened);
            ASSERT_TRUE(c.render(fx, opened, &expected));
            EXPECT_EQ(0, DifferingPixels(saved, expected)) << "pixels of the saved file that are not the effect's";
        }
        std::string seen;
        EXPECT_TRUE(c.visible(opened, saved, &seen)) << seen;

        // The next panel starts from the opened photo only when this holds.
        ASSERT_TRUE(program.UndoGivesOpenedBack(&why)) << Narrow(why);
    }
}

}  // namespace
