// The mask and art-photo pages in the real program, two photos open: the
// mask command on the menu bar page, the first sample mask and the page's
// colour, OK framing the photo in the shape as one undo step that undo takes
// back; then the art-photo command with the other photo as background and
// opacity 50, OK mixing both photos. Screenshots: mask-panel.png,
// art-photo-panel.png.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "Screenshots.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace e2e;

const LONG kSolidWidth = SolidPhotosRun::kWidth, kSolidHeight = SolidPhotosRun::kHeight;
const int kOpacityEdit = 1616;
// The mask page's first colour.
const COLORREF kPageColour = RGB(0xFF, 0xC6, 0x53);

// The page's browser once it shows, its first sample chosen, and the
// composition panel that opens in the active photo's view.
HWND ChooseFirstMask(HWND mainWindow, const std::vector<HWND>& documents)
{
    HWND browser = nullptr;
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] { return (browser = FindShownDescendant(mainWindow, kMaskBrowser, L"Button")) != nullptr; }, kStepRounds))
        << "the page's browser did not show";
    if (!browser) return nullptr;
    // Chosen with its group open (the page may show it closed); the first
    // mask, black and white, darkens its cell.
    ChooseFirstMaterial(mainWindow, browser);
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] { return ColourDistance(MeanColour(CaptureVisibleClient(browser), 10, 32, 70, 84), 0xFFFFFF) > 90; },
        kStepRounds))
        << "the first mask does not show";
    HWND panel = nullptr;
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] {
            for (HWND document : documents)
                if (HWND view = FindView(document); view && (panel = ShownPanel(view)) != nullptr) return true;
            return false;
        },
        kStepRounds))
        << "no panel in a photo window";
    return panel;
}

// The panel's painted OK button, 230 x 60, centred 25 above its bottom.
void PressPanelOk(HWND panel)
{
    RECT client = {};
    GetClientRect(panel, &client);
    const LPARAM at = MAKELPARAM((client.right - client.left) / 2, client.bottom - 55);
    PostMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(panel, WM_LBUTTONUP, 0, at);
}

TEST(MaskArtPanels, AMaskFramesThePhotoAndAnArtPhotoMixesItWithTheOther)
{
    SolidPhotosRun program;
    ASSERT_TRUE(program.Ready()) << "the two photos did not show";
    MenuBarDriver& menu = program.Menu();
    HWND mainWindow = program.MainWindow();
    const std::vector<HWND>& documents = program.Documents();
    const COLORREF blue = SolidPhotosRun::kBlue, amber = SolidPhotosRun::kAmber;
    std::wstring why;

    // 为相片加特色蒙板: the page's first mask on its first colour, OK.
    ASSERT_TRUE(menu.Choose(mainWindow, program.Id(), ID_COMPOSE_MASKS, &why)) << Narrow(why);
    HWND panel = ChooseFirstMask(mainWindow, documents);
    ASSERT_TRUE(panel);
    SettledCapture(mainWindow, kStepRounds);
    SaveScreenshot(mainWindow, L"mask-panel.png");
    PressPanelOk(panel);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel); }, kStepRounds)) << "OK did not end the panel";

    CDibImage framed;
    ASSERT_TRUE(program.SaveAs("framed.png", &framed, &why)) << Narrow(why);
    // The mask fits the photo: the result has the photo's size, the photo
    // in the shape's middle and the page's colour in its corners.
    ASSERT_EQ(DWORD(kSolidWidth), framed.GetWidth());
    ASSERT_EQ(DWORD(kSolidHeight), framed.GetHeight());
    const COLORREF inside = ColourAt(framed, kSolidWidth / 2, kSolidHeight / 2);
    ASSERT_TRUE(Near(inside, blue, 3) || Near(inside, amber, 3)) << Show(inside);
    const COLORREF photo = Near(inside, blue, 3) ? blue : amber, other = photo == blue ? amber : blue;
    EXPECT_TRUE(Near(ColourAt(framed, 3, 3), kPageColour, 3)) << Show(ColourAt(framed, 3, 3));
    EXPECT_TRUE(Near(ColourAt(framed, kSolidWidth - 4, kSolidHeight - 4), kPageColour, 3));

    // One undo takes the frame back.
    const int framedRow = ShownHistoryRow(mainWindow);
    ASSERT_TRUE(menu.Choose(mainWindow, program.Id(), ID_EDIT_UNDO_STEP, &why)) << Narrow(why);
    CDibImage undone;
    ASSERT_TRUE(program.SaveAs("undone.png", &undone, &why)) << Narrow(why);
    EXPECT_EQ(photo, ColourAt(undone, 3, 3)) << "the history's current row went from " << framedRow << " to "
                                             << HistoryRowOf(mainWindow) << " with the undo";

    // 制作艺术合成照: the other photo under this one, opacity 50, OK.
    ASSERT_TRUE(menu.Choose(mainWindow, program.Id(), ID_COMPOSE_ART_PHOTO, &why)) << Narrow(why);
    panel = ChooseFirstMask(mainWindow, documents);
    ASSERT_TRUE(panel);
    HWND edit = nullptr;
    for (HWND w = FindShownDescendant(mainWindow, kMaskBrowser, L"Button"); w && !edit; w = GetParent(w))
        edit = FindDescendant(w, kOpacityEdit, L"Edit");
    ASSERT_TRUE(edit);
    ASSERT_TRUE(SetTextOf(edit, L"50"));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return TextOf(edit) == L"50%"; }, kStepRounds)) << Narrow(TextOf(edit));
    SettledCapture(mainWindow, kStepRounds);
    SaveScreenshot(mainWindow, L"art-photo-panel.png");
    PressPanelOk(panel);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel); }, kStepRounds)) << "OK did not end the panel";

    CDibImage art;
    ASSERT_TRUE(program.SaveAs("art.png", &art, &why)) << Narrow(why);
    ASSERT_EQ(DWORD(kSolidWidth), art.GetWidth());
    const COLORREF mixed = RGB((GetRValue(photo) + GetRValue(other)) / 2, (GetGValue(photo) + GetGValue(other)) / 2,
                               (GetBValue(photo) + GetBValue(other)) / 2);
    EXPECT_TRUE(Near(ColourAt(art, kSolidWidth / 2, kSolidHeight / 2), mixed, 4)) << Show(ColourAt(art, kSolidWidth / 2, kSolidHeight / 2));
    EXPECT_TRUE(Near(ColourAt(art, 3, 3), other, 3)) << Show(ColourAt(art, 3, 3));
    CloseConfirmed(program.Run(), mainWindow);
}

}  // namespace
