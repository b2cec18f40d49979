// A name typed into the open and the Save As prompt that, with its folder,
// makes a path longer than a file can have: Return in the name box brings a
// message over the prompt that names the cause, the prompt stays with the
// name and the program runs on with its changed photo. A name part longer
// than a disk takes is refused there too, leaving no file behind; a name
// that fits still saves and opens.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "PromptRefusal.h"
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

// A name too long for the folder: the refusal names the cause and the
// path's length.
void ExpectTooLong(const QuarterPhotoRun& program, HWND prompt, const std::wstring& text, int length,
                   const wchar_t* shot = nullptr)
{
    ExpectRefused(program, prompt, text, {L"文件名太长", L" " + std::to_wstring(length) + L" "}, shot);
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
    ExpectTooLong(program, prompt, L"C:\\" + Letters(261) + L".png", 268, L"long-name-refused.png");
    ExpectTooLong(program, prompt, L"C:\\" + Letters(293) + L".png", 300);
    EnterFolder(prompt, longFolder);
    ExpectTooLong(program, prompt, Letters(95) + L".png", 300);
    // A name that fits is saved, flipped as the photo shows.
    const std::wstring savedPath = program.File("saved.png");
    ASSERT_TRUE(AnswerSavePrompt(prompt, L"PNG", savedPath, &why)) << Narrow(why);
    CDibImage saved;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return SendBounded(mainWindow, WM_NULL) != -1 && saved.Load(savedPath.c_str(), kPngType); }, kStepRounds))
        << "nothing saved at " << Narrow(savedPath) << "; the program shows:\n" << Narrow(DescribeTopLevelWindows(id));
    EXPECT_EQ(FlippedPixelsMissed(saved, program.Opened()), 0) << "the saved photo is not the flipped one";

    // A path that fits with a name part of 256 characters, which no disk
    // takes: refused over the prompt for the part, before any file is made.
    const std::set<std::wstring> temporaryBefore = TemporaryFilesInRoot();
    ASSERT_TRUE(program.Menu().Choose(mainWindow, id, ID_FILE_SAVE_AS_PICTURE, &why)) << Narrow(why);
    prompt = WaitForDialog(id, kStepRounds);
    ASSERT_TRUE(prompt) << "Save As showed no prompt";
    ExpectTooLong(program, prompt, L"C:\\" + Letters(252) + L".png", 256);
    EXPECT_EQ(TemporaryFilesInRoot(), temporaryBefore) << "a temporary file in C:\\ for a name no disk takes";
    CancelPrompt(program, prompt);

    // The open prompt, from Ctrl+O: the same paths are refused there, and a
    // photo that fits opens beside the changed one.
    const std::wstring secondPath = program.File("second.jpg");
    ASSERT_TRUE(WritePhoto(secondPath));
    TypeChord({VK_CONTROL, 'O'});
    prompt = WaitForDialog(id, kStepRounds);
    ASSERT_TRUE(prompt) << "Ctrl+O showed no prompt";
    ExpectTooLong(program, prompt, L"C:\\" + Letters(261) + L".jpg", 268);
    EnterFolder(prompt, longFolder);
    ExpectTooLong(program, prompt, Letters(95) + L".jpg", 300);
    TypeAndReturn(prompt, secondPath);
    EXPECT_EQ(WaitForDocuments(mainWindow, 2, kStepRounds).size(), 2u) << "the photo that fits did not open";
    CloseConfirmed(program.Run(), mainWindow);
}
