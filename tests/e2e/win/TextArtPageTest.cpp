// The text-art page in the running program: a text typed and confirmed
// appears over the photo as a new layer, one undo step that the menu's undo
// takes back. Screenshot: text-art-page.png.
#include "ProgramSteps.h"
#include "Screenshots.h"
#include "TestFiles.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

const int kTextArtTab = 1158;
const int kTextBox = 1407;
const int kConfirm = 1;

// How many pixels of the photo differ clearly between two captures.
int ChangedPixels(const testsupport::Capture& before, const testsupport::Capture& after, const RECT& photo)
{
    int changed = 0;
    for (int y = photo.top; y < photo.bottom; y += 2)
        for (int x = photo.left; x < photo.right; x += 2)
            if (ColourDistance(before.At(x, y), after.At(x, y)) > 90) ++changed;
    return changed;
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
        [&] { return ChangedPixels(before, CaptureVisibleClient(view), seen.photo) > 100; }, kStepRounds))
        << "no text over the photo";
    SaveSettledScreenshot(mainWindow, L"text-art-page.png");

    // One undo step takes the layer away.
    std::wstring why;
    EXPECT_TRUE(menu.Choose(mainWindow, run.Id(), ID_EDIT_UNDO_STEP, &why)) << Narrow(why);
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] { return ChangedPixels(before, CaptureVisibleClient(view), seen.photo) < 10; }, kStepRounds))
        << "the undo left text over the photo";
    EXPECT_TRUE(testsupport::PumpUntil([&] { return TextOf(confirm) == L"确认输入"; }, kStepRounds))
        << "the page still holds the undone layer";
    CloseConfirmed(run, mainWindow);
}

}  // namespace
