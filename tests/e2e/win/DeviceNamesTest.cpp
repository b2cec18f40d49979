// A device's name typed into the open and the Save As prompt (a serial or
// printer port, the null device, the console): Return brings a message over
// the prompt that names the cause, the prompt stays with the name, Cancel
// ends it, and the program runs on with its changed photo, which still saves.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "PromptRefusal.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace e2e;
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

    const struct {
        const char* prompt;
        std::vector<const wchar_t*> names;
    } prompts[] = {
        {"Save As", {L"COM1.jpg", L"NUL.png", L"CON"}},
        {"Open", {L"COM1.jpg", L"LPT1.png"}},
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
        for (const wchar_t* name : p.names) {
            ExpectRefused(program, prompt, name, {L"设备", L"“" + std::wstring(name)}, shot);
            shot = nullptr;
        }
        CancelPrompt(program, prompt);
    }

    // The photo is as it was changed, and saves.
    CDibImage saved;
    ASSERT_TRUE(program.SaveAs("after-devices.png", &saved, &why)) << Narrow(why);
    EXPECT_EQ(FlippedPixelsMissed(saved, program.Opened()), 0) << "the saved photo is not the flipped one";
    CloseConfirmed(program.Run(), mainWindow);
}
