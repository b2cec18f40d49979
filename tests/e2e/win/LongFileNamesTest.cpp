// A name typed into the open and the Save As prompt that, with its folder,
// makes a path longer than a file can have: Return in the name box brings a
// message over the prompt that names the cause, the prompt stays with the
// name and the program runs on with its changed photo. A name that fits
// still saves and opens, and a save that fails after the prompt leaves no
// file behind.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "SavePrompt.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using namespace e2e;

const UINT kFileOpenCommand = 0xE101;
const int kFolderLength = 200;  // the long current folder's path

std::wstring Letters(size_t n) { return std::wstring(n, L'a'); }

// A folder of kFolderLength characters inside `base`, made of parts a
// folder name can be; empty when it cannot be made.
std::wstring MakeLongFolder(std::wstring folder)
{
    while (folder.size() < size_t(kFolderLength)) {
        folder += L"\\" + std::wstring(std::min<size_t>(100, kFolderLength - folder.size() - 1), L'd');
        CreateDirectoryW(folder.c_str(), nullptr);
    }
    return GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES ? L"" : folder;
}

// The temporary files a save makes beside its target, in C:\.
std::set<std::wstring> TemporaryFilesInRoot()
{
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(L"C:\\tlv*.tmp", &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.insert(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// The pixels of a saved picture that are not the opened one's upside down.
int FlippedPixelsMissed(const CDibImage& saved, const CDibImage& opened)
{
    if (saved.GetWidth() != opened.GetWidth() || saved.GetHeight() != opened.GetHeight()) return -1;
    const LONG top = LONG(opened.GetHeight()) - 1;
    int missed = 0;
    for (LONG y = 0; y <= top; ++y)
        for (LONG x = 0; x < LONG(opened.GetWidth()); ++x) {
            const RGBQUAD got = saved.GetPixelColor(x, y), want = opened.GetPixelColor(x, top - y);
            missed += got.rgbRed != want.rgbRed || got.rgbGreen != want.rgbGreen || got.rgbBlue != want.rgbBlue;
        }
    return missed;
}

// A message box of the process owned by `owner`; null while there is none.
HWND BoxOwnedBy(DWORD processId, HWND owner)
{
    for (HWND wnd : TopLevelWindows(processId))
        if (ClassOf(wnd) == L"#32770" && GetWindow(wnd, GW_OWNER) == owner) return wnd;
    return nullptr;
}

// The text put into the prompt's name box, the box clicked and Return
// pressed as a user does.
void TypeAndReturn(HWND prompt, const std::wstring& text)
{
    HWND name = PromptNameBox(prompt);
    ASSERT_TRUE(name && SetTextOf(name, text)) << "no name box:\n" << Narrow(DescribeControls(prompt));
    ASSERT_TRUE(ClickOn(MiddleOf(name)));
    TypeChord({VK_RETURN});
}

// Into a folder of the prompt, as a typed folder and Return do.
void EnterFolder(HWND prompt, const std::wstring& folder)
{
    TypeAndReturn(prompt, folder);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return TextOf(PromptNameBox(prompt)).empty(); }, kStepRounds))
        << "the prompt did not go into the folder";
}

// A name too long for the folder: the refusal over the prompt names the
// cause and the length, Return closes it, and the prompt stays with the
// name while the program runs on.
void ExpectRefused(const QuarterPhotoRun& program, HWND prompt, const std::wstring& text, int length,
                   const wchar_t* shot = nullptr)
{
    SCOPED_TRACE(std::to_string(length) + " characters");
    TypeAndReturn(prompt, text);
    HWND box = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (box = BoxOwnedBy(program.Id(), prompt)) != nullptr; },
                                       kStepRounds))
        << "no message over the prompt; running: " << program.Run().Running() << "; the program shows:\n"
        << Narrow(DescribeTopLevelWindows(program.Id()));
    const std::wstring message = MessageOf(box);
    EXPECT_NE(message.find(L"文件名太长"), std::wstring::npos) << Narrow(message);
    EXPECT_NE(message.find(L" " + std::to_wstring(length) + L" "), std::wstring::npos) << Narrow(message);
    if (shot) SaveSettledScreenshot(program.MainWindow(), shot);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return GetForegroundWindow() == box; }, kStepRounds))
        << "the message is not in front";
    TypeChord({VK_RETURN});
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(box); }, kStepRounds)) << "Return left the message";
    EXPECT_TRUE(program.Run().Running()) << "the program ended";
    ASSERT_TRUE(IsWindow(prompt)) << "the prompt went";
    EXPECT_EQ(TextOf(PromptNameBox(prompt)), text) << "the name box lost the name";
}

}  // namespace

TEST(LongFileNames, APathTooLongIsRefusedOverThePromptAndTheChangedPhotoStays)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    const HWND mainWindow = program.MainWindow();
    const DWORD id = program.Id();
    const std::wstring photoFolder = program.File("").substr(0, program.File("").size() - 1);
    const std::wstring longFolder = MakeLongFolder(photoFolder);
    ASSERT_FALSE(longFolder.empty()) << "cannot make a folder of " << kFolderLength << " characters";
    std::wstring why;
    ASSERT_TRUE(program.Menu().Choose(mainWindow, id, ID_IMAGE_FLIP, &why)) << Narrow(why);
    ASSERT_TRUE(WaitToSee(program.View(), [](const Seen& s) { return s.layout == kFlipped; }).layout == kFlipped)
        << "the flip did not show";

    // Save As: a full path of 268 and of 300, then a name that makes 300
    // with the long folder the prompt is in.
    ASSERT_TRUE(program.Menu().Choose(mainWindow, id, ID_FILE_SAVE_AS_PICTURE, &why)) << Narrow(why);
    HWND prompt = WaitForDialog(id, kStepRounds);
    ASSERT_TRUE(prompt) << "Save As showed no prompt";
    ExpectRefused(program, prompt, L"C:\\" + Letters(261) + L".png", 268, L"long-name-refused.png");
    ExpectRefused(program, prompt, L"C:\\" + Letters(293) + L".png", 300);
    EnterFolder(prompt, longFolder);
    ExpectRefused(program, prompt, Letters(95) + L".png", 300);
    // A name that fits is saved, flipped as the photo shows.
    const std::wstring savedPath = program.File("saved.png");
    ASSERT_TRUE(AnswerSavePrompt(prompt, L"PNG", savedPath, &why)) << Narrow(why);
    CDibImage saved;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return SendBounded(mainWindow, WM_NULL) != -1 && saved.Load(savedPath.c_str(), kPngType); }, kStepRounds))
        << "nothing saved at " << Narrow(savedPath) << "; the program shows:\n" << Narrow(DescribeTopLevelWindows(id));
    EXPECT_EQ(FlippedPixelsMissed(saved, program.Opened()), 0) << "the saved photo is not the flipped one";

    // A name that fits the prompt but not the disk (a name part of 256
    // characters): the save fails with a message, and leaves no file.
    const std::set<std::wstring> temporaryBefore = TemporaryFilesInRoot();
    ASSERT_TRUE(program.Menu().Choose(mainWindow, id, ID_FILE_SAVE_AS_PICTURE, &why)) << Narrow(why);
    prompt = WaitForDialog(id, kStepRounds);
    ASSERT_TRUE(prompt) << "Save As showed no prompt";
    ASSERT_TRUE(AnswerSavePrompt(prompt, L"PNG", L"C:\\" + Letters(252) + L".png", &why)) << Narrow(why);
    HWND failure = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return (failure = FindDialog(id)) != nullptr && failure != prompt && PromptNameBox(failure) == nullptr; },
        kStepRounds))
        << "the failed save said nothing; the program shows:\n" << Narrow(DescribeTopLevelWindows(id));
    EXPECT_EQ(TemporaryFilesInRoot(), temporaryBefore) << "a temporary file in C:\\ while the failure is told";
    PressButton(failure, IDOK);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !FindDialog(id) && SendBounded(mainWindow, WM_NULL) != -1; },
                                       kStepRounds))
        << "the message stays; the program shows:\n" << Narrow(DescribeTopLevelWindows(id));
    EXPECT_EQ(TemporaryFilesInRoot(), temporaryBefore) << "the failed save left a temporary file in C:\\";

    // The open prompt, from Ctrl+O: the same paths are refused there, and a
    // photo that fits opens beside the changed one.
    const std::wstring secondPath = program.File("second.jpg");
    ASSERT_TRUE(WritePhoto(secondPath));
    TypeChord({VK_CONTROL, 'O'});
    prompt = WaitForDialog(id, kStepRounds);
    ASSERT_TRUE(prompt) << "Ctrl+O showed no prompt";
    ExpectRefused(program, prompt, L"C:\\" + Letters(261) + L".jpg", 268);
    EnterFolder(prompt, longFolder);
    ExpectRefused(program, prompt, Letters(95) + L".jpg", 300);
    TypeAndReturn(prompt, secondPath);
    EXPECT_EQ(WaitForDocuments(mainWindow, 2, kStepRounds).size(), 2u) << "the photo that fits did not open";
    CloseConfirmed(program.Run(), mainWindow);
}
