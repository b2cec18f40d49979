// End to end: the batch JPEG conversion of the real program, with no photo
// open (the main window takes the command). 相片文件 > JPG格式批量转换 on
// the menu bar page, both folders typed, the missing destination made on
// the user's word: every good picture is copied at most 800 x 600, and the
// closing message names the damaged file. Folders chosen with 浏览 (the
// source typed into the browser with a backslash at its end, as the
// browser gives some folders, the destination the tree's choice) convert
// as well.
#include "ProgramSteps.h"
#include "TestFiles.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"
#include "res/resource.h"
#include "win/TestWindow.h"

#include "framework/AfxString.h"
#include "imagelib/DibImage.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace e2e;

namespace {

const UINT kBatchJpegCommand = 32928;
// The path box the program adds above the browser's folder tree.
const int kBrowserPathBox = 14148;

// A shown dialog of the program other than `besides`; null when none is.
HWND OtherDialog(DWORD processId, HWND besides)
{
    for (HWND window : TopLevelWindows(processId))
        if (window != besides && ClassOf(window) == L"#32770" && IsWindowVisible(window)) return window;
    return nullptr;
}

// The program started with no photo, and its batch dialog chosen from the
// menu bar page.
class BatchDialogProgram {
public:
    BatchDialogProgram() : m_menu(ProgramPath()), m_run(ProgramPath(), L"")
    {
        if (!m_menu.Loaded() || !m_run.Started()) {
            m_why = L"the program did not start";
            return;
        }
        m_main = WaitForMainWindow(m_run.Id(), kStartRounds);
        if (!m_main) m_why = L"no main window";
        else if (m_menu.Choose(m_main, m_run.Id(), kBatchJpegCommand, &m_why))
            m_dialog = WaitForDialog(m_run.Id(), kStepRounds);
        if (m_main && !m_dialog && m_why.empty()) m_why = L"the command showed no dialog";
    }

    // The dialog; null, with why, when it did not come.
    HWND Dialog() const { return m_dialog; }
    const std::wstring& Why() const { return m_why; }
    DWORD Id() const { return m_run.Id(); }
    // The dialog closed with its 取消, then the program.
    void Close()
    {
        PressButton(m_dialog, IDOK);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(m_dialog); }, kStepRounds));
        CloseConfirmed(m_run, m_main);
    }

private:
    MenuBarDriver m_menu;
    ProgramRun m_run;
    HWND m_main = nullptr, m_dialog = nullptr;
    std::wstring m_why;
};

TEST(BatchJpegProgram, TypedFoldersConvertEveryGoodPictureAndNameTheDamagedOne)
{
    testsupport::TempDir dir;
    const std::wstring folder = CString::FromUtf8(dir.Path()).GetString();
    const std::wstring source = folder + L"\\源相片", outParent = folder + L"\\输出", out = outParent + L"\\jpg";
    ASSERT_TRUE(CreateDirectoryW(source.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(outParent.c_str(), nullptr));
    ASSERT_TRUE(WritePhoto(source + L"\\big.jpg", 1600, 1000));
    ASSERT_TRUE(WritePhoto(source + L"\\small.jpg", 400, 200));
    CDibImage png = MakeQuarterPhoto(1000, 900);
    ASSERT_TRUE(png.Save((source + L"\\假日.2010.png").c_str(), 4));
    // A photo cut short in the middle of its data.
    {
        CDibImage photo = MakeQuarterPhoto(800, 800);
        BYTE* bytes = nullptr;
        LONG size = 0;
        ASSERT_TRUE(photo.Encode(bytes, size, kJpegType));
        FILE* file = _wfopen((source + L"\\damaged.jpg").c_str(), L"wb");
        ASSERT_TRUE(file);
        fwrite(bytes, 1, size_t(size / 2), file);
        fclose(file);
        free(bytes);
    }

    BatchDialogProgram program;
    HWND dialog = program.Dialog();
    ASSERT_TRUE(dialog) << Narrow(program.Why());
    HWND sourceBox = FindDescendant(dialog, IDC_ALLTO_SOURCE), outBox = FindDescendant(dialog, IDC_ALLTO_DESTINATION);
    ASSERT_TRUE(sourceBox && outBox) << Narrow(DescribeControls(dialog));
    EXPECT_EQ(L"800", TextOf(FindDescendant(dialog, IDC_ALLTO_WIDTH)));
    EXPECT_EQ(L"600", TextOf(FindDescendant(dialog, IDC_ALLTO_HEIGHT)));
    ASSERT_TRUE(SetTextOf(sourceBox, source));
    ASSERT_TRUE(SetTextOf(outBox, out));
    SaveSettledScreenshot(dialog, L"batch-jpeg.png");

    PressButton(dialog, IDC_ALLTO_START);
    // The missing destination is offered for creation.
    HWND question = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (question = OtherDialog(program.Id(), dialog)) != nullptr; },
                                       kStepRounds))
        << "no question about the missing folder";
    EXPECT_NE(std::wstring::npos, MessageOf(question).find(out)) << Narrow(MessageOf(question));
    PressButton(question, IDYES);

    HWND closing = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            closing = OtherDialog(program.Id(), dialog);
            return closing && closing != question;
        },
        kStartRounds))
        << "no closing message";
    const std::wstring message = MessageOf(closing);
    EXPECT_NE(std::wstring::npos, message.find(L"damaged.jpg")) << Narrow(message);
    for (const wchar_t* good : {L"big.jpg", L"small.jpg", L"假日.2010.png"})
        EXPECT_EQ(std::wstring::npos, message.find(good)) << Narrow(message);

    const struct {
        const wchar_t* name;
        DWORD width, height;
    } copies[] = {{L"big.jpg", 800, 500}, {L"small.jpg", 400, 200}, {L"假日.2010.jpg", 666, 600}};
    for (const auto& c : copies) {
        CDibImage copy;
        ASSERT_TRUE(copy.Load((out + L"\\" + c.name).c_str(), 3)) << Narrow(c.name);
        EXPECT_EQ(c.width, copy.GetWidth()) << Narrow(c.name);
        EXPECT_EQ(c.height, copy.GetHeight()) << Narrow(c.name);
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((out + L"\\damaged.jpg").c_str()));

    PressButton(closing, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(closing); }, kStepRounds));
    program.Close();
}

// The folder browser the program shows, once its path box holds a folder
// (the tree's selection, or the one typed); null when it did not come
// within the bound.
HWND WaitForFilledBrowser(DWORD processId, HWND besides, const std::wstring& typed)
{
    HWND browser = nullptr;
    testsupport::PumpUntil(
        [&] {
            browser = OtherDialog(processId, besides);
            HWND box = browser ? FindDescendant(browser, kBrowserPathBox) : nullptr;
            if (box && !typed.empty() && TextOf(box) != typed) SetTextOf(box, typed);
            return box && !TextOf(box).empty();
        },
        kStepRounds);
    return browser && !TextOf(FindDescendant(browser, kBrowserPathBox)).empty() ? browser : nullptr;
}

TEST(BatchJpegProgram, FoldersChosenWithTheBrowserConvert)
{
    testsupport::TempDir dir;
    const std::wstring source = CString::FromUtf8(dir.Path()).GetString() + std::wstring(L"\\源相片");
    ASSERT_TRUE(CreateDirectoryW(source.c_str(), nullptr));
    ASSERT_TRUE(WritePhoto(source + L"\\wide.jpg", 1600, 1000));
    // The user's documents folder, a shell folder of the tree.
    wchar_t documents[MAX_PATH] = {};
    ASSERT_EQ(S_OK, SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents));
    const std::wstring copy = std::wstring(documents) + L"\\wide.jpg";
    DeleteFileW(copy.c_str());

    BatchDialogProgram program;
    HWND dialog = program.Dialog();
    ASSERT_TRUE(dialog) << Narrow(program.Why());
    // The source typed into the browser's box with a backslash at its end;
    // the destination the tree's choice where the browser opens, on the
    // folder in the dialog's box.
    const struct {
        int box, browse;
        std::wstring opensOn, typed;
    } folders[] = {{IDC_ALLTO_SOURCE, IDC_ALLTO_BROWSE_SOURCE, source, source + L"\\"},
                   {IDC_ALLTO_DESTINATION, IDC_ALLTO_BROWSE_DESTINATION, documents, L""}};
    for (const auto& f : folders) {
        HWND box = FindDescendant(dialog, f.box);
        ASSERT_TRUE(box && SetTextOf(box, f.opensOn));
        ASSERT_TRUE(ClickOn(MiddleOf(FindDescendant(dialog, f.browse))));
        HWND browser = WaitForFilledBrowser(program.Id(), dialog, f.typed);
        ASSERT_TRUE(browser) << "no browser with a folder in its box: " << Narrow(DescribeTopLevelWindows(program.Id()));
        const std::wstring given = TextOf(FindDescendant(browser, kBrowserPathBox));
        ASSERT_TRUE(ClickOn(MiddleOf(FindDescendant(browser, IDOK))));
        // Taken: the browser goes with no refusal, and the box shows its folder.
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(browser); }, kStepRounds))
            << Narrow(given) << " was refused: " << Narrow(DescribeTopLevelWindows(program.Id()));
        EXPECT_EQ(given, TextOf(box));
        EXPECT_EQ(nullptr, OtherDialog(program.Id(), dialog)) << Narrow(DescribeTopLevelWindows(program.Id()));
    }
    SaveSettledScreenshot(dialog, L"batch-jpeg-browsed.png");

    PressButton(dialog, IDC_ALLTO_START);
    HWND closing = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (closing = OtherDialog(program.Id(), dialog)) != nullptr; },
                                       kStartRounds))
        << "no closing message";
    CDibImage converted;
    const bool loaded = converted.Load(copy.c_str(), 3);
    DeleteFileW(copy.c_str());
    ASSERT_TRUE(loaded) << "no copy in " << Narrow(documents) << ": " << Narrow(MessageOf(closing));
    EXPECT_EQ(800u, converted.GetWidth());
    EXPECT_EQ(500u, converted.GetHeight());
    PressButton(closing, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(closing); }, kStepRounds));
    program.Close();
}

}  // namespace
