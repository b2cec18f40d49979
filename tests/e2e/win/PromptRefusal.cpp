/*
 * Steps that drive a file prompt with mouse clicks and key presses and check what it does.
 * TypeAndReturn is the shared entry step: EnterFolder expects the prompt to accept the text and
 * ExpectRefused expects a message box over it. Each wait pumps messages until a condition holds or
 * kStepRounds runs out, since the program answers in its own time.
 */
#include "PromptRefusal.h"

#include "SavePrompt.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"

#include <gtest/gtest.h>

namespace e2e {

// The prompt and a message box can share the dialog class, so the owner is what tells a message
// over this prompt from other dialogs.
HWND BoxOwnedBy(DWORD processId, HWND owner)
{
    for (HWND wnd : TopLevelWindows(processId))
        if (ClassOf(wnd) == L"#32770" && GetWindow(wnd, GW_OWNER) == owner) return wnd;
    return nullptr;
}

// A failed ASSERT leaves only this function; the caller goes on to its own waits.
void TypeAndReturn(HWND prompt, const std::wstring& text)
{
    HWND name = PromptNameBox(prompt);
    ASSERT_TRUE(name && SetTextOf(name, text)) << "no name box:\n" << Narrow(DescribeControls(prompt));
    ASSERT_TRUE(ClickOn(MiddleOf(name)));
    TypeChord({VK_RETURN});
}

void EnterFolder(HWND prompt, const std::wstring& folder)
{
    TypeAndReturn(prompt, folder);
    // An emptied name box is the sign that the folder was entered.
    EXPECT_TRUE(testsupport::PumpUntil([&] { return TextOf(PromptNameBox(prompt)).empty(); }, kStepRounds))
        << "the prompt did not go into the folder";
}

void ExpectRefused(const QuarterPhotoRun& program, HWND prompt, const std::wstring& text,
                   const std::vector<std::wstring>& said, const wchar_t* shot)
{
    SCOPED_TRACE(Narrow(text.substr(0, 40)));
    TypeAndReturn(prompt, text);
    HWND box = nullptr;
    // The condition also stores the box it finds, for the steps below.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (box = BoxOwnedBy(program.Id(), prompt)) != nullptr; },
                                       kStepRounds))
        << "no message over the prompt; running: " << program.Run().Running() << "; the program shows:\n"
        << Narrow(DescribeTopLevelWindows(program.Id()));
    const std::wstring message = MessageOf(box);
    for (const std::wstring& part : said) EXPECT_NE(message.find(part), std::wstring::npos) << Narrow(message);
    if (shot) SaveSettledScreenshot(program.MainWindow(), shot);
    // Return goes to the window in front, so pressing it earlier could reach the prompt instead.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return GetForegroundWindow() == box; }, kStepRounds))
        << "the message is not in front";
    TypeChord({VK_RETURN});
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(box); }, kStepRounds)) << "Return left the message";
    EXPECT_TRUE(program.Run().Running()) << "the program ended";
    ASSERT_TRUE(IsWindow(prompt)) << "the prompt went";
    EXPECT_EQ(TextOf(PromptNameBox(prompt)), text) << "the name box lost the name";
}

void CancelPrompt(const QuarterPhotoRun& program, HWND prompt)
{
    PressButton(prompt, IDCANCEL);
    const DWORD id = program.Id();
    // The WM_NULL is sent only once no dialog is found; -1 means the program did not answer it.
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return !FindDialog(id) && SendBounded(program.MainWindow(), WM_NULL) != -1; }, kStepRounds))
        << "the prompt stays; the program shows:\n" << Narrow(DescribeTopLevelWindows(id));
}

int FlippedPixelsMissed(const CDibImage& saved, const CDibImage& opened)
{
    if (saved.GetWidth() != opened.GetWidth() || saved.GetHeight() != opened.GetHeight()) return -1;
    const LONG top = LONG(opened.GetHeight()) - 1;
    int missed = 0;
    for (LONG y = 0; y <= top; ++y)
        for (LONG x = 0; x < LONG(opened.GetWidth()); ++x) {
            // With 200 rows, row 0 of the saved picture is compared with row 199 of the opened
            // one. Only the colour channels count.
            const RGBQUAD got = saved.GetPixelColor(x, y), want = opened.GetPixelColor(x, top - y);
            missed += got.rgbRed != want.rgbRed || got.rgbGreen != want.rgbGreen || got.rgbBlue != want.rgbBlue;
        }
    return missed;
}

}  // namespace e2e
