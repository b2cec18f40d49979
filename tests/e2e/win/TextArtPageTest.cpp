// The text-art page in the running program: a text typed and confirmed
// appears over the photo as a new layer; a new colour chosen from the fill
// colour's palette and confirmed recolours that text as one further step;
// the menu's undo takes each step back in turn. Screenshot:
// text-art-page.png.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "Screenshots.h"
#include "TestFiles.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "sidebars/TextArtRules.h"
#include "skin/ColorPaletteLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;
using textart::kConfirm;
using textart::kSolid;
using textart::kSolidColor;
using textart::kTextBox;

// The new fill colour: in no quarter of the photo, and the same read as a
// colour reference or as a captured 0xRRGGBB.
const COLORREF kNewColour = RGB(255, 0, 255);

// How many pixels of the photo differ clearly between two captures.
int ChangedPhotoSamples(const testsupport::Capture& before, const testsupport::Capture& after, const RECT& photo)
{
    int changed = 0;
    for (int y = photo.top; y < photo.bottom; y += 2)
        for (int x = photo.left; x < photo.right; x += 2)
            if (ColourDistance(before.At(x, y), after.At(x, y)) > 90) ++changed;
    return changed;
}

// Pixels of the photo in the new colour.
int NewColourPixels(const testsupport::Capture& shot, const RECT& photo)
{
    int count = 0;
    for (int y = photo.top; y < photo.bottom; ++y)
        for (int x = photo.left; x < photo.right; ++x)
            count += ColourDistance(shot.At(x, y), kNewColour) < 60;
    return count;
}

int PaletteCell(COLORREF colour)
{
    const int first = palette::kFirstRow * palette::kColumns;
    for (int i = first; i < first + palette::kColumns * palette::kRows; ++i)
        if (palette::CellColor(i) == colour) return i;
    return -1;
}

// A press on a colour button, and in the palette it opens a move to the
// colour's cell and the release there, as a drag of the mouse gives them.
bool PickColour(HWND button, COLORREF colour)
{
    SendBounded(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    HWND popup = nullptr;
    if (!testsupport::PumpUntil([&] { return (popup = FindWindowW(L"ColorPalette", nullptr)) && IsWindowVisible(popup); },
                                kStepRounds))
        return false;
    // Posted, so that they follow the press the button passed to the palette.
    const POINT cell = palette::CellRect(PaletteCell(colour)).CenterPoint();
    PostMessageW(popup, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(cell.x, cell.y));
    PostMessageW(popup, WM_LBUTTONUP, 0, MAKELPARAM(cell.x, cell.y));
    return testsupport::PumpUntil([&] { return !IsWindowVisible(popup); }, kStepRounds);
}

TEST(TextArtPage, TextTypedAndConfirmedAppearsOverThePhotoAsOneUndoStep)
{
    const std::wstring exe = ProgramPath();
    testsupport::TempDir dir;
    const std::wstring photo = Wide(dir.File("text.jpg"));
    ASSERT_TRUE(WritePhoto(photo));
    MenuBarDriver menu(exe);
    ASSERT_TRUE(menu.Loaded());
    ProgramRun run(exe, Quoted(photo));
    ASSERT_TRUE(run.Started());
    HWND mainWindow = WaitForMainWindow(run.Id(), kStartRounds);
    ASSERT_TRUE(mainWindow);
    const std::vector<HWND> documents = WaitForDocuments(mainWindow, 1, kStepRounds);
    ASSERT_EQ(documents.size(), 1u);
    HWND view = FindView(documents[0]);
    const Seen seen = WaitToSee(view, [](const Seen& s) { return s.HasSize(1.0) && s.layout == kUpright; });
    ASSERT_EQ(seen.layout, kUpright) << seen;

    HWND tab = FindShownDescendant(mainWindow, kTextArtTab);
    ASSERT_TRUE(tab);
    ClickButton(tab);
    HWND box = nullptr, confirm = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            box = FindShownDescendant(mainWindow, kTextBox, L"Edit");
            confirm = FindShownDescendant(mainWindow, kConfirm, L"Button");
            return box && confirm && TextOf(confirm) == L"确认输入";
        },
        kStepRounds))
        << Narrow(DescribeControls(mainWindow));

    const testsupport::Capture before = CaptureVisibleClient(view);
    const std::wstring text = L"Tulvane 文字";
    for (wchar_t ch : text) PostMessageW(box, WM_CHAR, ch, 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return TextOf(box) == text; }, kStepRounds)) << Narrow(TextOf(box));
    ClickButton(confirm);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return TextOf(confirm) == L"确认修改"; }, kStepRounds))
        << "the page does not edit the new layer";
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] { return ChangedPhotoSamples(before, CaptureVisibleClient(view), seen.photo) > 100; }, kStepRounds))
        << "no text over the photo";
    SaveSettledScreenshot(mainWindow, L"text-art-page.png");
    const testsupport::Capture added = CaptureVisibleClient(view);
    EXPECT_LT(NewColourPixels(added, seen.photo), 10);
    HWND history = nullptr;
    int addedRow = -1;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return (history = FindHistoryList(mainWindow)) && (addedRow = CurrentHistoryRow(history)) > 0; },
        kStepRounds))
        << "no current history row";

    // A solid fill (its radio chosen with the space bar) in the new colour,
    // confirmed: the same text recoloured, one step more, the page still
    // editing the layer.
    HWND solidRadio = FindShownDescendant(mainWindow, kSolid, L"Button");
    ASSERT_TRUE(solidRadio);
    SendBounded(solidRadio, WM_KEYDOWN, VK_SPACE, 0);
    SendBounded(solidRadio, WM_KEYUP, VK_SPACE, LPARAM(0xC0000001));
    HWND solidColour = FindShownDescendant(mainWindow, kSolidColor, L"Button");
    ASSERT_TRUE(solidColour);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return IsWindowEnabled(solidColour) != FALSE; }, kStepRounds))
        << "the solid fill did not enable its colour";
    ASSERT_TRUE(PickColour(solidColour, kNewColour)) << "the fill colour's palette did not pick";
    ClickButton(confirm);
    int recoloured = 0;
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] { return (recoloured = NewColourPixels(CaptureVisibleClient(view), seen.photo)) > 100; }, kStepRounds))
        << "the text did not take the new colour: " << recoloured << " pixels";
    EXPECT_TRUE(testsupport::PumpUntil([&] { return CurrentHistoryRow(history) == addedRow + 1; }, kStepRounds))
        << "the recolouring is not one step of its own";
    EXPECT_EQ(L"确认修改", TextOf(confirm));

    // One undo: the text in its first colour, still over the photo.
    std::wstring why;
    EXPECT_TRUE(menu.Choose(mainWindow, run.Id(), ID_EDIT_UNDO_STEP, &why)) << Narrow(why);
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] {
            const testsupport::Capture shot = CaptureVisibleClient(view);
            return NewColourPixels(shot, seen.photo) < 10 && ChangedPhotoSamples(before, shot, seen.photo) > 100;
        },
        kStepRounds))
        << "the undo did not give the text its first colour back";
    EXPECT_TRUE(testsupport::PumpUntil([&] { return CurrentHistoryRow(history) == addedRow; }, kStepRounds))
        << "the history's current row is not the added layer's again";

    // One more takes the layer away.
    EXPECT_TRUE(menu.Choose(mainWindow, run.Id(), ID_EDIT_UNDO_STEP, &why)) << Narrow(why);
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] { return ChangedPhotoSamples(before, CaptureVisibleClient(view), seen.photo) < 10; }, kStepRounds))
        << "the undo left text over the photo";
    EXPECT_TRUE(testsupport::PumpUntil([&] { return TextOf(confirm) == L"确认输入"; }, kStepRounds))
        << "the page still holds the undone layer";
    CloseConfirmed(run, mainWindow);
}

}  // namespace
