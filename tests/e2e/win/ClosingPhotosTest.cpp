// Closing photos in the real Tulvane.exe: "close all photos" from the menu
// while a material page shows, then a click on its first material (the
// program goes on, with nothing to add to); and the question a changed
// photo asks before it closes, from its close box, from "close all photos"
// and from the main window's close box, with a screenshot of the question.
#include "ProgramSteps.h"
#include "QuarterPhoto.h"
#include "TestFiles.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "win/TestWindow.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace e2e;

const int kDecorationsBrowser = 1644;
const int kMaterialBrowser = 1126;

class ClosingPhotos : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_exe = ProgramPath();
        ASSERT_NE(GetFileAttributesW(m_exe.c_str()), INVALID_FILE_ATTRIBUTES) << "no program at " << Narrow(m_exe);
        m_menu = std::make_unique<MenuBarDriver>(m_exe);
        ASSERT_TRUE(m_menu->Loaded());
    }

    // The quarter photo written as a JPEG under the name; its path.
    std::wstring WritePhoto(const char* name)
    {
        const std::wstring path = Wide(m_dir.File(name));
        CDibImage photo = MakeQuarterPhoto(400, 200);
        photo.SetJpegQuality(95);
        EXPECT_TRUE(photo.Save(path.c_str(), kJpegType));
        return path;
    }

    // Starts the program with the photo; its main window once the photo
    // window is there (null when it did not come).
    HWND Start(ProgramRun& run)
    {
        HWND mainWindow = WaitForMainWindow(run.Id(), kStartRounds);
        if (!mainWindow || WaitForDocuments(mainWindow, 1, kStepRounds).size() != 1) return nullptr;
        return mainWindow;
    }

    // Starts the program with a new photo of the name and flips it from the
    // menu; false when the program did not come or the photo did not flip.
    bool StartFlipped(const char* name)
    {
        m_path = WritePhoto(name);
        m_written = testsupport::ReadFileBytes(Narrow(m_path));
        m_run = std::make_unique<ProgramRun>(m_exe, Quoted(m_path));
        m_main = m_run->Started() ? Start(*m_run) : nullptr;
        if (!m_main) return false;
        Choose(*m_run, m_main, ID_IMAGE_FLIP);
        // The menu's choice arrives after its loop ends: the view shows it.
        HWND view = FindView(DocumentWindows(FindMdiClient(m_main))[0]);
        return testsupport::PumpUntil(
            [&] {
                const testsupport::Capture shot = CaptureVisibleClient(view);
                const RECT photo = FindPhoto(shot);
                return photo.right > photo.left && ReadLayout(shot, photo) == kFlipped;
            },
            kStepRounds);
    }

    void Choose(const ProgramRun& run, HWND mainWindow, UINT command)
    {
        std::wstring why;
        EXPECT_TRUE(m_menu->Choose(mainWindow, run.Id(), command, &why)) << Narrow(why);
    }

    // The command's page shown, its browser.
    HWND ShowPage(const ProgramRun& run, HWND mainWindow, UINT command, int browserId)
    {
        Choose(run, mainWindow, command);
        HWND browser = nullptr;
        testsupport::PumpUntil([&] { return (browser = FindShownDescendant(mainWindow, browserId, L"Button")); },
                               kStepRounds);
        return browser;
    }

    // The question of a changed photo, once it shows.
    static HWND WaitForQuestion(const ProgramRun& run)
    {
        HWND question = nullptr;
        testsupport::PumpUntil(
            [&] {
                question = FindDialog(run.Id());
                return IsSaveQuestion(question) && IsWindowVisible(question);
            },
            kStepRounds);
        return IsSaveQuestion(question) ? question : nullptr;
    }

    std::wstring m_exe;
    std::unique_ptr<MenuBarDriver> m_menu;
    testsupport::TempDir m_dir;
    // What StartFlipped made: the photo's path and first bytes, the run and
    // its main window.
    std::wstring m_path;
    std::vector<uint8_t> m_written;
    std::unique_ptr<ProgramRun> m_run;
    HWND m_main = nullptr;
};

TEST_F(ClosingPhotos, AMaterialPageShowingWhenEveryPhotoClosesIsHarmlessToClick)
{
    const struct {
        UINT command;
        int browser;
        const char* page;
        bool changes;  // choosing the material changes the photo at once
    } pages[] = {{ID_COMPOSE_DECORATIONS, kDecorationsBrowser, "decorations", true},
                 {ID_COMPOSE_FRAMES, kMaterialBrowser, "frames", false},
                 {ID_COMPOSE_SCENES, kMaterialBrowser, "scenes", false}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        ProgramRun run(m_exe, Quoted(WritePhoto("material.jpg")));
        ASSERT_TRUE(run.Started());
        HWND mainWindow = Start(run);
        ASSERT_TRUE(mainWindow) << p.page;
        HWND browser = ShowPage(run, mainWindow, p.command, p.browser);
        ASSERT_TRUE(browser) << p.page << ": " << Narrow(DescribeControls(mainWindow));
        ASSERT_NO_FATAL_FAILURE(ChooseFirstMaterial(mainWindow, browser));
        ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1) << p.page;

        Choose(run, mainWindow, ID_FILE_CLOSE_ALL);
        if (p.changes) {
            HWND question = WaitForQuestion(run);
            ASSERT_TRUE(question) << p.page << ": the changed photo closed without a question";
            PressButton(question, IDNO);
        }
        EXPECT_TRUE(testsupport::PumpUntil([&] { return PhotoCount(mainWindow) == 0; }, kStepRounds)) << p.page;

        // With no photo left the first mode's page takes the bar; a click
        // that still reaches the material page's browser (one the user made
        // as the photos closed) adds nothing anywhere and the program goes on.
        EXPECT_TRUE(testsupport::PumpUntil([&] { return !IsWindowVisible(browser); }, kStepRounds)) << p.page;
        ClickFirstRowCell(browser, 1);
        EXPECT_NE(SendBounded(mainWindow, WM_NULL), -1) << p.page << ": the program stopped answering";
        EXPECT_TRUE(run.Running()) << p.page << ": the program ended";
        EXPECT_EQ(0u, PhotoCount(mainWindow)) << p.page;
        HWND box = FindDialog(run.Id());
        EXPECT_FALSE(box) << p.page << ": " << Narrow(MessageOf(box));
        CloseConfirmed(run, mainWindow);
    }
}

TEST_F(ClosingPhotos, AChangedPhotoAsksBeforeItClosesFromItsCloseBoxOrCloseAll)
{
    ASSERT_TRUE(StartFlipped("changed photo.jpg"));
    const ProgramRun& run = *m_run;
    const HWND mainWindow = m_main;
    const std::wstring& path = m_path;
    HWND document = DocumentWindows(FindMdiClient(mainWindow))[0];

    // The close box: the question names the photo; Cancel keeps it open.
    PostMessageW(document, WM_CLOSE, 0, 0);
    HWND question = WaitForQuestion(run);
    ASSERT_TRUE(question) << "the changed photo closed without a question";
    EXPECT_NE(std::wstring::npos, MessageOf(question).find(L"changed photo.jpg")) << Narrow(MessageOf(question));
    EXPECT_EQ(L"保存", TextOf(GetDlgItem(question, IDYES)));
    EXPECT_EQ(L"不保存", TextOf(GetDlgItem(question, IDNO)));
    EXPECT_EQ(L"取消", TextOf(GetDlgItem(question, IDCANCEL)));
    SaveSettledScreenshot(mainWindow, L"close-question.png");
    PressButton(question, IDCANCEL);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(question); }, kStepRounds));
    ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    EXPECT_EQ(1u, PhotoCount(mainWindow));
    EXPECT_EQ(m_written, testsupport::ReadFileBytes(Narrow(path)));

    // Close all, Save: written back as Ctrl+S writes it, then closed.
    Choose(run, mainWindow, ID_FILE_CLOSE_ALL);
    question = WaitForQuestion(run);
    ASSERT_TRUE(question) << "close all closed the changed photo without a question";
    PressButton(question, IDYES);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return PhotoCount(mainWindow) == 0; }, kStepRounds));
    ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    CDibImage saved;
    ASSERT_TRUE(saved.Load(path.c_str(), kJpegType));
    // Flipped: the blue quarter is now at the top left.
    const RGBQUAD corner = saved.GetPixelColor(20, LONG(saved.GetHeight()) - 21);
    EXPECT_EQ(Quarter::Blue, ClassifyPixel(uint32_t(corner.rgbRed) << 16 | corner.rgbGreen << 8 | corner.rgbBlue));

    // Nothing changed is left: the main window keeps its own confirmation.
    CloseConfirmed(run, mainWindow);
}

TEST_F(ClosingPhotos, TheMainWindowAsksForEachChangedPhotoInsteadOfItsConfirmation)
{
    ASSERT_TRUE(StartFlipped("kept.jpg"));
    const ProgramRun& run = *m_run;
    const HWND mainWindow = m_main;

    // Cancel: the program goes on with the photo.
    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    HWND question = WaitForQuestion(run);
    ASSERT_TRUE(question) << "the main window closed over a changed photo without its question: "
                          << Narrow(MessageOf(FindDialog(run.Id())));
    PressButton(question, IDCANCEL);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(question); }, kStepRounds));
    ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    EXPECT_TRUE(run.Running());
    EXPECT_EQ(1u, PhotoCount(mainWindow));

    // Don't save: the program ends, the file as it was.
    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    question = WaitForQuestion(run);
    ASSERT_TRUE(question);
    PressButton(question, IDNO);
    DWORD code = 1;
    ASSERT_TRUE(run.WaitForExit(kExitBoundMs, &code)) << "the program still runs after don't save";
    EXPECT_EQ(0u, code);
    EXPECT_EQ(m_written, testsupport::ReadFileBytes(Narrow(m_path)));
}

}  // namespace
