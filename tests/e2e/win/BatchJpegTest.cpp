// End to end: the batch JPEG conversion of the real program, with no photo
// open (the main window takes the command). 相片文件 > JPG格式批量转换 on
// the menu bar page, both folders typed, the missing destination made on
// the user's word: every good picture is copied at most 800 x 600, and the
// closing message names the damaged file.
#include "ProgramSteps.h"
#include "TestFiles.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "res/resource.h"
#include "win/TestWindow.h"

#include "framework/AfxString.h"
#include "imagelib/DibImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace e2e;

namespace {

const UINT kBatchJpegCommand = 32928;

// A shown dialog of the program other than `besides`; null when none is.
HWND OtherDialog(DWORD processId, HWND besides)
{
    for (HWND window : TopLevelWindows(processId))
        if (window != besides && ClassOf(window) == L"#32770" && IsWindowVisible(window)) return window;
    return nullptr;
}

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

    const std::wstring exe = ProgramPath();
    MenuBarDriver menu(exe);
    ASSERT_TRUE(menu.Loaded());
    ProgramRun run(exe, L"");
    ASSERT_TRUE(run.Started());
    HWND mainWindow = WaitForMainWindow(run.Id(), kStartRounds);
    ASSERT_TRUE(mainWindow);
    std::wstring why;
    ASSERT_TRUE(menu.Choose(mainWindow, run.Id(), kBatchJpegCommand, &why)) << Narrow(why);
    HWND dialog = WaitForDialog(run.Id(), kStepRounds);
    ASSERT_TRUE(dialog) << "the command showed no dialog";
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
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (question = OtherDialog(run.Id(), dialog)) != nullptr; },
                                       kStepRounds))
        << "no question about the missing folder";
    EXPECT_NE(std::wstring::npos, MessageOf(question).find(out)) << Narrow(MessageOf(question));
    PressButton(question, IDYES);

    HWND closing = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] {
            closing = OtherDialog(run.Id(), dialog);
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
    PressButton(dialog, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(dialog); }, kStepRounds));
    CloseConfirmed(run, mainWindow);
}

}  // namespace
