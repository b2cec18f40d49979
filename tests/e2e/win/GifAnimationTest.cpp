// End to end: the GIF animation maker of the real program. Two photos open,
// three frames inserted from them with their own delays, OK and the save
// prompt: the file holds the three frames in list order at the first one's
// size, with the delays, looping, each frame the picture it was inserted
// from within the quantisation's error.
#include "ProgramSteps.h"
#include "QuarterPhoto.h"
#include "SavePrompt.h"
#include "TestFiles.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "imagelib/DibImageGIF.h"
#include "imagelib/DibIOFile.h"
#include "res/resource.h"
#include "win/TestWindow.h"

#include "framework/AfxString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace e2e;

namespace {


// The largest difference of a colour channel between the frame and the
// photo, which the frame shows scaled from (photo to frame size, nearest).
int LargestError(const CDibImage& frame, const CDibImage& photo)
{
    const LONG w = LONG(frame.GetWidth()), h = LONG(frame.GetHeight());
    int worst = 0;
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            // Away from the quarters' borders, where the scaling blends.
            const LONG px = x * LONG(photo.GetWidth()) / w, py = y * LONG(photo.GetHeight()) / h;
            if (std::abs(2 * x - w) < 8 || std::abs(2 * y - h) < 8) continue;
            const RGBQUAD a = frame.GetPixelColor(x, y), b = photo.GetPixelColor(px, py);
            worst = std::max({worst, std::abs(a.rgbRed - b.rgbRed), std::abs(a.rgbGreen - b.rgbGreen),
                              std::abs(a.rgbBlue - b.rgbBlue)});
        }
    return worst;
}

TEST(GifAnimationProgram, TwoPhotosThreeFramesOkWritesTheAnimation)
{
    testsupport::TempDir dir;
    const std::wstring exe = ProgramPath();
    MenuBarDriver menu(exe);
    ASSERT_TRUE(menu.Loaded());
    // The first photo is the larger: every frame takes its size.
    const std::wstring first = CString::FromUtf8(dir.File("first photo.jpg")).GetString(),
                       second = CString::FromUtf8(dir.File("second.jpg")).GetString();
    CDibImage photos[2] = {MakeQuarterPhoto(160, 80), MakeQuarterPhoto(80, 40)};
    photos[1].Mirror();
    for (int i = 0; i < 2; ++i) {
        photos[i].SetJpegQuality(100);
        ASSERT_TRUE(photos[i].Save((i ? second : first).c_str(), kJpegType));
        // The frames show the photos as the program read them.
        ASSERT_TRUE(photos[i].Load((i ? second : first).c_str(), kJpegType));
    }
    ProgramRun run(exe, Quoted(first) + L" " + Quoted(second));
    ASSERT_TRUE(run.Started());
    HWND mainWindow = WaitForMainWindow(run.Id(), kStartRounds);
    ASSERT_TRUE(mainWindow);
    ASSERT_EQ(2u, WaitForDocuments(mainWindow, 2, kStepRounds).size());

    std::wstring why;
    ASSERT_TRUE(menu.Choose(mainWindow, run.Id(), ID_GIF_ANIMATION, &why)) << Narrow(why);
    HWND dialog = WaitForDialog(run.Id(), kStepRounds);
    ASSERT_TRUE(dialog) << "the command showed no dialog";
    HWND open = FindDescendant(dialog, IDC_GIF_OPEN_PICTURES), frames = FindDescendant(dialog, IDC_GIF_FRAMES);
    HWND delay = FindDescendant(dialog, IDC_GIF_DELAY);
    ASSERT_TRUE(open && frames && delay) << Narrow(DescribeControls(dialog));
    ASSERT_EQ(2, SendBounded(open, LB_GETCOUNT));

    // The open pictures are listed by title in the order they were opened.
    const struct {
        int picture;
        const wchar_t* delay;
    } inserted[] = {{0, L"20"}, {1, L"75"}, {0, L"120"}};
    for (int i = 0; i < 3; ++i) {
        SendBounded(open, LB_SETCURSEL, WPARAM(inserted[i].picture));
        PressButton(dialog, IDC_GIF_INSERT);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return SendBounded(frames, LB_GETCOUNT) == i + 1; }, kStepRounds));
        ASSERT_TRUE(SetTextOf(delay, inserted[i].delay));
    }

    // The second frame chosen shows its delay and its photo in the preview.
    SendBounded(frames, LB_SETCURSEL, 1);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_GIF_FRAMES, LBN_SELCHANGE), LPARAM(frames));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return TextOf(delay) == L"75"; }, kStepRounds));
    SaveSettledScreenshot(dialog, L"gif-maker.png");

    const std::wstring path = CString::FromUtf8(dir.File("动画.gif")).GetString();
    PressButton(dialog, IDOK);
    HWND prompt = nullptr;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return (prompt = FindDialog(run.Id())) != nullptr && prompt != dialog; }, kStepRounds))
        << "OK showed no save prompt";
    ASSERT_TRUE(AnswerSavePrompt(prompt, L"GIF", path, &why)) << Narrow(why);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(dialog); }, kStepRounds))
        << "the dialog stayed open: " << Narrow(TextOf(FindDialog(run.Id())));

    // Looping is the dialog's first choice: the looping extension follows
    // the header, the screen descriptor and the global colour table.
    {
        CDibIOFile file;
        ASSERT_TRUE(file.Open(Narrow(path).c_str(), "rb"));
        std::string bytes(1024, '\0');
        bytes.resize(file.Read(&bytes[0], 1, bytes.size()));
        EXPECT_NE(std::string::npos, bytes.find("NETSCAPE2.0"));
    }
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        CDibIOFile file;
        ASSERT_TRUE(file.Open(Narrow(path).c_str(), "rb"));
        CDibImageGIF gif;
        gif.SetFrame(f);
        ASSERT_TRUE(gif.Decode(&file)) << gif.GetLastError();
        EXPECT_EQ(3, gif.GetNumFrames());
        EXPECT_EQ(DWORD(_wtoi(inserted[f].delay)), gif.GetFrameDelay());
        ASSERT_EQ(160u, gif.GetWidth());
        ASSERT_EQ(80u, gif.GetHeight());
        EXPECT_LE(LargestError(gif, photos[inserted[f].picture]), 40);
    }
    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    HWND box = WaitForDialog(run.Id(), kStepRounds);
    if (box) PressButton(box, IDOK);
    EXPECT_TRUE(run.WaitForExit(15000));
}

}  // namespace
