// A device's name typed into the open and the Save As prompt (a serial or
// printer port, the null device, the console), or a name no file can have (a
// tab in it, only spaces): Return brings a message over the prompt that
// names the cause, the prompt stays with the name, Cancel ends it, and the
// program runs on with its changed photo, which still saves, also under a
// name with dots and spaces at its end, in the type chosen.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "PromptRefusal.h"
#include "SavePrompt.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
using namespace e2e;

// The names of the files whose path starts so, one a line, in order.
std::wstring FilesStartingWith(const std::wstring& start)
{
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE find = FindFirstFileW((start + L"*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do names.insert(found.cFileName);
        while (FindNextFileW(find, &found));
        FindClose(find);
    }
    std::wstring listed;
    for (const std::wstring& name : names) listed += name + L"\n";
    return listed;
}

}  // namespace

TEST(DeviceNames, ADeviceNameIsRefusedOverThePromptAndTheChangedPhotoStays)
{
    QuarterPhotoRun program;
    ASSERT_TRUE(program.Ready()) << "no upright photo";
    const HWND mainWindow = program.MainWindow();
    const DWORD id = program.Id();
    std::wstring why;
    ASSERT_TRUE(program.Menu().Choose(mainWindow, id, ID_IMAGE_FLIP, &why)) << Narrow(why);
    ASSERT_TRUE(WaitToSee(program.View(), [](const Seen& s) { return s.layout == kFlipped; }).layout == kFlipped)
        << "the flip did not show";

    const std::wstring kDevice = L"设备";
    const struct {
        const char* prompt;
        std::vector<std::pair<std::wstring, std::wstring>> names;  // typed, and the cause said
    } prompts[] = {
        {"Save As",
         {{L"COM1.jpg", kDevice},
          {L"NUL.png", kDevice},
          {L"CON", kDevice},
          {L"CONIN$.jpg", kDevice},
          {L"trail\tmap.jpg", L"制表符"},
          {L"   ", L"点和空格"}}},
        {"Open", {{L"COM1.jpg", kDevice}, {L"LPT1.png", kDevice}, {L"CONOUT$", kDevice}}},
    };
    const wchar_t* shot = L"device-name-refused.png";
    for (const auto& p : prompts) {
        SCOPED_TRACE(p.prompt);
        if (p.prompt == std::string("Open"))
            TypeChord({VK_CONTROL, 'O'});
        else
            ASSERT_TRUE(program.Menu().Choose(mainWindow, id, ID_FILE_SAVE_AS_PICTURE, &why)) << Narrow(why);
        const HWND prompt = WaitForDialog(id, kStepRounds);
        ASSERT_TRUE(prompt) << "no prompt";
        for (const auto& name : p.names) {
            ExpectRefused(program, prompt, name.first, {name.second, L"“" + name.first}, shot);
            shot = nullptr;
        }
        CancelPrompt(program, prompt);
    }

    // A name with dots and spaces at its end is written as the system takes
    // it, in the type chosen.
    ASSERT_TRUE(program.Menu().Choose(mainWindow, id, ID_FILE_SAVE_AS_PICTURE, &why)) << Narrow(why);
    const HWND prompt = WaitForDialog(id, kStepRounds);
    ASSERT_TRUE(prompt) << "no prompt";
    ASSERT_TRUE(AnswerSavePrompt(prompt, L"JPG", program.File("trail.jpg. ."), &why)) << Narrow(why);
    CDibImage trail;
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] { return SendBounded(mainWindow, WM_NULL) != -1 && trail.Load(program.File("trail.jpg").c_str(), kJpegType); },
        kStepRounds))
        << "no JPEG trail.jpg; the folder holds:\n" << Narrow(FilesStartingWith(program.File("trail")));
    EXPECT_EQ(FilesStartingWith(program.File("trail")), L"trail.jpg\n");
    EXPECT_EQ(kJpegType, trail.GetType());

    // The photo is as it was changed, and saves.
    CDibImage saved;
    ASSERT_TRUE(program.SaveAs("after-devices.png", &saved, &why)) << Narrow(why);
    EXPECT_EQ(FlippedPixelsMissed(saved, program.Opened()), 0) << "the saved photo is not the flipped one";
    CloseConfirmed(program.Run(), mainWindow);
}
