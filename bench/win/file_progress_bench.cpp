// Timing of the real program writing and reading a 6000 x 4000 photo as a
// user meets it, driven from outside as the end-to-end test drives it:
// Save As GIF and TIFF of the opened JPEG, then opening copies of the
// three files through the open prompt. Each step is timed from the prompt's OK (the
// input) to the bottom bar's progress first shown, to the bar gone again,
// and to the settled screen (the main window's picture unchanged for a
// quiet spell, the program answering), with the longest spell in between in
// which that picture did not change at all. Prints a table.
#include "BenchPhotoFile.h"
#include "SavePrompt.h"
#include "bench/BenchPhoto.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "res/resource.h"

#include "WinTiming.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

const double kStartBoundMs = 90000;
const double kStepBoundMs = 120000;
// The main window's picture must stay unchanged this long, the program
// answering, to count as settled.
const double kQuietMs = 1500;
const int kPromptRounds = 1500;
const UINT kFileOpen = 0xE101;  // the framework's File Open

struct StepTimes {
    double barShown = -1;  // from OK to the progress bar first shown; -1: never
    double barGone = -1;   // to the bar hidden again
    double settled = -1;   // to the last change before the quiet spell
    double stillest = 0;   // the longest spell without a change before settling
};

bool SameCapture(const testsupport::Capture& a, const testsupport::Capture& b)
{
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// Watches the main window from `start` until it has settled with `done`
// true: the program answers, its picture stays the same for the quiet spell.
StepTimes Watch(HWND mainWindow, HWND progress, double start, const std::function<bool()>& done)
{
    StepTimes times;
    testsupport::Capture last = e2e::CaptureVisibleClient(mainWindow);
    double lastChange = start;
    while (NowMs() - start < kStepBoundMs) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        const double now = NowMs();
        const bool shown = IsWindowVisible(progress) != FALSE;
        if (shown && times.barShown < 0) times.barShown = now - start;
        if (!shown && times.barShown >= 0 && times.barGone < 0) times.barGone = now - start;
        const testsupport::Capture shot = e2e::CaptureVisibleClient(mainWindow);
        if (!SameCapture(shot, last)) {
            times.stillest = std::max(times.stillest, now - lastChange);
            lastChange = now;
            last = shot;
            continue;
        }
        if (now - lastChange >= kQuietMs && e2e::SendBounded(mainWindow, WM_NULL) != -1 && done()) {
            times.settled = lastChange - start;
            return times;
        }
    }
    return times;
}

void Row(const std::string& step, const StepTimes& t)
{
    std::printf("%-34s %10.0f %10.0f %10.0f %10.0f\n", step.c_str(), t.barShown, t.barGone, t.settled, t.stillest);
}

std::wstring Folder(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\') + 1); }

// Answers the open prompt with the path; false when it has no name box.
bool AnswerOpenPrompt(HWND prompt, const std::wstring& path)
{
    const HWND name = e2e::PromptNameBox(prompt);
    if (!name || !e2e::SetTextOf(name, path)) return false;
    e2e::PressButton(prompt, IDOK);
    return true;
}

}  // namespace

int main()
{
    const CBenchPhotoFile photo(BenchPhoto());
    if (!photo.Written()) return 1;
    e2e::ProgramRun run(e2e::ProgramPath(), e2e::Quoted(photo.Path()));
    if (!run.Started()) {
        std::printf("cannot start the program\n");
        return 1;
    }
    const HWND mainWindow = e2e::WaitForMainWindow(run.Id(), int(kStartBoundMs / 10));
    const HWND client = mainWindow ? e2e::FindMdiClient(mainWindow) : nullptr;
    const HWND progress = mainWindow ? e2e::FindDescendant(mainWindow, IDC_OPENLIST_PROGRESS) : nullptr;
    if (!client || !progress || e2e::WaitForDocuments(mainWindow, 1, int(kStartBoundMs / 10)).empty()) {
        std::printf("the program showed no photo\n");
        return 1;
    }
    Watch(mainWindow, progress, NowMs(), [] { return true; });

    std::printf("6000 x 4000 photo, ms from OK  %10s %10s %10s %10s\n", "bar shown", "bar gone", "settled",
                "stillest");
    const std::wstring folder = Folder(photo.Path());
    const struct {
        const char* step;
        const wchar_t* type;
        const wchar_t* name;
    } saves[] = {{"Save As GIF", L"GIF", L"bench-saved.gif"}, {"Save As TIFF", L"TIF", L"bench-saved.tif"}};
    for (const auto& s : saves) {
        const std::wstring path = folder + s.name;
        DeleteFileW(path.c_str());
        PostMessageW(mainWindow, WM_COMMAND, ID_FILE_SAVE_AS_PICTURE, 0);
        const HWND prompt = e2e::WaitForDialog(run.Id(), kPromptRounds);
        std::wstring why;
        if (!prompt || !e2e::AnswerSavePrompt(prompt, s.type, path, &why)) {
            std::printf("%s: no prompt to answer %ls\n", s.step, why.c_str());
            return 1;
        }
        Row(s.step, Watch(mainWindow, progress, NowMs(), [&] {
                return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
            }));
    }
    // Copies under names of their own: the saved files are the photo's own
    // name now, and a file open already is only brought to the front.
    const struct {
        const char* step;
        std::wstring from, path;
    } opens[] = {{"open the GIF", folder + saves[0].name, folder + L"bench-open.gif"},
                 {"open the TIFF", folder + saves[1].name, folder + L"bench-open.tif"},
                 {"open the JPEG", photo.Path(), folder + L"bench-open.jpg"}};
    for (const auto& o : opens) {
        CopyFileW(o.from.c_str(), o.path.c_str(), FALSE);
        const size_t before = e2e::DocumentWindows(client).size();
        PostMessageW(mainWindow, WM_COMMAND, kFileOpen, 0);
        const HWND prompt = e2e::WaitForDialog(run.Id(), kPromptRounds);
        if (!prompt || !AnswerOpenPrompt(prompt, o.path)) {
            std::printf("%s: no prompt to answer\n", o.step);
            return 1;
        }
        Row(o.step, Watch(mainWindow, progress, NowMs(),
                          [&] { return e2e::DocumentWindows(client).size() > before; }));
    }
    for (const auto& o : opens) DeleteFileW(o.path.c_str());
    for (const auto& s : saves) DeleteFileW((folder + s.name).c_str());

    if (HWND box = e2e::AskToClose(mainWindow, run.Id(), 500)) e2e::PressButton(box, IDNO);
    run.WaitForExit(10000);
    return 0;
}
