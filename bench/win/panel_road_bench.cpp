// Timing of the panels as a user meets them: the real program over a
// 6000 x 4000 photo at fit zoom, driven by real input (the command from the
// menu bar page or its shortcut, a click on a slider's track and its
// release, a value typed into a row's edit, OK), each step timed from the
// input to the moment the photo window's area on the screen stops changing
// (unchanged for a quiet spell while the program answers messages). For each
// step: the first change seen, the preview area settled, the control strip's
// last change meanwhile, and how long the area showed a blank page (one colour).
// panel_bench times the same panels by messages inside one process; the
// difference between the two is what this program is for.
// Arguments: the names of the rows to run (all when none), and --quiet=MS.
#include "bench/BenchPhoto.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "win/TestWindow.h"

#include "WinTiming.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const double kStartBoundMs = 90000;
const double kStepBoundMs = 30000;
// The picture must stay unchanged this long, the program answering, to
// count as settled. A large picture renders apart while the program goes on
// answering, so the spell must outlast the slowest render timed (glow: about
// 5 s on a loaded machine); `--quiet=MS` sets it.
double g_quietMs = 6000;
// The bottom of the photo window that holds a panel's controls.
const int kStripHeight = 110;
const int kRounds = 1500;

// A row of the table: a panel, the command that opens it (and its
// shortcut, when it has one), the slider clicked and the edit typed into.
struct Road {
    const char* name;
    UINT command;
    WORD shortcut;  // with Alt; 0: chosen from the menu
    int slider, edit;
    const wchar_t* typed;
};

const Road kRoads[] = {
    {"gaussian", 32857, 'G', 1228, 1473, L"12"},
    {"gaussian-menu", 32857, 0, 1228, 1473, L"12"},
    {"light-contrast", 32961, 0, 1235, 1471, L"50"},
    {"hue-saturation", 32962, 0, 1324, 1475, L"40"},
    {"haze", 33023, 0, 1230, 1496, L"60"},
    {"glow", 33042, 0, 1364, 1481, L"50"},
};
// The restore brush, opened after a panel's OK left a step to paint back.
const UINT kRestoreBrushCommand = 33031;

// A fingerprint of a capture, and whether it is one colour nearly all over.
struct Look {
    uint64_t hash = 0;
    bool blank = false;
};

Look LookOf(const testsupport::Capture& shot, int top, int bottom)
{
    Look look;
    uint64_t h = 1469598103934665603ull;
    if (shot.width <= 0 || bottom <= top) return look;
    const uint32_t first = shot.At(shot.width / 2, (top + bottom) / 2);
    long same = 0, all = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const uint32_t c = shot.At(x, y);
            h = (h ^ c) * 1099511628211ull;
            if ((x & 7) == 0 && (y & 7) == 0) {
                ++all;
                if (c == first) ++same;
            }
        }
    look.hash = h;
    look.blank = all > 0 && same * 100 >= all * 97;
    return look;
}

bool Answers(HWND wnd)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(wnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 50, &result) != 0;
}

// What one step showed, in ms from its input.
struct Seen {
    double firstChange = -1;
    double pictureSettled = -1;
    double stripSettled = -1;
    double blank = 0;
    bool settled = false;
};

// Watches the photo window's area (the MDI client's visible part) from
// `start` until its picture has not changed for g_quietMs and the program
// answers.
Seen Watch(HWND mainWindow, HWND area, const Look& beforePicture, double start)
{
    Seen seen;
    Look picture = beforePicture, strip;
    double lastPicture = start, lastStrip = start, blankSince = -1;
    bool firstStrip = true;
    while (NowMs() - start < kStepBoundMs) {
        const testsupport::Capture shot = e2e::CaptureVisibleClient(area);
        const double now = NowMs();
        const int split = shot.height > kStripHeight ? shot.height - kStripHeight : 0;
        const Look p = LookOf(shot, 0, split), s = LookOf(shot, split, shot.height);
        if (p.hash != picture.hash) {
            if (seen.firstChange < 0) seen.firstChange = now - start;
            picture = p;
            lastPicture = now;
        }
        if (firstStrip || s.hash != strip.hash) {
            if (!firstStrip) lastStrip = now;
            strip = s;
            firstStrip = false;
        }
        if (p.blank && blankSince < 0) blankSince = now;
        if (!p.blank && blankSince >= 0) {
            seen.blank += now - blankSince;
            blankSince = -1;
        }
        // The strip is not waited for: an edit's blinking caret keeps it
        // changing after a typed value.
        if (now - lastPicture >= g_quietMs && Answers(mainWindow)) {
            seen.settled = true;
            break;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    seen.pictureSettled = lastPicture - start;
    seen.stripSettled = lastStrip - start;
    return seen;
}

Look PictureLook(HWND area)
{
    const testsupport::Capture shot = e2e::CaptureVisibleClient(area);
    return LookOf(shot, 0, shot.height > kStripHeight ? shot.height - kStripHeight : 0);
}

void Key(WORD key, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(INPUT));
}

void Press(WORD key)
{
    Key(key, false);
    Key(key, true);
}

POINT CentreOf(HWND wnd)
{
    RECT rc = {};
    GetWindowRect(wnd, &rc);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

bool ClickOn(POINT at)
{
    if (!e2e::MovePointer(at, kRounds)) return false;
    e2e::ClickAt(at);
    return true;
}

void Print(const char* name, const char* step, const Seen& seen)
{
    std::printf("%-16s %-22s %9.0f %9.0f %9.0f %9.0f %s\n", name, step, seen.firstChange, seen.pictureSettled,
                seen.stripSettled, seen.blank, seen.settled ? "" : "(never settled)");
}

double LoadAverage()
{
    // Under Wine the host's /proc is reachable as drive Z.
    FILE* file = std::fopen("Z:\\proc\\loadavg", "r");
    double load = -1;
    if (file) {
        if (std::fscanf(file, "%lf", &load) != 1) load = -1;
        std::fclose(file);
    }
    return load;
}

class Session {
public:
    Session(e2e::ProgramRun& run, const e2e::MenuBarDriver& menu, HWND mainWindow, HWND area)
        : m_run(run), m_menu(menu), m_main(mainWindow), m_area(area)
    {
    }

    // The command given; the panel over the view once it shows, or null.
    HWND Open(const char* name, UINT command, WORD shortcut, HWND view)
    {
        const Look before = PictureLook(m_area);
        double start = 0;
        if (shortcut) {
            if (!e2e::MovePointer(CentreOf(view), kRounds)) return nullptr;
            start = NowMs();
            Key(VK_MENU, false);
            Press(shortcut);
            Key(VK_MENU, true);
        } else {
            std::wstring why;
            // The menu closes on the command's click: the step starts there.
            if (!m_menu.Choose(m_main, m_run.Id(), command, &why)) {
                std::printf("%s: the menu failed: %ls\n", name, why.c_str());
                return nullptr;
            }
            start = NowMs();
        }
        Print(name, "command to panel", Watch(m_main, m_area, before, start));
        HWND panel = nullptr;
        testsupport::PumpUntil([&] { return (panel = e2e::ShownPanel(view)) != nullptr; }, kRounds);
        return panel;
    }

    void ClickTrack(const char* name, HWND panel, int sliderId)
    {
        HWND slider = e2e::FindShownDescendant(panel, sliderId);
        if (!slider) return;
        RECT rc = {};
        GetWindowRect(slider, &rc);
        // Well right of the thumb: one page step up, then the release.
        const POINT at = {rc.right - 4, (rc.top + rc.bottom) / 2};
        const Look before = PictureLook(m_area);
        if (!e2e::MovePointer(at, kRounds)) return;
        const double start = NowMs();
        e2e::ClickAt(at);
        Print(name, "slider release", Watch(m_main, m_area, before, start));
    }

    void Type(const char* name, HWND panel, int editId, const wchar_t* text)
    {
        HWND edit = e2e::FindShownDescendant(panel, editId);
        if (!edit || !ClickOn(CentreOf(edit))) return;
        testsupport::PumpUntil([&] { return Answers(m_main); }, kRounds);
        Press(VK_END);
        Key(VK_SHIFT, false);
        Press(VK_HOME);
        Key(VK_SHIFT, true);
        const Look before = PictureLook(m_area);
        const double start = NowMs();
        for (const wchar_t* c = text; *c; ++c) Press(WORD(*c));
        Print(name, "typed value", Watch(m_main, m_area, before, start));
    }

    bool Ok(const char* name, HWND panel)
    {
        HWND ok = e2e::FindShownDescendant(panel, IDOK);
        if (!ok) return false;
        const Look before = PictureLook(m_area);
        const POINT at = CentreOf(ok);
        if (!e2e::MovePointer(at, kRounds)) return false;
        const double start = NowMs();
        e2e::ClickAt(at);
        Print(name, "OK to photo", Watch(m_main, m_area, before, start));
        return !IsWindow(panel) || !IsWindowVisible(panel);
    }

private:
    e2e::ProgramRun& m_run;
    const e2e::MenuBarDriver& m_menu;
    HWND m_main, m_area;
};

bool IsQuietOption(const char* arg) { return std::strncmp(arg, "--quiet=", 8) == 0; }

bool Chosen(int argc, char** argv, const char* name)
{
    bool any = false;
    for (int i = 1; i < argc; ++i) {
        if (IsQuietOption(argv[i])) continue;
        any = true;
        if (std::strcmp(argv[i], name) == 0) return true;
    }
    return !any;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (IsQuietOption(argv[i]) && std::atof(argv[i] + 8) > 0) g_quietMs = std::atof(argv[i] + 8);
    wchar_t folder[MAX_PATH] = {0}, scratch[MAX_PATH] = {0};
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"tlv", 0, scratch);
    const std::wstring photo = std::wstring(scratch) + L".jpg";
    CDibImage picture(BenchPhoto());
    picture.SetJpegQuality(90);
    if (!picture.Save(photo.c_str(), 3)) {
        std::printf("cannot write the photo: %s\n", picture.GetLastError());
        return 1;
    }
    const std::wstring exe = e2e::ProgramPath();
    e2e::MenuBarDriver menu(exe);
    e2e::ProgramRun run(exe, e2e::Quoted(photo));
    if (!run.Started() || !menu.Loaded()) {
        std::printf("cannot start %ls or read its menu\n", exe.c_str());
        return 1;
    }
    HWND mainWindow = nullptr, area = nullptr, view = nullptr;
    const double start = NowMs();
    while (!view && run.Running() && NowMs() - start < kStartBoundMs) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        if (!mainWindow) mainWindow = e2e::FindMainWindow(run.Id());
        if (!mainWindow) continue;
        area = e2e::FindMdiClient(mainWindow);
        const std::vector<HWND> documents = area ? e2e::DocumentWindows(area) : std::vector<HWND>();
        if (!documents.empty()) view = e2e::FindView(documents[0]);
    }
    if (!view) {
        std::printf("the photo never showed\n");
        return 1;
    }
    // Let the start settle (splash, first paint) before the first step.
    Watch(mainWindow, area, PictureLook(area), NowMs());
    std::printf("load average at start %.1f\n", LoadAverage());
    std::printf("%-16s %-22s %9s %9s %9s %9s   (ms from the input)\n", "panel", "step", "first", "picture",
                "strip", "blank");
    Session session(run, menu, mainWindow, area);
    bool committed = false;
    for (const Road& road : kRoads) {
        if (!Chosen(argc, argv, road.name)) continue;
        HWND panel = session.Open(road.name, road.command, road.shortcut, view);
        if (!panel) {
            std::printf("%s: no panel came\n", road.name);
            continue;
        }
        session.ClickTrack(road.name, panel, road.slider);
        session.Type(road.name, panel, road.edit, road.typed);
        committed = session.Ok(road.name, panel) || committed;
    }
    if (committed && Chosen(argc, argv, "restore-brush")) {
        if (HWND panel = session.Open("restore-brush", kRestoreBrushCommand, 0, view))
            session.Ok("restore-brush", panel);
    }
    std::printf("load average at end %.1f\n", LoadAverage());

    // The program ends with `run` (a save prompt would hold it otherwise).
    DeleteFileW(photo.c_str());
    DeleteFileW(scratch);
    return 0;
}
